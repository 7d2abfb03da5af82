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
  | { command: 'saveWorkspace' }
  | { command: 'openWorkspace'; name: string; bytes: Uint8Array }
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

// The page "バンド図": lines as [T, E] points, the regimes of the calculation kept last.
export interface TBandAnswer {
  bottom: number;
  top: number;
  ec: [number, number][];
  ev: [number, number][];
  ei?: [number, number][];
  fermi: { colour: number; legend: string; legendEnglish: string; line: [number, number][] }[];
  regimes: { kind: 0 | 1 | 2; from: number; to: number }[];
  caption?: { ja: string; en: string };
  title?: { ja: string; en: string };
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
  models?: { key: string; name: string; short: string; dopants: { donor: boolean; element: string; depth: string }[] }[];
  label?: string;
  band?: TBandAnswer;
  // The lab report's blocks, top to bottom (web/src/report_layout.ts draws them).
  blocks?: TReportBlock[];
}

export type TReportBlock =
  | { kind: 'text'; text: string; points: number; bold: boolean }
  | { kind: 'heading'; text: string }
  | { kind: 'table'; rows: string[][]; fractions: number[]; points: number; condensed: boolean }
  | { kind: 'page' }
  | { kind: 'space'; points: number }
  | { kind: 'charts'; charts: string[] };
