// The pages "測定とフィット" and "輸送特性": the workspace's measured data opened through the column dialog
// (the file input "測定データを開く…" or a file dropped on the page), drawn with the fitted curves; the free
// parameters, the material and "フィット" beside them, and the fits' texts as the desktop words them.
import type { TCoreClient } from './core_client';
import { ErrorBars, kLabColours, TLabChart, type TLabSeries } from './lab_charts';
import { TImportDialog } from './lab_import';
import type { TBoth, TFitAnswer, TImportAnswer, TLabData, TTableAnswer, TTransportCurvesAnswer, TTransportPageAnswer } from './lab_protocol';
import { kPalette } from './charts';
import { kDensityParameters, kDensityStartFree, kLabTexts, kTransportParameters, kTransportStartFree } from './lab_texts';
import type { TMessageBox } from './message_box';
import type { TAnswer } from './protocol';
import { kTexts, type TLanguage } from './texts';

const kFixedModel = { ja: kTexts.ja.fixedModel, en: kTexts.en.fixedModel };
import './lab.css';

function Element<K extends keyof HTMLElementTagNameMap>(tag: K, attributes: Record<string, string> = {}, text = ''): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  if (text) element.textContent = text;
  return element;
}

// A row of check boxes, each named by its parameter.
function FreeBoxes(prefix: string, names: readonly string[], ticked: number[]): { group: HTMLElement; boxes: HTMLInputElement[] } {
  const group = Element('div', { class: 'lab-free', role: 'group' });
  const boxes = names.map((name, k) => {
    const box = Element('input', { type: 'checkbox', id: `${prefix}-free-${k}` });
    box.checked = ticked.includes(k);
    const label = Element('label', { for: box.id }, name);
    const item = Element('span', { class: 'lab-check' });
    item.append(box, label);
    group.append(item);
    return box;
  });
  return { group, boxes };
}

// A slope's row: the caption naming both range boxes, the boxes, "求める" and the result below.
interface TSlopeRow {
  row: HTMLElement;
  caption: HTMLElement;
  from: HTMLInputElement;
  to: HTMLInputElement;
  find: HTMLButtonElement;
  text: HTMLElement;
}

function SlopeRow(prefix: string): TSlopeRow {
  const row = Element('div', { class: 'lab-row lab-slope' });
  const caption = Element('label', { for: `${prefix}-from`, id: `${prefix}-caption` });
  const from = Element('input', { type: 'text', id: `${prefix}-from`, inputmode: 'decimal', spellcheck: 'false' });
  const to = Element('input', { type: 'text', id: `${prefix}-to`, inputmode: 'decimal', spellcheck: 'false', 'aria-labelledby': `${prefix}-caption` });
  const find = Element('button', { type: 'button', id: `${prefix}-find` });
  row.append(caption, from, to, find);
  const text = Element('p', { class: 'lab-text', id: `${prefix}-text`, role: 'status' });
  return { row, caption, from, to, find, text };
}

