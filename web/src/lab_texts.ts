// The lab's captions in the page's two languages: the desktop's Japanese, and its English translation.
import type { TLanguage } from './texts';

export interface TLabTexts {
  measurementPage: string;
  transportPage: string;
  open: string;
  importTitle: string;
  asRead: string;
  none: string;
  temperatureColumn: string;
  temperatureUnit: string;
  quantityColumn: string;
  quantity: string;
  quantityKinds: [string, string, string];
  quantityUnit: string;
  hallFactor: string;
  uncertaintyColumn: string;
  transportBox: string;
  resistiveColumn: string;
  resistiveKind: string;
  resistiveKinds: [string, string, string];
  resistiveUnit: string;
  resistiveUncertainty: string;
  hallColumn: string;
  hallKind: string;
  hallKinds: [string, string];
  hallUnit: string;
  hallUncertainty: string;
  sample: string;
  fit: string;
  keep: string;
  material: string;
  inverseAxis: string;
  residualAxis: string;
  temperatureAxis: string;
  resistivityAxis: string;
  hallAxis: string;
  signedHallAxis: string;
  styleNote: string;
  noReversal: string;
  slopeInverse: string;
  slopeTemperature: string;
  find: string;
  correlations: string;
  notNumbers: string;
}

export const kLabTexts: Record<TLanguage, TLabTexts> = {
  ja: {
    measurementPage: '測定とフィット',
    transportPage: '輸送特性',
    open: '測定データを開く…',
    importTitle: '測定データの列',
    asRead: '読み方',
    none: 'なし',
    temperatureColumn: '温度 T [K] の列',
    temperatureUnit: '温度の単位',
    quantityColumn: '量の列',
    quantity: '量',
    quantityKinds: ['n [cm^-3]', 'p [cm^-3]', 'ホール係数 R_H [cm^3/C]'],
    quantityUnit: '量の単位',
    hallFactor: 'ホール因子 r_H',
    uncertaintyColumn: '標準不確かさの列',
    transportBox: '輸送データ (ρ, R_H) として読む',
    resistiveColumn: 'ρ の列',
    resistiveKind: 'ρ の量',
    resistiveKinds: ['抵抗率 ρ [Ω cm]', '導電率 σ [S/cm]', '試料電圧 U [V]'],
    resistiveUnit: 'ρ の単位',
    resistiveUncertainty: 'ρ の不確かさの列',
    hallColumn: 'R_H の列',
    hallKind: 'R_H の量',
    hallKinds: ['ホール係数 R_H [cm^3/C]', 'ホール電圧 U_H [V]'],
    hallUnit: 'R_H の単位',
    hallUncertainty: 'R_H の不確かさの列',
    sample: '試料 (電圧の列に)',
    fit: 'フィット',
    keep: '計算として保持',
    material: '材料',
    inverseAxis: '1000/T [1/K]',
    residualAxis: '残差 ln',
    temperatureAxis: 'T [K]',
    resistivityAxis: 'log10 ρ [Ω cm]',
    hallAxis: 'log10 |R_H| [cm³/C]',
    signedHallAxis: 'R_H [cm^3/C]',
    styleNote: '実線 R_H > 0, 破線 R_H < 0',
    noReversal: '符号反転なし',
    slopeInverse: '傾き 1000/T:',
    slopeTemperature: '傾き T [K]:',
    find: '求める',
    correlations: '相関:',
    notNumbers: '入力が数値ではありません',
  },
  en: {
    measurementPage: 'Measurement and fit',
    transportPage: 'Transport',
    open: 'Open measured data…',
    importTitle: 'Columns of the measured data',
    asRead: 'As read',
    none: 'none',
    temperatureColumn: 'Temperature T [K] column',
    temperatureUnit: 'Temperature unit',
    quantityColumn: 'Quantity column',
    quantity: 'Quantity',
    quantityKinds: ['n [cm^-3]', 'p [cm^-3]', 'Hall coefficient R_H [cm^3/C]'],
    quantityUnit: 'Quantity unit',
    hallFactor: 'Hall factor r_H',
    uncertaintyColumn: 'Standard uncertainty column',
    transportBox: 'Read as transport data (ρ, R_H)',
    resistiveColumn: 'ρ column',
    resistiveKind: 'ρ quantity',
    resistiveKinds: ['Resistivity ρ [Ω cm]', 'Conductivity σ [S/cm]', 'Sample voltage U [V]'],
    resistiveUnit: 'ρ unit',
    resistiveUncertainty: 'ρ uncertainty column',
    hallColumn: 'R_H column',
    hallKind: 'R_H quantity',
    hallKinds: ['Hall coefficient R_H [cm^3/C]', 'Hall voltage U_H [V]'],
    hallUnit: 'R_H unit',
    hallUncertainty: 'R_H uncertainty column',
    sample: 'Sample (for voltage columns)',
    fit: 'Fit',
    keep: 'Keep the fit',
    material: 'Material',
    inverseAxis: '1000/T [1/K]',
    residualAxis: 'Resid. ln',
    temperatureAxis: 'T [K]',
    resistivityAxis: 'log10 ρ [Ω cm]',
    hallAxis: 'log10 |R_H| [cm³/C]',
    signedHallAxis: 'R_H [cm^3/C]',
    styleNote: 'Solid R_H > 0, dashed R_H < 0',
    noReversal: 'No sign reversal of R_H',
    slopeInverse: 'Slope 1000/T',
    slopeTemperature: 'Slope T [K]:',
    find: 'Find',
    correlations: 'Correlations:',
    notNumbers: 'An input is not a number',
  },
};

// The geometry boxes of a Hall plate, named as on the desktop in both languages.
export const kGeometryNames = ['d [m]', 'w [m]', 'l [m]', 'I [A]', 'B [T]'] as const;

// The free parameters of each fit by their names, in the fits' order, and those ticked at first.
export const kDensityParameters = ['ΔEd1', 'Nd1', 'ΔEa1', 'Na1', 'r_H'] as const;
export const kDensityStartFree = [0, 1, 3];
export const kTransportParameters = ['ΔEd1', 'Nd1', 'ΔEa1', 'Na1', 'Eg(T→0)', 'μn(300K)', 'αn', 'μp(300K)', 'αp', 'r_H'] as const;
export const kTransportStartFree = [3, 4, 5, 7];
