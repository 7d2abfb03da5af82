// The lab report as a PDF, drawn in the page as the window's report lays it out: the module's blocks
// top to bottom, page by page (A4, 12 mm margins, page numbers), the charts from their SVGs as vector
// graphics with real text, one embedded font. Built as a script of its own (vite.report.config.ts) and
// loaded, with its font, only when a report is made.
import { jsPDF } from 'jspdf';
import { svg2pdf } from 'svg2pdf.js';
import type { TReportBlock } from './protocol';

export interface TReportChart {
  title: string;
  svg: string;
  pixels: [number, number];  // the size it is drawn at
  // Drawn under it at the same scale (a fit's residuals), with its size in pixels.
  below?: { svg: string; pixels: [number, number] };
}

export interface TReportRequest {
  blocks: TReportBlock[];
  charts: Record<string, TReportChart>;  // by the names the blocks give; a chart the page lacks is left out
  font: string;  // the TrueType font in base64
  title: string;
}

// The window's report in points: the footer, the charts' box (two with their titles fit a page), the
// gap before a heading and after a chart; a line of text is its font's height.
const kMargin = (12 * 72) / 25.4;
const kFooter = 18;
const kChartWidth = 430;
const kChartHeight = 315;
const kGap = 6;
// A line's height in its font size: the Latin face's, or the taller CJK face's where the line has CJK text.
const kLineHeight = 1.22;
const kCjkLineHeight = 1.45;
const kCjk = /[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]/u;
// The window's writer works at 96 dots per inch: its pixel paddings in points.
const kPixel = 0.75;
const kFontName = 'NotoSansCJKjp';

type TPaint = (doc: jsPDF, top: number) => Promise<void> | void;

class TFlow {
  readonly pages: { top: number; paint: TPaint }[][] = [[]];
  private y = 0;

  constructor(
    readonly width: number,
    private readonly height: number,
  ) {}

  Add(height: number, paint: TPaint, header?: [number, TPaint]): void {
    if (this.y > 0 && this.y + height > this.height) {
      this.NewPage();
      if (header) this.Place(header[0], header[1]);
    }
    this.Place(height, paint);
  }

  NewPage(): void {
    if (this.y === 0) return;
    this.pages.push([]);
    this.y = 0;
  }

  Space(height: number): void {
    this.y = Math.min(this.y + height, this.height);
  }

  private Place(height: number, paint: TPaint): void {
    this.pages[this.pages.length - 1].push({ top: this.y, paint });
    this.y += height;
  }
}

// Words, spaces, and each CJK character alone: a line may break between any two of them.
const kTokens = /[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]|[^\s\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]+|\s+/gu;

function Wrap(doc: jsPDF, text: string, width: number): string[] {
  const lines: string[] = [];
  for (const paragraph of text.split('\n')) {
    let line = '';
    for (const token of paragraph.match(kTokens) ?? []) {
      const space = /^\s+$/.test(token);
      if (line === '' && space) continue;
      if (doc.getTextWidth(line + token) <= width) {
        line += token;
        continue;
      }
      if (line.trim() !== '') lines.push(line.trimEnd());
      line = space ? '' : token;
      // A word wider than the line goes on character by character.
      while (line.length > 1 && doc.getTextWidth(line) > width) {
        let cut = line.length - 1;
        while (cut > 1 && doc.getTextWidth(line.slice(0, cut)) > width) --cut;
        lines.push(line.slice(0, cut));
        line = line.slice(cut);
      }
    }
    lines.push(line.trimEnd());
  }
  return lines;
}

// Where each line starts below the first, and the height of them all.
function LineTops(lines: string[], points: number): { tops: number[]; height: number } {
  const tops: number[] = [];
  let height = 0;
  for (const line of lines) {
    tops.push(height);
    height += points * (kCjk.test(line) ? kCjkLineHeight : kLineHeight);
  }
  return { tops, height };
}

function DrawLines(doc: jsPDF, lines: string[], x: number, top: number, points: number, bold: boolean): void {
  doc.setFontSize(points);
  doc.setTextColor(0);
  // Bold as the stroke of the same outlines: one embedded font serves both.
  doc.setLineWidth(points * 0.035);
  doc.setDrawColor(0);
  const { tops } = LineTops(lines, points);
  lines.forEach((line, i) => {
    if (line !== '') doc.text(line, x, top + tops[i], { baseline: 'top', renderingMode: bold ? 'fillThenStroke' : 'fill' });
  });
}

function AddText(flow: TFlow, doc: jsPDF, text: string, points: number, bold = false): void {
  doc.setFontSize(points);
  const lines = Wrap(doc, text, flow.width);
  flow.Add(LineTops(lines, points).height + 2 * kPixel, (d, top) => DrawLines(d, lines, kMargin, kMargin + top, points, bold));
}

function AddHeading(flow: TFlow, doc: jsPDF, text: string): void {
  flow.Space(kGap);
  AddText(flow, doc, text, 12, true);
  flow.Space(2);
}

