// The page: the window's inputs, commands and four pages, wired to the core in its worker.
import { TChartView } from './charts';
import { TContextMenu, type TMenuItem } from './context_menu';
import { TCoreClient } from './core_client';
import { TDetachedPage } from './detached_page';
import { TModelPanel } from './model_panel';
import { TPhysicsPages } from './physics_pages';
import { kPhysicsTexts } from './physics_texts';
import { TMessageBox } from './message_box';
import { FamilyPreset } from './family_preset';
import { ErrorDisplayText, ErrorText, FamilyProblemText, RangeErrorText, UnconvergedText, type TCoreError } from './messages';
import type { TAnswer } from './protocol';
import { TLabPages } from './lab_pages';
import type { TReportChart } from './report_pdf';
import { EnableReport, kReportCaption, kReportChartPixels, kReportFileName, kReportFontPixels, kReportWideChartPixels, MakeReport, ReportFailedText } from './report_command';
import { TResultGrid } from './result_grid';
import { TableHolds, TToolRow } from './tool_row';
import { kChartNames, kInputs, kTexts, RememberLanguage, StartLanguage, StoredLanguage, type TLanguage } from './texts';

// The page "正孔密度ｐ" is the one shown at start, as in the window.
const kStartPage = 2;
const kResultsFileName = 'results.txt';
const kWorkspaceFileName = 'workspace.json';
const kCsvFileName = 'results.csv';
const kJsonFileName = 'calculations.json';

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

const core = new TCoreClient();
const messages = new TMessageBox(byId<HTMLDialogElement>('message'));
const grid = new TResultGrid(byId<HTMLTableElement>('table'));
const tabs: HTMLButtonElement[] = [];
// The window's four pages, then the band diagram and the ionisation page, then the lab's two (lab_pages.ts).
const kLabPage = 6;
const pages = [0, 1, 2, 3, 4, 5, kLabPage, kLabPage + 1].map((i) => byId<HTMLElement>(`page-${i}`));
const kPageCount = pages.length;
let charts: TChartView[] = [];
let language: TLanguage = StartLanguage(navigator.languages ?? [navigator.language], StoredLanguage(window.localStorage));
let lastCharts: TAnswer['charts'];
let lastCurves: NonNullable<TAnswer['curves']> = [];
let lastNotes: NonNullable<TAnswer['notes']> = { ja: [], en: [] };
const toolRow = new TToolRow(byId('workspace-label'), byId);
// Whether some calculation is kept, asked of the module until one is: only a workspace opened lessens them.
let kept = false;
let reportShown = false;

const inputs = kInputs.map((field, i) => {
  const wrapper = document.createElement('div');
  wrapper.className = 'input';
  const label = document.createElement('label');
  label.htmlFor = `edit-${i + 1}`;
  label.textContent = field.label;
  const edit = document.createElement('input');
  edit.type = 'text';
  edit.id = `edit-${i + 1}`;
  edit.value = field.text;
  edit.spellcheck = false;
  edit.inputMode = 'decimal';
  const unit = document.createElement('span');
  unit.className = 'unit';
  unit.textContent = field.unit;
  wrapper.append(label, edit, unit);
  byId('inputs').append(wrapper);
  return edit;
});
const InputTexts = () => inputs.map((edit) => edit.value) as [string, string, string, string];
const physics = new TPhysicsPages(core, [byId('band-caption'), byId('ionisation-caption')], [byId('band-hint'), byId('ionisation-hint')], InputTexts, () =>
  [4, 5].some((i) => !pages[i].hidden),
);
// The input as typed is drawn dashed on the band and ionisation pages.
for (const edit of inputs) edit.addEventListener('input', () => physics.InputChanged());
const detached = new TDetachedPage();

function ShowPage(index: number): void {
  tabs.forEach((tab, i) => {
    tab.setAttribute('aria-selected', String(i === index));
    tab.tabIndex = i === index ? 0 : -1;
    pages[i].hidden = i !== index;
  });
  toolRow.Update({ picture: PageChart(index) !== undefined });
  if (index >= 4) physics.PageShown();
}

for (let i = 0; i < kPageCount; ++i) {
  const tab = document.createElement('button');
  tab.type = 'button';
  tab.setAttribute('role', 'tab');
  tab.id = `tab-${i}`;
  tab.setAttribute('aria-controls', `page-${i}`);
  pages[i].setAttribute('aria-labelledby', tab.id);
  tab.addEventListener('click', () => ShowPage(i));
  tab.addEventListener('keydown', (event) => {
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    if (step === 0) return;
    const next = (i + step + kPageCount) % kPageCount;
    ShowPage(next);
    tabs[next].focus();
  });
  tabs.push(tab);
  byId('tabs').append(tab);
}

