// The three charts: one red line each, drawn as the module hands it over (points ordered by 1000/T
// as the desktop's series keeps them; logarithmic axes drawn in log10 with 0 at the lower end).
import * as echarts from 'echarts/core';
import { LineChart } from 'echarts/charts';
import { DataZoomComponent, GridComponent, LegendComponent, MarkAreaComponent, TitleComponent } from 'echarts/components';
import { CanvasRenderer, SVGRenderer } from 'echarts/renderers';
import { AxisExtent, FormatGroupedNumber, LinearStep, LogarithmicLabel, type TAxisExtent } from './axis';
import type { TChartAnswer, TCurve } from './protocol';
import { kChartTitle, kLeftAxisTitles } from './texts';

echarts.use([LineChart, GridComponent, TitleComponent, LegendComponent, DataZoomComponent, MarkAreaComponent, CanvasRenderer, SVGRenderer]);

// Okabe and Ito (2008), "Color Universal Design"; the desktop's order: vermillion first, yellow last.
export const kPalette = ['#d55e00', '#0072b2', '#009e73', '#cc79a7', '#e69f00', '#56b4e9', '#f0e442'];

export const kFont = 'Noto Serif CJK JP, IPAexMincho, MS PMincho, serif';

export interface TChartSetup {
  logarithmic: boolean;
  fixedX: [number, number] | null;  // Chart1's bottom axis always runs 0 to 100
  minXStep: number;
  minYStep: number;
}

export const kChartSetups: TChartSetup[] = [
  { logarithmic: false, fixedX: [0, 100], minXStep: 10, minYStep: 0.1 },
  { logarithmic: true, fixedX: null, minXStep: 0, minYStep: 0 },
  { logarithmic: true, fixedX: null, minXStep: 0, minYStep: 0 },
];

function XRange(line: [number, number][]): [number | null, number | null] {
  if (line.length === 0) return [null, null];
  return [line[0][0], line[line.length - 1][0]];
}

// Where an axis has its labels, ticks and grid lines, and the label texts: at the multiples of the
// step (linear), at every power of ten (logarithmic), or the one label of a range of one value.
export interface TAxisMarks {
  min: number;
  max: number;
  values: number[];
  texts: Map<number, string>;
}

function Marks(extent: TAxisExtent, values: number[], text: (value: number) => string): TAxisMarks {
  if (extent.label) values = [extent.label.position];
  const texts = new Map(values.map((v) => [v, extent.label ? extent.label.text : text(v)]));
  return { min: extent.min, max: extent.max, values, texts };
}

export function LinearMarks(extent: TAxisExtent, minStep: number, pixels: number, labelPixels: number): TAxisMarks {
  const step = LinearStep(extent.min, extent.max, minStep, Math.floor(pixels / labelPixels));
  const values: number[] = [];
  for (let k = Math.ceil(extent.min / step - 1e-9); k * step <= extent.max * (1 + 1e-12) + 1e-12; ++k) values.push(k * step);
  return Marks(extent, values, (v) => FormatGroupedNumber(v));
}

function LogMarks(extent: TAxisExtent): TAxisMarks {
  const values: number[] = [];
  for (let k = Math.ceil(extent.min - 1e-9); k <= extent.max + 1e-9; ++k) values.push(k);
  return Marks(extent, values, (v) => LogarithmicLabel(v));
}

export function AxisStyle(name: string, vertical: boolean, fontPixels: number) {
  return {
    type: 'value' as const,
    name,
    nameLocation: 'middle' as const,
    nameGap: vertical ? fontPixels * 5.6 : fontPixels * 2.2,
    nameRotate: vertical ? 90 : 0,
    nameTextStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels },
    axisLine: { show: true, onZero: false, lineStyle: { color: '#000', width: 2 } },
    axisTick: { show: true, length: 4, lineStyle: { color: '#000' } },
    minorTick: { show: true, splitNumber: 4, length: 2, lineStyle: { color: '#000' } },
    splitLine: { show: true, lineStyle: { color: '#808080', type: 'dotted' as const } },
    axisLabel: { color: '#000', fontFamily: kFont, fontSize: fontPixels, hideOverlap: false, showMinLabel: true, showMaxLabel: true },
  };
}

export function Axis(style: ReturnType<typeof AxisStyle>, marks: TAxisMarks) {
  return {
    ...style,
    min: marks.min,
    max: marks.max,
    axisTick: { ...style.axisTick, customValues: marks.values },
    axisLabel: { ...style.axisLabel, customValues: marks.values, formatter: (v: number) => marks.texts.get(v) ?? '' },
  };
}

export class TChartView {
  private chart: echarts.ECharts | null = null;
  private answer: TChartAnswer = { count: 0, min: null, max: null, line: [] };
  private curves: TCurve[] = [];
  private bottomTitle = '';
  private english = false;
  // "計算ごとに色分け": one curve per kept calculation with a legend instead of the one red line.
  byCalculation = false;

