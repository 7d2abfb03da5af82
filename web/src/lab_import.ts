// The column dialog of "測定データを開く…", as the desktop's: the file's first rows with how each is read,
// the temperature column, one quantity (n, p or R_H with r_H) with its uncertainty, each in its unit, or
// the transport box with the sample's geometry. Its first choice is the reader's guess, or the last
// import's for a file laid out alike; "OK" reads the table and stays open with the reader's message when
// it is refused.
import type { TCoreClient } from './core_client';
import { kGeometryNames, kLabTexts } from './lab_texts';
import type { TImportAnswer, TImportChoice, TPreviewAnswer, TTableAnswer, TUnitOption } from './lab_protocol';
import type { TLanguage } from './texts';

// column_units.h TUnitDimension.
const kVoltage = 2, kHallCoefficient = 3, kResistivity = 4, kConductivity = 5, kDensity = 6;

interface TLastImport {
  header: string[];
  columns: number;
  choice: TImportChoice;
}

let last: TLastImport | null = null;

function Element<K extends keyof HTMLElementTagNameMap>(tag: K, attributes: Record<string, string> = {}, text = ''): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  if (text) element.textContent = text;
  return element;
}

export class TImportDialog {
  private readonly dialog = Element('dialog', { id: 'lab-import', 'aria-labelledby': 'lab-import-title' });
  private readonly selects = new Map<string, HTMLSelectElement>();
  private readonly edits = new Map<string, HTMLInputElement>();
  private transportBox!: HTMLInputElement;
  private readingText!: HTMLElement;
  private hint!: HTMLElement;
  private previewCells: HTMLTableCellElement[] = [];
  private table!: TTableAnswer;
  private language: TLanguage = 'ja';
  private resolve: ((answer: TImportAnswer | null) => void) | null = null;
  // Whether the last choice read was transport data.
  transportChosen = false;

  constructor(private readonly core: TCoreClient) {
    document.body.append(this.dialog);
    this.dialog.addEventListener('close', () => this.Done(null));
  }

  // Shows the table; the answer of the import once "OK" read it, or null when cancelled.
  Open(table: TTableAnswer, language: TLanguage): Promise<TImportAnswer | null> {
    this.table = table;
    this.language = language;
    this.Build();
    this.dialog.showModal();
    void this.Preview();
    return new Promise((resolve) => (this.resolve = resolve));
  }

  private Done(answer: TImportAnswer | null): void {
    const resolve = this.resolve;
    this.resolve = null;
    if (this.dialog.open) this.dialog.close();
    resolve?.(answer);
  }

  private Select(key: string, caption: string, options: [string, number][], value: number): HTMLElement[] {
    const id = `lab-import-${key}`;
    const label = Element('label', { for: id }, caption);
    const select = Element('select', { id });
    for (const [text, v] of options) select.add(new Option(text, String(v)));
    select.value = String(value);
    if (select.selectedIndex < 0) select.selectedIndex = 0;
    select.addEventListener('change', () => this.Changed(key));
    this.selects.set(key, select);
    return [label, select];
  }

  private Edit(key: string, caption: string, value: string): HTMLElement[] {
    const id = `lab-import-${key}`;
    const label = Element('label', { for: id }, caption);
    const edit = Element('input', { id, type: 'text', spellcheck: 'false', inputmode: 'decimal' });
    edit.value = value;
    edit.addEventListener('input', () => this.Changed(key));
    this.edits.set(key, edit);
    return [label, edit];
  }

  private FillUnits(key: string, dimension: number, column: number): void {
    const select = this.selects.get(key)!;
    const fileUnit = column >= 0 ? (this.table.guess.units[column] ?? 0) : 0;
    const options: TUnitOption[] = this.table.units[String(dimension)] ?? [];
    select.replaceChildren(...options.map((o) => new Option(o.label, String(o.unit))));
    const chosen = options.find((o) => o.unit === fileUnit) ?? options.find((o) => o.program);
    if (chosen) select.value = String(chosen.unit);
  }

  private Value(key: string): number {
    return Number(this.selects.get(key)!.value);
  }