function ShowTexts(): void {
  const t = kTexts[language];
  panel.SetLanguage(language);
  document.documentElement.lang = language;
  document.title = t.heading;
  byId('heading').textContent = t.heading;
  byId('calculate').textContent = t.calculate;
  byId('save').textContent = t.save;
  byId('load').textContent = t.load;
  byId('clear').textContent = t.clear;
  const switcher = byId('language');
  switcher.textContent = t.languageSwitch;
  switcher.lang = language === 'ja' ? 'en' : 'ja';
  byId('message-ok').textContent = t.ok;
  byId('picture-title').textContent = t.saveImage;
  byId('family-command').textContent = t.family;
  byId('model-command').textContent = t.model;
  byId('report-command').textContent = kReportCaption[language];
  EnableReport(byId('report-command'), reportShown, language);
  byId('model-title').textContent = t.modelTitle;
  byId('model-material-label').textContent = t.material;
  byId('model-statistics-label').textContent = t.statistics;
  byId('model-cancel').textContent = t.cancel;
  const statistics = byId<HTMLSelectElement>('model-statistics').options;
  statistics[0].textContent = t.boltzmann;
  statistics[1].textContent = t.fermiDirac;
  byId('family-title').textContent = t.familyTitle;
  byId('family-input-label').textContent = t.familyInput;
  byId('family-values-label').textContent = t.familyValues;
  byId('family-cancel').textContent = t.cancel;
  byId('picture-cancel').textContent = t.cancel;
  toolRow.SetLanguage(language);
  lab.SetLanguage(language);
  tabs.forEach((tab, i) => (tab.textContent = TabText(i)));
  for (const [chart, name] of [[physics.band, t.bandPage], [physics.ionisation, kPhysicsTexts[language].ionisationPage]] as const) {
    chart.element.setAttribute('role', 'img');
    chart.element.setAttribute('aria-label', name);
  }
  if (detached.shown) detached.Texts(TabText(pages.indexOf(detached.shown)), language);
  charts.forEach((chart, i) => {
    chart.element.setAttribute('role', 'img');
    chart.element.setAttribute('aria-label', t.pages[i]);
  });
  grid.Name(t.pages[3]);
  ShowNotes();
  DrawCharts();
  physics.SetLanguage(language);
}

function TabText(i: number): string {
  const t = kTexts[language];
  if (i >= kLabPage) return lab.PageNames()[i - kLabPage];
  return i < 4 ? t.pages[i] : i === 4 ? t.bandPage : kPhysicsTexts[language].ionisationPage;
}

// The notes of the calculation shown, one a line under the tool row; nothing while there are none.
function ShowNotes(): void {
  const notes = byId('notes');
  notes.textContent = lastNotes[language].join('\n');
  notes.hidden = lastNotes[language].length === 0;
}

function DrawCharts(): void {
  if (!lastCharts) return;
  const t = kTexts[language];
  charts.forEach((chart, i) => chart.Show(lastCharts![i], lastCurves, i === 0 ? t.fermiAxis : t.inverseTemperatureAxis, language === 'en'));
}

function ShowError(error: TCoreError): Promise<void> {
  return messages.Show('error', ErrorDisplayText(ErrorText(error, language)));
}

function Show(answer: TAnswer): void {
  if (answer.cells) {
    grid.Show(answer.cells);
    toolRow.Update({ tableHolds: TableHolds(answer.cells) });
  }
  if (answer.charts && !kept) void AskKept();
  if (answer.shown !== undefined) EnableReport(byId('report-command'), (reportShown = answer.shown), language);
  if (answer.notes) {
    lastNotes = answer.notes;
    ShowNotes();
  }
  if (answer.charts) {
    lastCharts = answer.charts;
    lastCurves = answer.curves ?? [];
    DrawCharts();
    void physics.Refresh();
    // How many points each series holds, drawn or not: for the tests.
    document.body.dataset.points = answer.charts.map((c) => c.count).join(' ');
  }
}

async function Calculate(): Promise<void> {
  const started = performance.now();
  physics.StopPreview();
  ShowMade(await core.Run({ command: 'calculate', texts: InputTexts() }));
  // From the click to the table and the chart drawn, for the tests' figures.
  document.body.dataset.calculationMs = (performance.now() - started).toFixed(1);
}

