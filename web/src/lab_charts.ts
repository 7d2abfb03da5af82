// The lab pages' charts: measured points (with error bars where the data carry uncertainties), the fitted
// curve in red and the residuals, on value axes that fit what is drawn.
import * as echarts from 'echarts/core';
import { LineChart, ScatterChart } from 'echarts/charts';
import { GridComponent, TitleComponent } from 'echarts/components';
import { CanvasRenderer } from 'echarts/renderers';
import { kFont } from './charts';

echarts.use([LineChart, ScatterChart, GridComponent, TitleComponent, CanvasRenderer]);

export interface TLabSeries {
  kind: 'points' | 'line' | 'bars';
  data: ([number, number] | null)[];
  colour: string;
  dashed?: boolean;
  hollow?: boolean;
}

const kFitted = '#c81e1e';
const kMeasured = '#1f4e9a';
export const kLabColours = { fitted: kFitted, measured: kMeasured };

// Error bars as vertical segments, one line series with gaps between them.
export function ErrorBars(points: { x: number; low: number; high: number }[]): ([number, number] | null)[] {
  const out: ([number, number] | null)[] = [];
  for (const p of points) {
    if (!Number.isFinite(p.low) || !Number.isFinite(p.high)) continue;
    out.push([p.x, p.low], [p.x, p.high], null);
  }
  return out;
}

export class TLabChart {
  private chart: echarts.ECharts | null = null;
  private series: TLabSeries[] = [];
  private titles: [string, string] = ['', ''];
  private range: [number, number] | null = null;

  constructor(readonly element: HTMLElement) {
    new ResizeObserver(() => {
      this.chart?.resize();
      this.Draw();
    }).observe(element);
  }

  // range: the bottom axis's, else what is drawn.
  Show(series: TLabSeries[], bottomTitle: string, leftTitle: string, range: [number, number] | null = null): void {
    this.series = series;
    this.range = range;
    this.titles = [bottomTitle, leftTitle];
    this.element.dataset.series = series.map((s) => s.data.filter((p) => p !== null).length).join(' ');
    this.Draw();
  }

  // The chart as a PNG (twice the screen's pixels) or an SVG of the same size, as the other charts give it.
  Picture(format: 'png' | 'svg'): string {
    const font = parseFloat(getComputedStyle(this.element).fontSize) || 12;
    if (format === 'png' && this.chart) return this.chart.getDataURL({ type: 'png', pixelRatio: 2, backgroundColor: '#fff' });
    return this.Svg(this.element.clientWidth || 800, this.element.clientHeight || 500, font);
  }

  // The chart as an SVG of the size and font size given, for the report.
  Svg(width: number, height: number, font: number): string {
    const offscreen = echarts.init(null, undefined, { renderer: 'svg', ssr: true, width, height });
    offscreen.setOption(this.Option(font));
    const svg = offscreen.renderToSVGString();
    offscreen.dispose();
    return svg;
  }

  private Option(font: number) {
    const axis = (name: string, gap: number) => ({
      type: 'value' as const,
      name,
      nameLocation: 'middle' as const,
      nameGap: gap,
      scale: true,
      nameTextStyle: { fontFamily: kFont, fontSize: font },
      axisLabel: { fontSize: font * 0.85 },
      splitLine: { show: true, lineStyle: { color: '#e4e4e4' } },
    });
    return {
        animation: false,
        grid: { left: font * 4.5, right: font, top: font, bottom: font * 3 },
        // A given range ends where the data end: its ends are no round numbers to label.
        xAxis: {
          ...axis(this.titles[0], font * 1.8),
          ...(this.range ? { min: this.range[0], max: this.range[1], axisLabel: { fontSize: font * 0.85, showMinLabel: false, showMaxLabel: false } } : {}),
        },
        yAxis: axis(this.titles[1], font * 3.2),
        series: this.series.map((s) =>
          s.kind === 'points'
            ? {
                type: 'scatter',
                data: s.data,
                symbolSize: font * 0.5,
                itemStyle: s.hollow ? { color: '#fff', borderColor: s.colour, borderWidth: 1.5 } : { color: s.colour },
              }
            : {
                type: 'line',
                data: s.data.map((p) => p ?? '-'),
                showSymbol: false,
                connectNulls: false,
                lineStyle: { color: s.colour, width: s.kind === 'bars' ? 1 : 2, type: s.dashed ? 'dashed' : 'solid' },
                itemStyle: { color: s.colour },
              },
        ),
      };
  }

  private Draw(): void {
    if (this.element.clientWidth === 0 || this.element.clientHeight === 0) return;
    this.chart ??= echarts.init(this.element, undefined, { renderer: 'canvas' });
    const font = parseFloat(getComputedStyle(this.element).fontSize) || 12;
    this.chart.setOption(this.Option(font), { notMerge: true });
  }

}
