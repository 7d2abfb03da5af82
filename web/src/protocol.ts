// What the page and its worker say to each other: one command, one answer, matched by id.
import type { TCoreError, TFamilyProblem } from './messages';

export type TCommand =
  | { command: 'calculate'; texts: [string, string, string, string] }
  | { command: 'clear' }
  | { command: 'state' }
  | { command: 'save' }
  | { command: 'load'; bytes: Uint8Array }
  | { command: 'family'; input: number; values: string; texts: [string, string, string, string] }
  | { command: 'csv' }
  | { command: 'json' }
  | { command: 'band' }
  | { command: 'models' }
  | { command: 'setModel'; material: string; statistics: string }
  | { command: 'curves'; on: boolean }
  | { command: 'preview'; texts: [string, string, string, string] }
  | { command: 'readout'; page: 0 | 1; x: number; inverse: boolean; english: boolean }
  | { command: 'pageData'; page: 0 | 1; english: boolean }
  | { command: 'modelRows' }
  | { command: 'applyModel'; form: TModelForm }
  | { command: 'saveWorkspace' }
  | { command: 'openWorkspace'; name: string; bytes: Uint8Array }
  // The lab's commands (web/wasm/lab_binding.cpp), their answers those of lab_protocol.ts.
  | { command: 'labTable'; name: string; bytes: Uint8Array }
  | { command: 'lab'; call: string; texts: string[] }
  | { command: 'report'; language: string; date: string };

export interface TChartAnswer {
  count: number;
  min: number | null;
  max: number | null;
  line: [number, number][];
}

// One kept calculation's points on each chart, drawn as the red line is.
export interface TCurve {
  id: number;
  colour: number;
  legend: string;
  legendEnglish: string;
  charts: [[number, number][], [number, number][], [number, number][]];
}

export interface TBothLanguages {
  ja: string;
  en: string;
}

// One curve of the pages "バンド図" and "電離率", in the chart's order; lines as [T, value] points.
export interface TPageCurve {
  role: string;
  colour: number;  // the kept calculation's palette index; -1 for none
  legend: TBothLanguages;  // empty: not in the legend
  flat: boolean;  // one value across the whole axis
  line: [number, number][];
}

// Both pages: their curves, the regimes of the calculation described (the input typed, or the one kept
// last), its caption, the model's title and why the input typed does not convert.
export interface TBandAnswer {
  bottom: number;
  top: number;
  band: TPageCurve[];
  ionisation: TPageCurve[];
  regimes: { kind: 0 | 1 | 2; from: number; to: number }[];
  caption?: TBothLanguages;
  title?: TBothLanguages;
  // Every calculation drawn, with its model, for the top of a picture.
  pictureCaption: TBothLanguages;
  hint?: TCoreError;
}

// The model panel's rows and what fills them (web/wasm/model_form.cpp).
export interface TModelFill {
  material: string;
  fields: Record<string, string>;
  statistics: string;
  depthLowering: boolean;
  scattering: string;
}

export interface TModelForm extends TModelFill {
  lastEdited: string;
}

export interface TModelRows {
  rows: { key: string; caption: TBothLanguages; usedBy: 'all' | 'arora' | 'conwell-weisskopf' }[];
  presets: Record<string, TModelFill>;
  current: TModelFill;
}

// What the panel's OK answers: how the pages name the model now used, or the row at fault and why.
export interface TModelApplied {
  label?: TBothLanguages;
  field?: string;
  section?: boolean;
  caption?: TBothLanguages;
  error?: TCoreError;
  problem?: TBothLanguages;
}

export interface TAnswer {
  error?: TCoreError;
  cells?: string[][];
  // Where the model stops holding for the calculation the table shows, in each language.
  notes?: { ja: string[]; en: string[] };
  // Whether the table shows a calculation (not a loaded file, not cleared), which a report is made of.
  shown?: boolean;
  charts?: [TChartAnswer, TChartAnswer, TChartAnswer];
  curves?: TCurve[] | null;
  rows?: number;
  rangeErrors?: number;
  rangeErrorMessage?: string;
  rangeErrorEnglish?: string;
  unconverged?: { message: string; english?: string; list: string } | null;
  endedBy?: TCoreError | null;
  bytes?: string;
  familyProblem?: TFamilyProblem;
  familyError?: TCoreError;
  value?: string;
  // The input texts of the calculation shown after a workspace is opened.
  texts?: [string, string, string, string];
  models?: { key: string; name: string; short: string; dopants: TDopant[]; all: TDopant[] }[];
  label?: string;
  band?: TBandAnswer;
  // The lab report's blocks, top to bottom (web/src/report_pdf.ts draws them).
  blocks?: TReportBlock[];
  readout?: { at: number; text: string } | null;
  modelRows?: TModelRows;
  applied?: TModelApplied;
}

export interface TDopant {
  donor: boolean;
  element: string;
  depth: string;
}

export type TReportBlock =
  | { kind: 'text'; text: string; points: number; bold: boolean }
  | { kind: 'heading'; text: string }
  | { kind: 'table'; rows: string[][]; fractions: number[]; points: number; condensed: boolean }
  | { kind: 'page' }
  | { kind: 'space'; points: number }
  | { kind: 'charts'; charts: string[] };
