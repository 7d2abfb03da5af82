// The pages "バンド図" and "電離率": their charts, the caption of the regimes, the hint when the input
// typed does not convert, and the live preview of the input as it is typed (drawn dashed, 250 ms after the
// last key, until the next calculation kept), as the desktop's pages have them.
import type { TCoreClient } from './core_client';
import { ErrorDisplayText, ErrorText } from './messages';
import { TPhysicsChartView } from './physics_chart';
import type { TBandAnswer } from './protocol';
import { kPhysicsTexts } from './physics_texts';
import { kTexts, type TLanguage } from './texts';

const kPreviewDelay = 250;

export class TPhysicsPages {
  readonly band: TPhysicsChartView;
  readonly ionisation: TPhysicsChartView;
  private answer: TBandAnswer | null = null;
  private language: TLanguage = 'ja';
  private timer: number | undefined;
  // The calculations changed while neither page was shown: fetched when one is.
  private stale = false;

  constructor(
    private readonly core: TCoreClient,
    private readonly captions: HTMLElement[],
    private readonly hints: HTMLElement[],
    private readonly texts: () => [string, string, string, string],
    private readonly shown: () => boolean,
  ) {
    const read = (page: 0 | 1) => async (x: number, inverse: boolean) =>
      (await core.Run({ command: 'readout', page, x, inverse, english: this.language === 'en' })).readout ?? null;
    this.band = new TPhysicsChartView(document.getElementById('band-chart')!, { page: 0, axisTitle: (l) => kTexts[l].energyAxis, fixed: [0, 0], step: 0.1 }, read(0));
    this.ionisation = new TPhysicsChartView(
      document.getElementById('ionisation-chart')!,
      { page: 1, axisTitle: (l) => kPhysicsTexts[l].ionisationAxis, fixed: [0, 105], step: 10 },
      read(1),
    );
  }

  // The input changed: the preview follows once typing pauses.
  InputChanged(): void {
    window.clearTimeout(this.timer);
    this.timer = window.setTimeout(() => void this.Preview(), kPreviewDelay);
  }

  // A calculation, a family or a workspace opened: the preview waiting is not drawn.
  StopPreview(): void {
    window.clearTimeout(this.timer);
    this.timer = undefined;
  }

  // The model changed: a preview shown is drawn again under it.
  ModelChanged(): void {
    if (this.answer?.band.some((c) => c.role === 'preview') || this.answer?.hint) this.InputChanged();
  }

  async Preview(): Promise<void> {
    this.timer = undefined;
    const answer = await this.core.Run({ command: 'preview', texts: this.texts() });
    if (answer.band) {
      this.stale = false;
      this.Show(answer.band);
    }
  }

  // The kept calculations changed. A family of a hundred makes the pages' curves cost a tenth of a
  // second in the worker: they are made only for a page that is shown.
  async Refresh(): Promise<void> {
    if (!this.shown()) {
      this.stale = true;
      return;
    }
    this.stale = false;
    const answer = await this.core.Run({ command: 'band' });
    if (answer.band) this.Show(answer.band);
  }

  // Both charts as the calculations are now, shown or not: for the report.
  async Current(): Promise<void> {
    if (!this.stale && this.answer) return;
    this.stale = false;
    const answer = await this.core.Run({ command: 'band' });
    if (answer.band) this.Show(answer.band);
  }

  // One of the two pages came into view.
  PageShown(): void {
    if (this.stale) void this.Refresh();
  }

  // "データをコピー": the chart's numbers for a spreadsheet; a page from a plain folder may not write the
  // clipboard directly, so the text is copied from a hidden box then.
  async CopyData(page: 0 | 1): Promise<void> {
    const text = (await this.core.Run({ command: 'pageData', page, english: this.language === 'en' })).bytes ?? '';
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const box = document.createElement('textarea');
      box.value = text;
      document.body.append(box);
      box.select();
      document.execCommand('copy');
      box.remove();
    }
  }

  SetLanguage(language: TLanguage): void {
    this.language = language;
    this.Draw();
  }

  private Show(answer: TBandAnswer): void {
    this.answer = answer;
    this.Draw();
  }

  private Draw(): void {
    const answer = this.answer;
    if (!answer) return;
    const t = kTexts[this.language];
    for (const chart of [this.band, this.ionisation]) chart.Show(answer, this.language, t.temperatureAxis, t.regimes);
    const caption = answer.caption?.[this.language] ?? '';
    for (const element of this.captions) {
      element.textContent = caption;
      element.title = caption;
    }
    const hint = answer.hint ? ErrorDisplayText(ErrorText(answer.hint, this.language)) : '';
    for (const element of this.hints) {
      element.textContent = hint;
      element.hidden = hint === '';
    }
  }
}