  private Build(): void {
    const t = kLabTexts[this.language];
    const table = this.table;
    const guess = table.guess;
    this.selects.clear();
    this.edits.clear();
    const title = Element('div', { class: 'title', id: 'lab-import-title' }, t.importTitle);
    const preview = Element('table', { class: 'lab-preview', 'aria-label': t.importTitle });
    const head = Element('tr');
    head.append(Element('th', {}, ''), ...table.columns.map((name) => Element('th', { scope: 'col' }, name)), Element('th', { scope: 'col' }, t.asRead));
    preview.append(Element('thead'), Element('tbody'));
    preview.tHead!.append(head);
    this.previewCells = [];
    for (const row of table.rows) {
      const tr = Element('tr');
      tr.append(Element('th', { scope: 'row' }, String(row.line)));
      for (let c = 0; c < table.columns.length; ++c) tr.append(Element('td', {}, row.cells[c] ?? ''));
      const reading = Element('td', { class: 'reading' });
      this.previewCells.push(reading);
      tr.append(reading);
      preview.tBodies[0].append(tr);
    }
    this.readingText = Element('p', { class: 'reading', role: 'status' });
    const columns: [string, number][] = table.columns.map((name, i) => [name, i]);
    const optional: [string, number][] = [[t.none, -1], ...columns];
    const unitOf = (c: number) => guess.units[c] ?? 0;
    const density = Element('div', { class: 'lab-form' });
    density.append(
      ...this.Select('temperature', t.temperatureColumn, columns, Math.max(guess.temperature, 0)),
      ...this.Select('celsius', t.temperatureUnit, [['K', 0], ['°C', 1]], unitOf(guess.temperature) === 2 ? 1 : 0),
      ...this.Select('quantity', t.quantityColumn, columns, Math.max(Math.min(guess.quantity, table.columns.length - 1), 0)),
      ...this.Select('kind', t.quantity, t.quantityKinds.map((k, i) => [k, i]), guess.kind),
      ...this.Select('quantityUnit', t.quantityUnit, [], 0),
      ...this.Edit('hallFactor', t.hallFactor, '1'),
      ...this.Select('uncertainty', t.uncertaintyColumn, optional, guess.uncertainty),
    );
    const box = Element('fieldset', { class: 'lab-form' });
    const legend = Element('legend');
    this.transportBox = Element('input', { type: 'checkbox', id: 'lab-import-transport' });
    this.transportBox.checked = guess.transport;
    this.transportBox.addEventListener('change', () => this.Changed('transport'));
    legend.append(this.transportBox, Element('label', { for: 'lab-import-transport' }, t.transportBox));
    box.append(
      legend,
      ...this.Select('resistive', t.resistiveColumn, optional, guess.resistive),
      ...this.Select('resistiveKind', t.resistiveKind, t.resistiveKinds.map((k, i) => [k, i]), guess.resistiveKind),
      ...this.Select('resistiveUnit', t.resistiveUnit, [], 0),
      ...this.Select('resistiveUncertainty', t.resistiveUncertainty, optional, guess.resistiveUncertainty),
      ...this.Select('hall', t.hallColumn, optional, guess.hall),
      ...this.Select('hallKind', t.hallKind, t.hallKinds.map((k, i) => [k, i]), guess.hallKind),
      ...this.Select('hallUnit', t.hallUnit, [], 0),
      ...this.Select('hallUncertainty', t.hallUncertainty, optional, guess.hallUncertainty),
      ...this.Select('transportCelsius', t.temperatureUnit, [['K', 0], ['°C', 1]], unitOf(Math.max(guess.temperature, 0)) === 2 ? 1 : 0),
    );
    const sample = Element('div', { class: 'lab-sample', role: 'group', 'aria-label': t.sample });
    sample.append(Element('span', {}, t.sample));
    kGeometryNames.forEach((name, k) => sample.append(...this.Edit(`geometry-${k}`, name, '')));
    box.append(sample);
    this.hint = Element('p', { class: 'hint', role: 'alert' });
    const buttons = Element('div', { class: 'buttons' });
    const ok = Element('button', { type: 'button', id: 'lab-import-ok' }, 'OK');
    const cancel = Element('button', { type: 'button', id: 'lab-import-cancel' }, this.language === 'ja' ? 'キャンセル' : 'Cancel');
    ok.addEventListener('click', () => void this.Accept());
    cancel.addEventListener('click', () => this.Done(null));
    buttons.append(ok, cancel);
    const body = Element('div', { class: 'lab-import' });
    body.append(Element('div', { class: 'lab-preview-frame' }), this.readingText, density, box, this.hint, buttons);
    body.firstElementChild!.append(preview);
    this.dialog.replaceChildren(title, body);
    this.FillUnits('quantityUnit', this.QuantityDimension(), this.Value('quantity'));
    this.FillUnits('resistiveUnit', this.ResistiveDimension(), this.Value('resistive'));
    this.FillUnits('hallUnit', this.HallDimension(), this.Value('hall'));
    this.ApplyLast();
    this.Enable();
  }