// A calculation made, or a workspace opened: the table, the charts and one message each, in the
// window's order.
function ShowMade(answer: TAnswer): void {
  if (answer.error) return void ShowError(answer.error);
  Show(answer);
  if (answer.rangeErrors) void messages.Show('error', RangeErrorText(answer.rangeErrors, answer.rangeErrorMessage!, language, answer.rangeErrorEnglish));
  if (answer.unconverged) void messages.Show('information', UnconvergedText(answer.unconverged.list, answer.unconverged.message, language, answer.unconverged.english));
  if (answer.endedBy) void ShowError(answer.endedBy);
}

function Download(name: string, data: Blob | string): void {
  const link = document.createElement('a');
  link.href = typeof data === 'string' ? data : URL.createObjectURL(data);
  link.download = name;
  link.click();
  if (typeof data !== 'string') setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

async function Save(): Promise<void> {
  const answer = await core.Run({ command: 'save' });
  if (answer.error) return ShowError(answer.error);
  // The file is ASCII: each character one byte.
  Download(kResultsFileName, new Blob([Uint8Array.from(answer.bytes!, (c) => c.charCodeAt(0))], { type: 'text/plain' }));
}

async function SaveCsv(): Promise<void> {
  const answer = await core.Run({ command: 'csv' });
  if (answer.error) return ShowError(answer.error);
  if (answer.bytes !== undefined) Download(kCsvFileName, new Blob([new TextEncoder().encode(answer.bytes)], { type: 'text/csv' }));
}

async function SaveJson(): Promise<void> {
  const answer = await core.Run({ command: 'json' });
  if (answer.error) return ShowError(answer.error);
  if (answer.bytes !== undefined) Download(kJsonFileName, new Blob([new TextEncoder().encode(answer.bytes)], { type: 'application/json' }));
}

async function AskKept(): Promise<void> {
  const answer = await core.Run({ command: 'json' });
  kept = answer.bytes !== undefined;
  toolRow.Update({ kept });
}

async function SaveWorkspace(): Promise<void> {
  const answer = await core.Run({ command: 'saveWorkspace' });
  Download(kWorkspaceFileName, new Blob([new TextEncoder().encode(answer.bytes!)], { type: 'application/json' }));
}

async function OpenWorkspace(file: File): Promise<void> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  physics.StopPreview();
  const answer = await core.Run({ command: 'openWorkspace', name: file.name, bytes });
  answer.texts?.forEach((text, i) => (inputs[i].value = text));
  ShowMade(answer);
  // A workspace opened may keep fewer calculations than before, or none.
  await AskKept();
  if (answer.error) return;
  await ShowEachCalculation();
  await lab.Refresh();
  // The calculations to come take the model of the one shown.
  await panel.Refresh();
  physics.ModelChanged();
}

// Many calculations at once: the three charts draw one curve each, as "計算ごとに色分け" does; a
// plain calculation leaves the choice as it is.
async function ShowEachCalculation(): Promise<void> {
  for (const chart of charts) chart.byCalculation = true;
  Show(await core.Run({ command: 'curves', on: true }));
}

function AskPictureFormat(): Promise<'png' | 'svg' | null> {
  const dialog = byId<HTMLDialogElement>('picture');
  dialog.returnValue = '';
  dialog.showModal();
  return new Promise((resolve) =>
    dialog.addEventListener('close', () => resolve((dialog.returnValue || null) as 'png' | 'svg' | null), { once: true }),
  );
}

async function SavePicture(chart: { Picture(format: 'png' | 'svg'): string }, stem: string): Promise<void> {
  const format = await AskPictureFormat();
  if (!format) return;
  const picture = chart.Picture(format);
  const name = `${stem}.${format}`;
  Download(name, format === 'png' ? picture : new Blob([picture], { type: 'image/svg+xml' }));
}

// "系列計算…": one input takes a list or a range of values, one calculation each; a problem with the
// values is told in the dialog, which stays open.
const familyDialog = byId<HTMLDialogElement>('family');
let familyOpened = false;
byId('family-cancel').addEventListener('click', () => familyDialog.close());
byId('family-form').addEventListener('submit', (event) => {
  event.preventDefault();
  void RunFamily();
});

async function RunFamily(): Promise<void> {
  const input = Number(byId<HTMLSelectElement>('family-input').value);
  const texts = InputTexts();
  physics.StopPreview();
  const answer = await core.Run({ command: 'family', input, values: byId<HTMLInputElement>('family-values').value, texts });
  if (answer.familyProblem) {
    byId('family-problem').textContent = FamilyProblemText(answer.familyProblem, language);
    return;
  }
  familyDialog.close();
  if (answer.value !== undefined) inputs[input].value = answer.value;
  // The value that stopped the family is told first, then what the calculations made report.
  if (answer.familyError) void ShowError(answer.familyError);
  ShowMade(answer);
  if (answer.error) return;
  await ShowEachCalculation();
  // The calculations to come take the model of the one shown.
  await panel.Refresh();
  physics.ModelChanged();
}

