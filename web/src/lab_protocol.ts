// The answers of the lab's commands (web/wasm/lab_binding.cpp and lab_fit_binding.cpp).
export interface TBoth {
  ja: string;
  en: string;
}

export interface TUnitOption {
  unit: number;
  label: string;
  program: boolean;
}

export interface TTableAnswer {
  error?: TBoth;
  file: string;
  columns: string[];
  rows: { line: number; cells: string[] }[];
  header: string[];
  guess: {
    temperature: number;
    quantity: number;
    uncertainty: number;
    kind: number;
    transport: boolean;
    resistive: number;
    resistiveKind: number;
    resistiveUncertainty: number;
    hall: number;
    hallKind: number;
    hallUncertainty: number;
    units: number[];
  };
  // By dimension (column_units.h TUnitDimension): its units in the dialog's order.
  units: Record<string, TUnitOption[]>;
}

export interface TPreviewAnswer {
  rows?: TBoth[];
  reading?: TBoth | null;
  refusal?: TBoth | null;
}

export interface TMeasuredAnswer {
  file: string;
  quantity: string;
  holes: boolean;
  hallFactor: number;
  points: [number, number, number, number][]; // line, T, density, uncertainty
}

export interface TTransportPointAnswer {
  line: number;
  T: number;
  rho?: [number, number];
  rh?: [number, number];
}

export interface TTransportAnswer {
  file: string;
  points: TTransportPointAnswer[];
  caption: TBoth;
}

// A fit as the lab pages show it: the command line's JSON of it, the desktop's texts in both languages
// and the curves to draw.
export interface TFitAnswer {
  json: Record<string, unknown>;
  text: TBoth;
  fitted: boolean;
  curve?: [number, number][];
  residuals?: [number, number][];
  reversal?: TBoth | null;
}

export interface TLabData {
  measured: TMeasuredAnswer | null;
  transport: TTransportAnswer | null;
  fit: TFitAnswer | null;
  transportFit: TFitAnswer | null;
}

export interface TImportAnswer {
  refusal?: TBoth;
  lab?: TLabData;
}

// The dialog's choice as lab_binding.cpp reads it.
export interface TImportChoice {
  transport: boolean;
  temperature: number;
  celsius: number;
  quantity: number;
  kind: number;
  quantityUnit: number;
  uncertainty: number;
  hallFactor: string;
  resistive: number;
  resistiveKind: number;
  resistiveUnit: number;
  resistiveUncertainty: number;
  hall: number;
  hallKind: number;
  hallUnit: number;
  hallUncertainty: number;
  transportCelsius: number;
  geometry: string[];
}

// One calculation on "輸送特性": log10 ρ, and log10 |R_H| in runs of one sign, against T.
export interface TTransportCurvesAnswer {
  rho: [number, number][];
  positive: [number, number][][];
  negative: [number, number][][];
  colour?: number;
}

export interface TTransportPageAnswer {
  curves: TTransportCurvesAnswer[];
  fitted: TTransportCurvesAnswer | null;
  range: [number, number];
  caption: TBoth | null;
}