  // The sample and r_H are the lab's; the columns only for a file laid out as the last one.
  private ApplyLast(): void {
    if (!last) return;
    this.edits.get('hallFactor')!.value = last.choice.hallFactor;
    last.choice.geometry.forEach((text, k) => (this.edits.get(`geometry-${k}`)!.value = text));
    if (last.columns !== this.table.columns.length || last.header.join('\t') !== this.table.header.join('\t')) return;
    const choice = last.choice as unknown as Record<string, number>;
    const units = ['quantityUnit', 'resistiveUnit', 'hallUnit'];
    // The columns and kinds first, then the unit lists that follow them, then their units.
    for (const pass of [false, true]) {
      for (const [key, select] of this.selects) {
        if (units.includes(key) !== pass || !(key in choice)) continue;
        select.value = String(choice[key]);
        if (select.selectedIndex < 0) select.selectedIndex = 0;
      }
      if (!pass) {
        this.FillUnits('quantityUnit', this.QuantityDimension(), this.Value('quantity'));
        this.FillUnits('resistiveUnit', this.ResistiveDimension(), this.Value('resistive'));
        this.FillUnits('hallUnit', this.HallDimension(), this.Value('hall'));
      }
    }
    this.transportBox.checked = last.choice.transport;
  }

  private QuantityDimension(): number {
    return this.Value('kind') === 2 ? kHallCoefficient : kDensity;
  }

  private ResistiveDimension(): number {
    const kind = this.Value('resistiveKind');
    return kind === 1 ? kConductivity : kind === 2 ? kVoltage : kResistivity;
  }

  private HallDimension(): number {
    return this.Value('hallKind') === 1 ? kVoltage : kHallCoefficient;
  }

  // Transport replaces the one quantity: its boxes are off while the transport box is ticked.
  private Enable(): void {
    const transport = this.transportBox.checked;
    for (const key of ['quantity', 'kind', 'quantityUnit', 'uncertainty', 'celsius']) this.selects.get(key)!.disabled = transport;
    this.edits.get('hallFactor')!.disabled = transport || this.Value('kind') !== 2;
    for (const key of ['resistive', 'resistiveKind', 'resistiveUnit', 'resistiveUncertainty', 'hall', 'hallKind', 'hallUnit', 'hallUncertainty', 'transportCelsius'])
      this.selects.get(key)!.disabled = !transport;
    for (let k = 0; k < 5; ++k) this.edits.get(`geometry-${k}`)!.disabled = !transport;
  }

  private Changed(key: string): void {
    if (key === 'kind' || key === 'quantity') this.FillUnits('quantityUnit', this.QuantityDimension(), this.Value('quantity'));
    if (key === 'resistiveKind' || key === 'resistive') this.FillUnits('resistiveUnit', this.ResistiveDimension(), this.Value('resistive'));
    if (key === 'hallKind' || key === 'hall') this.FillUnits('hallUnit', this.HallDimension(), this.Value('hall'));
    this.Enable();
    this.hint.textContent = '';
    void this.Preview();
  }

  Choice(): TImportChoice {
    const v = (key: string) => this.Value(key);
    return {
      transport: this.transportBox.checked,
      temperature: v('temperature'),
      celsius: v('celsius'),
      quantity: v('quantity'),
      kind: v('kind'),
      quantityUnit: v('quantityUnit'),
      uncertainty: v('uncertainty'),
      hallFactor: this.edits.get('hallFactor')!.value,
      resistive: v('resistive'),
      resistiveKind: v('resistiveKind'),
      resistiveUnit: v('resistiveUnit'),
      resistiveUncertainty: v('resistiveUncertainty'),
      hall: v('hall'),
      hallKind: v('hallKind'),
      hallUnit: v('hallUnit'),
      hallUncertainty: v('hallUncertainty'),
      transportCelsius: v('transportCelsius'),
      geometry: [0, 1, 2, 3, 4].map((k) => this.edits.get(`geometry-${k}`)!.value),
    };
  }

  // How many previews are on their way, on the dialog as data-pending (the tests wait on it).
  private pending = 0;

  private async Preview(): Promise<void> {
    this.dialog.dataset.pending = String(++this.pending);
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_preview', texts: [JSON.stringify(this.Choice())] })) as TPreviewAnswer;
    const rows = answer.rows ?? [];
    this.previewCells.forEach((cell, r) => (cell.textContent = rows[r]?.[this.language] ?? ''));
    this.readingText.textContent = answer.reading?.[this.language] ?? '';
    this.dialog.dataset.pending = String(--this.pending);
    this.dialog.dataset.previewed = 'true';
  }

  private async Accept(): Promise<void> {
    const choice = this.Choice();
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_import', texts: [JSON.stringify(choice)] })) as TImportAnswer;
    // Every setting stays as it is when the table cannot be read with it.
    if (answer.refusal) {
      this.hint.textContent = answer.refusal[this.language];
      return;
    }
    last = { header: this.table.header, columns: this.table.columns.length, choice };
    this.transportChosen = choice.transport;
    this.Done(answer);
  }
}