function AddTable(flow: TFlow, doc: jsPDF, block: Extract<TReportBlock, { kind: 'table' }>): void {
  if (block.rows.length === 0) return;
  const widths = block.fractions.map((f) => f * flow.width);
  // The window's condensed face, as a narrower setting of the one font.
  const scale = block.condensed ? 0.82 : 1;
  const row = (cells: string[], header: boolean): [number, TPaint] => {
    doc.setFontSize(block.points);
    const wrapped = cells.slice(0, widths.length).map((cell, c) => Wrap(doc, cell, widths[c] / scale - 4 * kPixel));
    const layouts = wrapped.map((lines) => LineTops(lines, block.points));
    const height = Math.max(block.points * kLineHeight, ...layouts.map((l) => l.height)) + 3 * kPixel;
    const paint: TPaint = (d, top) => {
      const y = kMargin + top;
      d.setDrawColor(128);
      d.setLineWidth(0.4 * kPixel);
      d.line(kMargin, y + height, kMargin + flow.width, y + height);
      if (header) d.line(kMargin, y, kMargin + flow.width, y);
      let x = kMargin;
      wrapped.forEach((lines, c) => {
        d.setFontSize(block.points);
        d.setTextColor(0);
        d.setDrawColor(0);
        d.setLineWidth(block.points * 0.035);
        lines.forEach((line, i) => {
          if (line !== '')
            d.text(line, x + 2 * kPixel, y + 1.5 * kPixel + layouts[c].tops[i], {
              baseline: 'top',
              horizontalScale: scale,
              renderingMode: header ? 'fillThenStroke' : 'fill',
            });
        });
        x += widths[c];
      });
    };
    return [height, paint];
  };
  const header = row(block.rows[0], true);
  flow.Add(header[0], header[1]);
  for (const cells of block.rows.slice(1)) {
    const [height, paint] = row(cells, false);
    flow.Add(height, paint, header);
  }
}

// The SVG's text in the embedded font, whatever family the chart named.
function ChartElement(svg: string): SVGSVGElement {
  const text = svg.replace(/font-family:[^;"]*/g, `font-family:${kFontName}`).replace(/font-family="[^"]*"/g, `font-family="${kFontName}"`);
  return new DOMParser().parseFromString(text, 'image/svg+xml').documentElement as unknown as SVGSVGElement;
}

// An SVG laid out in the document, out of sight (so that its sizes are known), drawn into the box.
async function DrawSvg(doc: jsPDF, svg: string, x: number, y: number, width: number, height: number): Promise<void> {
  const element = ChartElement(svg);
  const holder = document.createElement('div');
  holder.style.cssText = 'position:fixed;left:-10000px;top:0;visibility:hidden';
  holder.append(element);
  document.body.append(holder);
  try {
    await svg2pdf(element, doc, { x, y, width, height });
  } finally {
    holder.remove();
  }
}

// A chart with its title, on one page; what goes below it at the same scale.
function AddChart(flow: TFlow, chart: TReportChart): void {
  const below = chart.below?.pixels ?? [0, 0];
  const scale = Math.min(kChartWidth / Math.max(chart.pixels[0], below[0]), kChartHeight / chart.pixels[1]);
  const [width, height] = [chart.pixels[0] * scale, chart.pixels[1] * scale];
  const [belowWidth, belowHeight] = [below[0] * scale, below[1] * scale];
  const titleHeight = LineTops([chart.title], 10).height + 2 * kPixel;
  flow.Add(titleHeight + height + belowHeight + kGap, async (doc, top) => {
    DrawLines(doc, [chart.title], kMargin, kMargin + top, 10, true);
    const y = kMargin + top + titleHeight;
    await DrawSvg(doc, chart.svg, kMargin + (flow.width - width) / 2, y, width, height);
    if (chart.below) await DrawSvg(doc, chart.below.svg, kMargin + (flow.width - belowWidth) / 2, y + height, belowWidth, belowHeight);
  });
}

export async function RenderReport(request: TReportRequest): Promise<Blob> {
  // Only the fonts drawn with go into the file: the embedded one.
  const doc = new jsPDF({ unit: 'pt', format: 'a4', orientation: 'portrait', compress: true, putOnlyUsedFonts: true });
  doc.addFileToVFS('report.ttf', request.font);
  for (const style of ['normal', 'bold', 'italic', 'bolditalic']) doc.addFont('report.ttf', kFontName, style);
  doc.setFont(kFontName, 'normal');
  doc.setProperties({ title: request.title, creator: 'pnjunction' });
  const pageWidth = doc.internal.pageSize.getWidth();
  const pageHeight = doc.internal.pageSize.getHeight();
  const flow = new TFlow(pageWidth - 2 * kMargin, pageHeight - 2 * kMargin - kFooter);
  for (const block of request.blocks) {
    if (block.kind === 'text') AddText(flow, doc, block.text, block.points, block.bold);
    else if (block.kind === 'heading') AddHeading(flow, doc, block.text);
    else if (block.kind === 'table') AddTable(flow, doc, block);
    else if (block.kind === 'page') flow.NewPage();
    else if (block.kind === 'space') flow.Space(block.points);
    else for (const name of block.charts) if (request.charts[name]) AddChart(flow, request.charts[name]);
  }
  const count = flow.pages.length;
  for (let page = 0; page < count; ++page) {
    if (page > 0) doc.addPage();
    for (const { top, paint } of flow.pages[page]) {
      doc.setFont(kFontName, 'normal');
      await paint(doc, top);
    }
    doc.setFont(kFontName, 'normal');
    doc.setFontSize(8);
    doc.setTextColor(0);
    doc.text(`${page + 1} / ${count}`, pageWidth / 2, pageHeight - kMargin, { align: 'center', baseline: 'bottom' });
  }
  // The writer names the font's character collection "Identity-H", an encoding's name; readers expect
  // "Identity". Padded with spaces to the same length, so that no offset in the file moves.
  const pdf = doc.output().replaceAll('/Ordering (Identity-H)', '/Ordering (Identity)  ');
  return new Blob([Uint8Array.from(pdf, (c) => c.charCodeAt(0))], { type: 'application/pdf' });
}

(self as unknown as { pnjReport: typeof RenderReport }).pnjReport = RenderReport;