export class TLabPages {
  private language: TLanguage = 'ja';
  private data: TLabData = { measured: null, transport: null, fit: null, transportFit: null };
  // What the pages last drew: the tests wait on this, since an answer is drawn only after its page's refresh.
  private drawn: TLabData = this.data;
  private transportView: TTransportPageAnswer | null = null;
  private keptCurves: { colour: number; line: [number, number][] }[] = [];
  private readonly dialog: TImportDialog;
  private readonly openLabel = Element('label', { for: 'lab-file', class: 'button' });
  private readonly picker = Element('input', { type: 'file', id: 'lab-file', class: 'visually-hidden', accept: '.csv,.txt,.dat,.tsv,text/*' });
  private readonly densityFree: HTMLInputElement[];
  private readonly transportFree: HTMLInputElement[];
  private readonly densityFit = Element('button', { type: 'button', id: 'lab-fit' });
  private readonly transportFit = Element('button', { type: 'button', id: 'lab-transport-fit' });
  private readonly densityKeep = Element('button', { type: 'button', id: 'lab-keep' });
  private readonly transportKeep = Element('button', { type: 'button', id: 'lab-transport-keep' });
  private readonly materialLabel = Element('label', { for: 'lab-material' });
  private readonly material = Element('select', { id: 'lab-material' });
  private readonly densityText = Element('p', { class: 'lab-text', id: 'lab-fit-text', role: 'status' });
  private readonly transportText = Element('p', { class: 'lab-text', id: 'lab-transport-text', role: 'status' });
  private readonly dataCaption = Element('p', { class: 'lab-caption', id: 'lab-measured-caption' });
  private readonly transportCaption = Element('p', { class: 'lab-caption', id: 'lab-transport-caption' });
  private readonly reversal = Element('p', { class: 'lab-reversal', id: 'lab-reversal', role: 'status' });
  private readonly styleNote = Element('p', { class: 'lab-note' });
  private readonly densitySlope = SlopeRow('lab-slope');
  private readonly transportSlope = SlopeRow('lab-transport-slope');
  private readonly measuredChart: TLabChart;
  private readonly residualChart: TLabChart;
  private readonly resistivityChart: TLabChart;
  private readonly hallChart: TLabChart;

