// The commands the context menus hold, as buttons of a second group in the tool row, so that a finger
// or a first look finds them; a greyed button says in its title why it cannot run, as the desktop's
// actions do.
import { kTexts, type TLanguage } from './texts';

export interface TToolRowState {
  kept: boolean;  // some calculation is kept: a workspace or JSON has something to hold
  tableHolds: boolean;  // the table shows a calculation or a loaded file
  picture: boolean;  // the page shown has a chart to save
}

interface TButton {
  element: HTMLButtonElement;
  caption: (language: TLanguage) => string;
  whole: (language: TLanguage) => string;  // the menu's text, told on hover
  enabled: (state: TToolRowState) => boolean;
  whyNot: (language: TLanguage) => string;
}

export class TToolRow {
  private readonly buttons: TButton[];
  private language: TLanguage = 'ja';
  private state: TToolRowState = { kept: false, tableHolds: false, picture: true };

  constructor(private readonly label: HTMLElement, byId: (id: string) => HTMLButtonElement) {
    const t = (language: TLanguage) => kTexts[language];
    const always = () => true;
    const never = () => '';
    this.buttons = [
      { element: byId('open-workspace'), caption: (l) => t(l).openShort, whole: (l) => t(l).openWorkspace, enabled: always, whyNot: never },
      { element: byId('save-workspace'), caption: (l) => t(l).saveShort, whole: (l) => t(l).saveWorkspace, enabled: (s) => s.kept, whyNot: (l) => t(l).noCalculationReason },
      { element: byId('picture-command'), caption: (l) => t(l).pictureShort, whole: (l) => t(l).saveImage, enabled: (s) => s.picture, whyNot: (l) => t(l).noPictureReason },
      { element: byId('csv-command'), caption: (l) => t(l).saveCsv, whole: (l) => t(l).saveCsv, enabled: (s) => s.tableHolds, whyNot: (l) => t(l).noCsvReason },
      { element: byId('json-command'), caption: (l) => t(l).saveJson, whole: (l) => t(l).saveJson, enabled: (s) => s.kept, whyNot: (l) => t(l).noCalculationReason },
    ];
  }

  SetLanguage(language: TLanguage): void {
    this.language = language;
    this.label.textContent = kTexts[language].workspaceLabel;
    this.Update({});
  }

  Update(change: Partial<TToolRowState>): void {
    this.state = { ...this.state, ...change };
    for (const button of this.buttons) {
      const enabled = button.enabled(this.state);
      button.element.textContent = button.caption(this.language);
      button.element.disabled = !enabled;
      button.element.title = enabled ? button.whole(this.language) : button.whyNot(this.language);
    }
  }
}

// Whether the table's data rows (all but the header) hold any text but spaces.
export function TableHolds(cells: string[][]): boolean {
  return cells.slice(1).some((row) => row.some((text) => text.trim() !== ''));
}
