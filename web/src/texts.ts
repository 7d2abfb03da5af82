// The window's texts in its two languages. Japanese is the window's own; the English ones are those
// of the desktop's English translation. The input labels, units and table headers are the same in
// both, as on the desktop.
export type TLanguage = 'ja' | 'en';

export interface TTexts {
  heading: string;
  calculate: string;
  save: string;
  load: string;
  clear: string;
  pages: [string, string, string, string];
  fermiAxis: string;
  bandPage: string;
  temperatureAxis: string;
  energyAxis: string;
  regimes: [string, string, string];
  inverseTemperatureAxis: string;
  languageSwitch: string;
  ok: string;
  cancel: string;
  saveImage: string;
  resetZoom: string;
  colourByCalculation: string;
  saveWorkspace: string;
  openWorkspace: string;
  family: string;
  saveCsv: string;
  saveJson: string;
  model: string;
  modelTitle: string;
  material: string;
  statistics: string;
  fixedModel: string;
  boltzmann: string;
  fermiDirac: string;
  familyTitle: string;
  familyInput: string;
  familyValues: string;
  // The tool row's second group: short captions, the menus' whole texts on hover.
  workspaceLabel: string;
  openShort: string;
  saveShort: string;
  pictureShort: string;
  noCalculationReason: string;
  noCsvReason: string;
  noPictureReason: string;
}

export const kTexts: Record<TLanguage, TTexts> = {
  ja: {
    heading: 'pn接合半導体の温度依存性',
    calculate: '計算',
    save: 'ファイルの保存',
    load: '結果ファイルの表示',
    clear: 'クリア',
    pages: ['フェルミ準位Ef', '電子密度ｎ', '正孔密度ｐ', '計算結果'],
    fermiAxis: '温度1000/T [1/K]',
    bandPage: 'バンド図',
    temperatureAxis: '温度 T [K]',
    energyAxis: 'エネルギー [eV]',
    regimes: ['凍結', '飽和', '真性'],
    inverseTemperatureAxis: '1000/T [1/K]',
    languageSwitch: 'English',
    ok: 'OK',
    cancel: 'キャンセル',
    saveImage: '画像として保存…',
    resetZoom: 'ズームを元に戻す',
    colourByCalculation: '計算ごとに色分け',
    saveWorkspace: 'ワークスペースを保存…',
    openWorkspace: 'ワークスペースを開く…',
    family: '系列計算…',
    saveCsv: 'CSV として保存…',
    saveJson: 'JSON として保存…',
    model: 'モデル…',
    modelTitle: 'モデル',
    material: '材料',
    statistics: '統計',
    fixedModel: '固定モデル',
    boltzmann: 'ボルツマン',
    fermiDirac: 'フェルミ・ディラック',
    familyTitle: '系列計算',
    familyInput: '変える入力',
    familyValues: '値の並び',
    workspaceLabel: 'ワークスペース:',
    openShort: '開く…',
    saveShort: '保存…',
    pictureShort: '画像…',
    noCalculationReason: '保存する計算がありません: 先に計算してください',
    noCsvReason: '表が空です: 計算するか、結果ファイルを表示してください',
    noPictureReason: 'このページには画像にするグラフがありません',
  },
  en: {
    heading: 'pn junction vs. temperature',
    calculate: 'Calculate',
    save: 'Save to file',
    load: 'Open results file',
    clear: 'Clear',
    pages: ['Fermi level Ef', 'Electrons n', 'Holes p', 'Results'],
    fermiAxis: 'Temperature 1000/T [1/K]',
    bandPage: 'Band diagram',
    temperatureAxis: 'Temperature T [K]',
    energyAxis: 'Energy [eV]',
    regimes: ['Frozen', 'Extrinsic', 'Intrinsic'],
    inverseTemperatureAxis: '1000/T [1/K]',
    languageSwitch: '日本語',
    ok: 'OK',
    cancel: 'Cancel',
    saveImage: 'Save as image…',
    resetZoom: 'Reset zoom',
    colourByCalculation: 'Colour each calculation',
    saveWorkspace: 'Save workspace…',
    openWorkspace: 'Open workspace…',
    family: 'Series…',
    saveCsv: 'Save as CSV…',
    saveJson: 'Save as JSON…',
    model: 'Model…',
    modelTitle: 'Model',
    material: 'Material',
    statistics: 'Statistics',
    fixedModel: 'Fixed model',
    boltzmann: 'Boltzmann',
    fermiDirac: 'Fermi-Dirac',
    familyTitle: 'Series of calculations',
    familyInput: 'Input to vary',
    familyValues: 'List of values',
    workspaceLabel: 'Workspace:',
    openShort: 'Open…',
    saveShort: 'Save…',
    pictureShort: 'Picture…',
    noCalculationReason: 'No calculation to save: calculate first',
    noCsvReason: 'The table is empty: calculate, or show a results file',
    noPictureReason: 'This page has no chart to save as a picture',
  },
};

// The four inputs in the order they are read: label before the box, its starting text, unit after.
export const kInputs = [
  { label: 'ΔEd1=Ec-Ed1=', text: '39', unit: '[meV]' },
  { label: 'Nd1=', text: '1e16', unit: '[cm^-3]' },
  { label: 'ΔEa1=Ea1-Ev=', text: '45', unit: '[meV]' },
  { label: 'Na1=', text: '1e11', unit: '[cm^-3]' },
] as const;

export const kChartTitle = 'TChart';
// The names the charts' pictures are offered under, as the desktop names its charts.
export const kChartNames = ['Chart1', 'Chart2', 'Chart3'] as const;
export const kLeftAxisTitles = ['Ef(T)[eV]', 'n(T)[cm^-3]', 'p(T)[cm^-3]'] as const;
// The caption of the error display and of the information box: the program's title.
export const kApplicationTitle = 'Pnjunction';

const kLanguageKey = 'pnjunction.language';

// Japanese unless the browser's first language is English, as the desktop follows the first of the
// interface languages; a choice made with the page's switch wins from then on.
export function StartLanguage(languages: readonly string[], stored: string | null): TLanguage {
  if (stored === 'ja' || stored === 'en') return stored;
  const first = languages[0] ?? '';
  return first.split(/[-_.@]/)[0].toLowerCase() === 'en' ? 'en' : 'ja';
}

export function StoredLanguage(storage: Pick<Storage, 'getItem'> | undefined): string | null {
  try {
    return storage?.getItem(kLanguageKey) ?? null;
  } catch {
    return null;
  }
}

export function RememberLanguage(storage: Pick<Storage, 'setItem'> | undefined, language: TLanguage): void {
  try {
    storage?.setItem(kLanguageKey, language);
  } catch {
    // A browser that keeps no storage for this page still switches; it only forgets.
  }
}

// What choosing a material in the model dialog did to the depth boxes, as the window's panel tells it.
export function DopantNote(language: TLanguage, material: string, chosen: string[]): string {
  return language === 'ja'
    ? `深さを ${material} の代表的なドーパント ${chosen.join('、')} にしました`
    : `Depths set to ${material}'s common dopants ${chosen.join(', ')}`;
}

export function FixedDepthsNote(language: TLanguage, donor: string, acceptor: string): string {
  return language === 'ja'
    ? `深さを固定モデルの値 (ΔEd1 ${donor} meV、ΔEa1 ${acceptor} meV) に戻しました`
    : `Depths back to the fixed model's (ΔEd1 ${donor} meV, ΔEa1 ${acceptor} meV)`;
}

