// "レポートを PDF で保存…": the report of the calculation the table shows, its words from the module
// (the window's report content), its charts from the page's charts, drawn into a PDF by a script and
// font loaded only now, so that the page itself stays small.
import type { TCoreClient } from './core_client';
import type { TCoreError } from './messages';
import type { TReportChart, TReportRequest } from './report_pdf';
import type { TLanguage } from './texts';

export const kReportCaption: Record<TLanguage, string> = { ja: 'レポートを PDF で保存…', en: 'Save report as PDF…' };
export const kReportFileName = 'report.pdf';
// Why the command cannot be used while the table shows no calculation, as the window tells it.
export const kNoReportReason: Record<TLanguage, string> = {
  ja: 'レポートは計算から作ります: 先に計算してください（結果ファイルから読んだ表からは作れません）',
  en: 'The report is made from a calculation: calculate first (a table read from a results file has none)',
};

// A script or font that did not load, or a PDF that could not be drawn, as the window tells a report
// it could not make.
export const kReportFailed: Record<TLanguage, [string, string]> = {
  ja: ['レポートを保存できませんでした: %1', 'PDF を作れませんでした'],
  en: ['The report could not be saved: %1', 'The PDF could not be made'],
};
export function ReportFailedText(language: TLanguage): string {
  const [message, reason] = kReportFailed[language];
  return message.replace('%1', reason);
}

// The command usable, or not with the reason as its tooltip, as the window's menu entry.
export function EnableReport(button: HTMLButtonElement, shown: boolean, language: TLanguage): void {
  button.disabled = !shown;
  button.title = shown ? '' : kNoReportReason[language];
}

// The charts' pictures for the report, at its pixels and font size; the band diagram and the ionisation
// page, whose legends stand right of the plot, wider, so that long names leave the plot its room.
export const kReportChartPixels: [number, number] = [640, 469];
export const kReportWideChartPixels: [number, number] = [960, 600];
export const kReportFontPixels = 12;

type TRender = (request: TReportRequest) => Promise<Blob>;
interface TReportGlobals {
  pnjReport?: TRender;
  pnjReportFont?: string;
}

const loading = new Map<string, Promise<void>>();

// A classic script of the page's own folder: it loads from a web server and from file:// alike.
function LoadScript(name: string): Promise<void> {
  let promise = loading.get(name);
  if (!promise) {
    promise = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `./${name}`;
      script.onload = () => resolve();
      script.onerror = () => {
        loading.delete(name);
        script.remove();
        reject(new Error(`${name} could not be loaded`));
      };
      document.head.append(script);
    });
    loading.set(name, promise);
  }
  return promise;
}

// Today in the window's form, YYYY-MM-DD, in local time as the desktop dates its report.
export function ReportDate(now: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// The PDF, or the error the module answered with; none while the table shows no calculation.
export async function MakeReport(
  core: TCoreClient,
  language: TLanguage,
  charts: () => Record<string, TReportChart>,
): Promise<Blob | TCoreError | null> {
  const answer = await core.Run({ command: 'report', language, date: ReportDate(new Date()) });
  if (answer.error) return answer.error;
  if (!answer.blocks || answer.blocks.length === 0) return null;
  await Promise.all([LoadScript('report.js'), LoadScript('report-font.js')]);
  const globals = self as unknown as TReportGlobals;
  // The document is named by the report's title, its first line.
  const first = answer.blocks[0];
  const title = first.kind === 'text' ? first.text : '';
  return globals.pnjReport!({ blocks: answer.blocks, charts: charts(), font: globals.pnjReportFont!, title });
}