  constructor(
    private readonly core: TCoreClient,
    measurementPage: HTMLElement,
    transportPage: HTMLElement,
    private readonly inputTexts: () => string[],
    private readonly messages: TMessageBox,
    private readonly showPage: (page: 'measurement' | 'transport') => void,
    // What the page shows of the table and the charts after a fit was kept as a calculation.
    private readonly shown: (answer: TAnswer) => void,
  ) {
    this.dialog = new TImportDialog(core);
    const density = FreeBoxes('lab', kDensityParameters, kDensityStartFree);
    this.densityFree = density.boxes;
    const transport = FreeBoxes('lab-transport', kTransportParameters, kTransportStartFree);
    this.transportFree = transport.boxes;

    const measuredFrame = Element('div', { class: 'lab-charts' });
    const measured = Element('div', { class: 'chart lab-chart', id: 'lab-measured-chart' });
    const residual = Element('div', { class: 'chart lab-residuals', id: 'lab-residual-chart' });
    measuredFrame.append(measured, residual);
    const side = Element('div', { class: 'lab-side' });
    side.append(this.openLabel, this.picker, this.dataCaption, density.group, this.Buttons(this.densityFit, this.densityKeep), this.densityText, this.densitySlope.row, this.densitySlope.text);
    measurementPage.classList.add('lab');
    measurementPage.append(measuredFrame, side);

    const transportFrame = Element('div', { class: 'lab-charts' });
    const resistivity = Element('div', { class: 'chart lab-chart', id: 'lab-resistivity-chart' });
    const hall = Element('div', { class: 'chart lab-chart', id: 'lab-hall-chart' });
    transportFrame.append(this.reversal, this.styleNote, resistivity, hall);
    const transportSide = Element('div', { class: 'lab-side' });
    const materialRow = Element('div', { class: 'lab-row' });
    materialRow.append(this.materialLabel, this.material);
    transportSide.append(this.transportCaption, transport.group, materialRow, this.Buttons(this.transportFit, this.transportKeep), this.transportText, this.transportSlope.row, this.transportSlope.text);
    transportPage.classList.add('lab');
    transportPage.append(transportFrame, transportSide);

    this.measuredChart = new TLabChart(measured);
    this.residualChart = new TLabChart(residual);
    this.resistivityChart = new TLabChart(resistivity);
    this.hallChart = new TLabChart(hall);

    this.picker.addEventListener('change', () => {
      const file = this.picker.files?.[0];
      this.picker.value = '';
      if (file) void this.Open(file);
    });
    // A file dropped anywhere on the page opens as "測定データを開く…" opens it.
    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    });
    document.addEventListener('drop', (event) => {
      const file = event.dataTransfer?.files[0];
      if (!file) return;
      event.preventDefault();
      void this.Open(file);
    });
    this.densityFit.addEventListener('click', () => void this.Fit('density'));
    this.densityKeep.addEventListener('click', () => void this.Keep('density'));
    this.transportKeep.addEventListener('click', () => void this.Keep('transport'));
    this.densitySlope.find.addEventListener('click', () => void this.Slope('density', this.densitySlope));
    this.transportSlope.find.addEventListener('click', () => void this.Slope('transport', this.transportSlope));
    this.transportFit.addEventListener('click', () => void this.Fit('transport'));
    void core.Run({ command: 'models' }).then((answer) => {
      // The fixed model first, as the model dialog lists it: a fit starts from the page's model.
      for (const model of answer.models ?? []) this.material.add(new Option(model.key === 'default' ? kFixedModel[this.language] : model.name, model.key));
    });
    // The kept calculations change on other pages: "輸送特性" asks for them again whenever it is shown.
    new MutationObserver(() => {
      if (!transportPage.hidden) void this.RefreshTransport();
    }).observe(transportPage, { attributes: true, attributeFilter: ['hidden'] });
    new MutationObserver(() => {
      if (!measurementPage.hidden) void this.RefreshMeasurement();
    }).observe(measurementPage, { attributes: true, attributeFilter: ['hidden'] });
    this.Texts();
    void this.Refresh();
    // For the tests: the lab's data and fits as the pages drew them.
    (window as unknown as { pnjLab: () => TLabData }).pnjLab = () => this.drawn;
  }

  SetLanguage(language: TLanguage): void {
    this.language = language;
    this.Texts();
    this.Draw();
  }

  // The tabs' captions, in the page's order.
  // "測定とフィット"'s chart with its residuals under it, for the report's part of the fit.
  FitPictures(pixels: [number, number], below: [number, number], font: number): { svg: string; below: string } {
    return { svg: this.measuredChart.Svg(pixels[0], pixels[1], font), below: this.residualChart.Svg(below[0], below[1], font) };
  }

  PageNames(): [string, string] {
    const t = kLabTexts[this.language];
    return [t.measurementPage, t.transportPage];
  }

  // The data as the module holds them, after a workspace file brought its own.
  async Refresh(): Promise<void> {
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_data', texts: [] })) as { lab?: TLabData };
    if (answer.lab) this.data = answer.lab;
    this.Draw();
    await this.RefreshTransport();
    await this.RefreshMeasurement();
  }

  private async RefreshMeasurement(): Promise<void> {
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_measurement_page', texts: [] })) as unknown as { curves?: { colour: number; line: [number, number][] }[] };
    this.keptCurves = answer.curves ?? [];
    this.Draw();
  }

  private async RefreshTransport(): Promise<void> {
    this.transportView = (await this.core.Run({ command: 'lab', call: 'pnj_lab_transport_page', texts: [] })) as unknown as TTransportPageAnswer;
    this.Draw();
  }

  async Open(file: File): Promise<void> {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const table = (await this.core.Run({ command: 'labTable', name: file.name, bytes })) as unknown as TTableAnswer;
    if (table.error) return this.messages.Show('error', `${file.name}: ${table.error[this.language]}`);
    const answer: TImportAnswer | null = await this.dialog.Open(table, this.language);
    if (!answer?.lab) return;
    const transport = this.dialog.transportChosen;
    this.data = answer.lab;
    this.Draw();
    // The page at once, with the data's caption; the kept calculations' curves follow.
    this.showPage(transport ? 'transport' : 'measurement');
    await this.RefreshTransport();
    await this.RefreshMeasurement();
  }

  private async Fit(kind: 'density' | 'transport'): Promise<void> {
    const started = performance.now();
    const boxes = kind === 'density' ? this.densityFree : this.transportFree;
    const free = boxes.flatMap((box, k) => (box.checked ? [k] : []));
    const request = { kind, free, texts: this.inputTexts(), material: this.material.value };
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_fit', texts: [JSON.stringify(request)] })) as { lab?: TLabData; error?: TBoth };
    if (answer.error) {
      (kind === 'density' ? this.densityText : this.transportText).textContent = answer.error[this.language];
      return;
    }
    if (answer.lab) this.data = answer.lab;
    if (kind === 'transport') await this.RefreshTransport();
    this.Draw();
    // From the click to the fit drawn, for the benchmark.
    document.body.dataset.fitMs = (performance.now() - started).toFixed(1);
  }

  private Buttons(...buttons: HTMLButtonElement[]): HTMLElement {
    const row = Element('div', { class: 'lab-buttons' });
    row.append(...buttons);
    return row;
  }

  // "計算として保持": the fitted calculation joins the kept ones, drawn on every page.
  private async Keep(kind: 'density' | 'transport'): Promise<void> {
    this.shown(await this.core.Run({ command: 'lab', call: 'pnj_lab_keep', texts: [kind] }));
    await this.RefreshTransport();
    await this.RefreshMeasurement();
  }

  private async Slope(kind: 'density' | 'transport', slope: TSlopeRow): Promise<void> {
    const request = { kind, from: slope.from.value, to: slope.to.value, texts: this.inputTexts() };
    const answer = (await this.core.Run({ command: 'lab', call: 'pnj_lab_slope', texts: [JSON.stringify(request)] })) as { text?: TBoth };
    this.slopeTexts.set(slope, answer.text ?? null);
    slope.text.textContent = answer.text?.[this.language] ?? '';
  }

  private readonly slopeTexts = new Map<TSlopeRow, TBoth | null>();

  private Texts(): void {
    const t = kLabTexts[this.language];
    const fixed = this.material.querySelector<HTMLOptionElement>('option[value="default"]');
    if (fixed) fixed.textContent = kFixedModel[this.language];
    this.densitySlope.caption.textContent = t.slopeInverse;
    this.transportSlope.caption.textContent = t.slopeTemperature;
    this.densitySlope.find.textContent = t.find;
    this.transportSlope.find.textContent = t.find;
    for (const [slope, text] of this.slopeTexts) slope.text.textContent = text?.[this.language] ?? '';
    this.openLabel.textContent = t.open;
    this.densityFit.textContent = t.fit;
    this.transportFit.textContent = t.fit;
    this.densityKeep.textContent = t.keep;
    this.transportKeep.textContent = t.keep;
    this.materialLabel.textContent = t.material;
    this.styleNote.textContent = t.styleNote;
    this.measuredChart.element.setAttribute('role', 'img');
    this.measuredChart.element.setAttribute('aria-label', t.measurementPage);
    this.resistivityChart.element.setAttribute('role', 'img');
    this.resistivityChart.element.setAttribute('aria-label', t.resistivityAxis);
    this.hallChart.element.setAttribute('role', 'img');
    this.hallChart.element.setAttribute('aria-label', t.hallAxis);
  }

  private FitText(fit: TFitAnswer | null): string {
    return fit ? fit.text[this.language] : '';
  }

  private Draw(): void {
    const t = kLabTexts[this.language];
    this.drawn = this.data;
    const { measured, transport, fit, transportFit } = this.data;
    this.densityFit.disabled = !measured;
    this.transportFit.disabled = !transport;
    this.densityKeep.disabled = !fit?.fitted;
    this.transportKeep.disabled = !transportFit?.fitted;
    this.densitySlope.find.disabled = !measured;
    this.transportSlope.find.disabled = !transport;
    this.dataCaption.textContent = measured ? `${measured.file}: ${measured.points.length} ${this.language === 'ja' ? '点' : 'points'}` : '';
    this.densityText.textContent = this.FitText(fit);
    this.transportCaption.textContent = transport ? transport.caption[this.language] : '';
    this.transportText.textContent = this.FitText(transportFit);
    this.reversal.textContent = this.transportView?.caption?.[this.language] ?? '';

    const points = measured?.points ?? [];
    // The kept calculations' curves under the points, each in its colour, over the data's 1000/T.
    const xs = points.map((p) => 1000 / p[1]);
    const [xLow, xHigh] = xs.length ? [Math.min(...xs), Math.max(...xs)] : [-Infinity, Infinity];
    const margin = xs.length ? 0.1 * (xHigh - xLow) : 0;
    const series: TLabSeries[] = this.keptCurves.map((curve) => ({
      kind: 'line' as const,
      colour: kPalette[curve.colour % kPalette.length],
      data: curve.line.filter(([x]) => x >= xLow - margin && x <= xHigh + margin),
    }));
    series.push(
      { kind: 'bars', colour: kLabColours.measured, data: ErrorBars(points.filter((p) => p[3] > 0).map((p) => ({ x: 1000 / p[1], low: Math.log10(Math.max(p[2] - p[3], p[2] * 1e-3)), high: Math.log10(p[2] + p[3]) }))) },
      { kind: 'points', colour: kLabColours.measured, data: points.map((p) => [1000 / p[1], Math.log10(p[2])]) },
    );
    const inRange = (line: [number, number][]) => line.filter(([x]) => x >= xLow - margin && x <= xHigh + margin);
    if (fit?.curve) series.push({ kind: 'line', colour: kLabColours.fitted, data: inRange(fit.curve) });
    // Both charts over the data's 1000/T, as the desktop links the residuals' axis to the points'.
    const inverseRange: [number, number] | null = xs.length ? [Math.max(0, xLow - margin), xHigh + margin] : null;
    const carrier = measured?.holes ? 'log10 p [cm^-3]' : 'log10 n [cm^-3]';
    this.measuredChart.Show(series, t.inverseAxis, carrier, inverseRange);
    this.residualChart.Show(fit?.residuals ? [{ kind: 'points', colour: kLabColours.fitted, data: fit.residuals }] : [], t.inverseAxis, t.residualAxis, inverseRange);

    // Every kept calculation in its colour, the fitted one in red over them; |R_H| dashed where R_H < 0.
    const values = transport?.points ?? [];
    const rhoSeries: TLabSeries[] = [];
    const hallSeries: TLabSeries[] = [];
    const [low, high] = this.transportView?.range ?? [0, 1000];
    // Only what the axis shows, so that the left axis fits it.
    const shown = (points: [number, number][]) => points.filter(([x]) => x >= low && x <= high);
    const add = (curves: TTransportCurvesAnswer, colour: string) => {
      rhoSeries.push({ kind: 'line', colour, data: shown(curves.rho) });
      const runs = (list: [number, number][][]) => list.flatMap((run, k) => (k > 0 ? [null, ...shown(run)] : shown(run)));
      hallSeries.push({ kind: 'line', colour, data: runs(curves.positive) }, { kind: 'line', colour, dashed: true, data: runs(curves.negative) });
    };
    for (const curves of this.transportView?.curves ?? []) add(curves, kPalette[(curves.colour ?? 0) % kPalette.length]);
    if (this.transportView?.fitted) add(this.transportView.fitted, kLabColours.fitted);
    rhoSeries.push({ kind: 'points', colour: kLabColours.measured, data: values.filter((p) => p.rho).map((p) => [p.T, Math.log10(p.rho![0])]) });
    hallSeries.push(
      { kind: 'points', colour: kLabColours.measured, data: values.filter((p) => p.rh && p.rh[0] > 0).map((p) => [p.T, Math.log10(p.rh![0])]) },
      { kind: 'points', colour: kLabColours.measured, hollow: true, data: values.filter((p) => p.rh && p.rh[0] < 0).map((p) => [p.T, Math.log10(-p.rh![0])]) },
    );
    const range = this.transportView?.range ?? null;
    this.resistivityChart.Show(rhoSeries, t.temperatureAxis, t.resistivityAxis, range);
    this.hallChart.Show(hallSeries, t.temperatureAxis, t.hallAxis, range);
  }
}