// The varied input starts on Nd1, and each choice offers values around its box's text.
const familyInput = byId<HTMLSelectElement>('family-input');
function PresetFamily(): void {
  const input = Number(familyInput.value);
  byId<HTMLInputElement>('family-values').value = FamilyPreset(input, inputs[input].value);
}
familyInput.addEventListener('change', () => {
  byId('family-problem').textContent = '';
  PresetFamily();
});

function OpenFamily(): void {
  byId('family-problem').textContent = '';
  if (!familyOpened) PresetFamily();
  familyOpened = true;
  familyDialog.showModal();
}
byId('family-command').addEventListener('click', OpenFamily);

// "モデル…": the whole model, applied on OK; a switch of material or a dopant chosen sets the depth boxes.
const panel = new TModelPanel(
  core,
  (donor, depth) => (inputs[donor ? 0 : 2].value = depth),
  () => physics.ModelChanged(),
);
void panel.Load().then(() => panel.SetLanguage(language));

function WorkspaceItems() {
  const t = kTexts[language];
  return [
    { text: t.family, run: OpenFamily },
    { text: t.saveJson, run: () => void SaveJson() },
    { text: t.saveWorkspace, run: () => void SaveWorkspace() },
    { text: t.openWorkspace, run: () => workspacePicker.click() },
  ];
}

async function Load(file: File): Promise<void> {
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    // A file that cannot be read is told as the desktop tells a file it cannot open.
    return messages.Show('information', ErrorText({ code: 'FileOpenFailed', message: 'ファイルのオープンに失敗しました', text: '', numbersRead: 0 }, language));
  }
  const answer = await core.Run({ command: 'load', bytes });
  Show(answer);
  if (answer.error) {
    if (answer.error.code === 'FileOpenFailed') return messages.Show('information', ErrorText(answer.error, language));
    return ShowError(answer.error);
  }
}

async function Clear(): Promise<void> {
  Show(await core.Run({ command: 'clear' }));
}

// The lab report: the charts as the page draws them, at the report's size.
async function SaveReport(): Promise<void> {
  const started = performance.now();
  const t = kTexts[language];
  const pictures = () => {
    const drawn: Record<string, TReportChart> = {};
    const add = (name: string, title: string, pixels: [number, number], svg: (width: number, height: number, font: number) => string | null) => {
      const picture = svg(pixels[0], pixels[1], kReportFontPixels);
      if (picture !== null) drawn[name] = { title, svg: picture, pixels };
    };
    ['fermi', 'electrons', 'holes'].forEach((name, i) => add(name, t.pages[i], kReportChartPixels, (w, h, f) => charts[i].Svg(w, h, f)));
    add('band', t.bandPage, kReportWideChartPixels, (w, h, f) => physics.band.Svg(w, h, f));
    add('ionisation', kPhysicsTexts[language].ionisationPage, kReportWideChartPixels, (w, h, f) => physics.ionisation.Svg(w, h, f));
    // The fit's chart with its residuals under it.
    const residuals: [number, number] = [kReportChartPixels[0], 160];
    const fit = lab.FitPictures(kReportChartPixels, residuals, kReportFontPixels);
    drawn.fit = { title: lab.PageNames()[0], svg: fit.svg, pixels: kReportChartPixels, below: { svg: fit.below, pixels: residuals } };
    return drawn;
  };
  await physics.Current();
  const made = await MakeReport(core, language, pictures).catch(() => undefined);
  if (made === undefined) return messages.Show('error', ErrorDisplayText(ReportFailedText(language)));
  if (made === null) return;
  if (!(made instanceof Blob)) return ShowError(made);
  Download(kReportFileName, made);
  // From the click to the PDF made, for the tests' figures.
  document.body.dataset.reportMs = (performance.now() - started).toFixed(0);
}