  constructor(
    readonly element: HTMLElement,
    private readonly index: number,
  ) {
    // A chart on a hidden page has no size: it is made when its page is first shown.
    new ResizeObserver(() => {
      this.chart?.resize();
      this.Draw();
    }).observe(element);
  }

  Show(answer: TChartAnswer, curves: TCurve[], bottomTitle: string, english: boolean): void {
    this.answer = answer;
    this.curves = curves;
    this.bottomTitle = bottomTitle;
    this.english = english;
    this.Draw();
  }

  // The points drawn, as they are: for the tests and the page's own checks.
  Line(): [number, number][] {
    return this.answer.line;
  }

  ResetZoom(): void {
    this.chart?.dispatchAction({ type: 'dataZoom', start: 0, end: 100 });
  }

  // The chart as a PNG (twice the screen's pixels) or an SVG of the same size, as a data URL or text.
  Picture(format: 'png' | 'svg'): string {
    const width = this.element.clientWidth || 800;
    const height = this.element.clientHeight || 500;
    if (format === 'png' && this.chart) return this.chart.getDataURL({ type: 'png', pixelRatio: 2, backgroundColor: '#fff' });
    return this.Svg(width, height, this.FontPixels());
  }

  // The chart as an SVG of the size and font size given, whether its page was shown or not.
  Svg(width: number, height: number, fontPixels: number): string {
    const offscreen = echarts.init(null, undefined, { renderer: 'svg', ssr: true, width, height });
    offscreen.setOption(this.Option(width, height, fontPixels));
    const svg = offscreen.renderToSVGString();
    offscreen.dispose();
    return svg;
  }

  private FontPixels(): number {
    return parseFloat(getComputedStyle(this.element).fontSize) || 12;
  }

  private Series() {
    if (!this.byCalculation) {
      return [{ type: 'line' as const, name: '', data: this.answer.line, showSymbol: false, symbol: 'none', clip: true, silent: true,
        lineStyle: { color: '#ff0000', width: 1 }, itemStyle: { color: '#ff0000' } }];
    }
    return this.curves.map((curve) => ({
      type: 'line' as const,
      name: this.Legend(curve),
      id: String(curve.id),
      data: curve.charts[this.index],
      showSymbol: false,
      symbol: 'none',
      clip: true,
      silent: true,
      lineStyle: { color: kPalette[curve.colour % kPalette.length], width: 1.5 },
      itemStyle: { color: kPalette[curve.colour % kPalette.length] },
    }));
  }

  private Legend(curve: TCurve): string {
    return this.english ? curve.legendEnglish : curve.legend;
  }

  private Option(width: number, height: number, fontPixels: number) {
    const setup = kChartSetups[this.index];
    const [xMin, xMax] = setup.fixedX ?? XRange(this.answer.line);
    const x = LinearMarks(AxisExtent(false, xMin, xMax), setup.minXStep, width - fontPixels * 9, fontPixels * 5);
    const yExtent = AxisExtent(setup.logarithmic, this.answer.min, this.answer.max);
    const y = setup.logarithmic ? LogMarks(yExtent) : LinearMarks(yExtent, setup.minYStep, height - fontPixels * 7, fontPixels * 2.5);
    const xStyle = AxisStyle(this.bottomTitle, false, fontPixels);
    const yStyle = AxisStyle(kLeftAxisTitles[this.index], true, fontPixels);
    const legend = this.byCalculation && this.curves.length > 0;
    return {
      animation: false,
      textStyle: { fontFamily: kFont, fontSize: fontPixels },
      title: { text: kChartTitle, left: 'center', top: 4, textStyle: { color: '#0000ff', fontFamily: kFont, fontSize: fontPixels, fontWeight: 'normal' as const } },
      legend: { show: legend, top: fontPixels * 3 + 6, right: 30, icon: 'rect', itemHeight: 2, itemWidth: 22, orient: 'vertical' as const, backgroundColor: 'rgba(255,255,255,0.85)', textStyle: { fontFamily: kFont, fontSize: fontPixels } },
      grid: { left: fontPixels * 8, right: 24, top: fontPixels * 3, bottom: fontPixels * 4, show: true, backgroundColor: '#fff', borderColor: '#000' },
      xAxis: Axis(xStyle, x),
      yAxis: Axis(yStyle, y),
      dataZoom: [
        { type: 'inside' as const, xAxisIndex: 0, filterMode: 'none' as const },
        { type: 'inside' as const, yAxisIndex: 0, filterMode: 'none' as const },
      ],
      series: this.Series(),
    };
  }

  private Draw(): void {
    const width = this.element.clientWidth;
    const height = this.element.clientHeight;
    if (width === 0 || height === 0) return;
    this.chart ??= echarts.init(this.element, undefined, { renderer: 'canvas' });
    this.chart.setOption(this.Option(width, height, this.FontPixels()), { notMerge: true });
    // What the legend names, for the tests and for a screen reader's description of the chart.
    this.element.dataset.legend = this.byCalculation ? this.curves.map((c) => this.Legend(c)).join('\n') : '';
  }
}