byId('calculate').addEventListener('click', () => void Calculate());
byId('report-command').addEventListener('click', () => void SaveReport());
byId('save').addEventListener('click', () => void Save());
byId('clear').addEventListener('click', () => void Clear());
const picker = byId<HTMLInputElement>('file');
const workspacePicker = byId<HTMLInputElement>('workspace-file');
workspacePicker.addEventListener('change', () => {
  const file = workspacePicker.files?.[0];
  workspacePicker.value = '';
  if (file) void OpenWorkspace(file);
});
byId('load').addEventListener('click', () => picker.click());
picker.addEventListener('change', () => {
  const file = picker.files?.[0];
  picker.value = '';
  if (file) void Load(file);
});
byId('language').addEventListener('click', () => {
  language = language === 'ja' ? 'en' : 'ja';
  RememberLanguage(window.localStorage, language);
  ShowTexts();
});

charts = [0, 1, 2].map((i) => new TChartView(byId(`chart-${i}`), i));
const lab = new TLabPages(
  core,
  pages[kLabPage],
  pages[kLabPage + 1],
  () => inputs.map((edit) => edit.value),
  messages,
  (page) => ShowPage(page === 'measurement' ? kLabPage : kLabPage + 1),
  Show,
);
// Each chart can take the keyboard, so that the menu key opens its menu; it is named by its page.
charts.forEach((chart) => chart.element.setAttribute('tabindex', '0'));
const menu = new TContextMenu();
charts.forEach((chart, i) =>
  menu.Attach(chart.element, () => {
    const t = kTexts[language];
    return [
      { text: t.saveImage, run: () => void SavePicture(chart, kChartNames[i]) },
      { text: t.resetZoom, run: () => chart.ResetZoom() },
      {
        text: t.colourByCalculation,
        checked: chart.byCalculation,
        run: () => {
          chart.byCalculation = !chart.byCalculation;
          // The module sends the curves along only while some chart draws them.
          void core.Run({ command: 'curves', on: charts.some((c) => c.byCalculation) }).then(Show);
        },
      },
      DetachItem(i),
      ...WorkspaceItems(),
    ];
  }),
);
// The band diagram's and the ionisation page's menus: the band diagram's axis switch, the picture, the
// separate window and the workspace.
for (const [chart, index] of [[physics.band, 4], [physics.ionisation, 5]] as const) {
  chart.element.setAttribute('tabindex', '0');
  menu.Attach(chart.element, () => {
    const t = kPhysicsTexts[language];
    const items: TMenuItem[] = [];
    if (index === 4) {
      items.push({
        text: chart.inverse ? t.switchToTemperature : t.switchToInverse,
        run: () => {
          chart.inverse = !chart.inverse;
          chart.Draw();
        },
      });
    }
    items.push(
      { text: t.copyData, run: () => void physics.CopyData(index === 4 ? 0 : 1) },
      { text: kTexts[language].saveImage, run: () => void SavePicture(chart, TabText(index)) },
      DetachItem(index),
      { text: t.pictureCaption, checked: chart.pictureCaption, run: () => (chart.pictureCaption = !chart.pictureCaption) },
      ...WorkspaceItems(),
    );
    return items;
  });
}

// The chart of a page and the name its picture is offered under; none for the table and the lab's pages.
function PageChart(index: number): [{ Picture(format: 'png' | 'svg'): string }, string] | undefined {
  if (index < 3) return charts[index] && [charts[index], kChartNames[index]];
  if (index === 4 || index === 5) return [index === 4 ? physics.band : physics.ionisation, TabText(index)];
  return undefined;
}

function ShownPage(): number {
  return pages.findIndex((page) => !page.hidden);
}

byId('open-workspace').addEventListener('click', () => workspacePicker.click());
byId('save-workspace').addEventListener('click', () => void SaveWorkspace());
byId('csv-command').addEventListener('click', () => void SaveCsv());
byId('json-command').addEventListener('click', () => void SaveJson());
byId('picture-command').addEventListener('click', () => {
  const shown = PageChart(ShownPage());
  if (shown) void SavePicture(...shown);
});

function DetachItem(page: number): TMenuItem {
  return { text: kPhysicsTexts[language].detach, run: () => detached.Open(pages[page], TabText(page), language) };
}
menu.Attach(byId('table'), () => [{ text: kTexts[language].saveCsv, run: () => void SaveCsv() }, ...WorkspaceItems()]);
ShowPage(kStartPage);
ShowTexts();
void core.Run({ command: 'state' }).then((answer) => {
  Show(answer);
  document.body.dataset.ready = 'true';
});
byId('calculate').focus();

// Offline use once loaded; a page opened from a plain folder has no service worker.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  void navigator.serviceWorker.register('./sw.js').catch(() => undefined);
}

// For the tests: the drawn points of each chart.
(window as unknown as { pnjCharts: () => [number, number][][] }).pnjCharts = () => charts.map((c) => c.Line());
