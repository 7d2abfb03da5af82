// The page "バンド図": Ec, Ev, Ei and each kept calculation's Ef against T, the regimes of the one
// kept last shaded behind them, as the module hands them over.
import * as echarts from 'echarts/core';
import { AxisExtent } from './axis';
import { Axis, AxisStyle, kFont, kPalette, LinearMarks } from './charts';
import type { TBandAnswer } from './protocol';
import type { TTexts } from './texts';

// The desktop's shades: freeze-out blue, extrinsic green, intrinsic orange.
const kRegimeColours = ['rgba(80,120,255,0.16)', 'rgba(60,200,90,0.16)', 'rgba(255,150,40,0.2)'];

export class TBandChartView {
  private chart: echarts.ECharts | null = null;
  private band: TBandAnswer | null = null;
  private texts: TTexts | null = null;
  private english = false;
  private legendLeft = 0;

  constructor(readonly element: HTMLElement) {
    new ResizeObserver(() => {
      this.chart?.resize();
      this.Draw();
    }).observe(element);
  }

  Show(band: TBandAnswer, texts: TTexts, english: boolean): void {
    this.band = band;
    this.texts = texts;
    this.english = english;
    this.Draw();
  }

  private Names(): string[] {
    const band = this.band!;
    const fermi = band.fermi.map((f) => (band.fermi.length > 1 ? `Ef (${this.english ? f.legendEnglish : f.legend})` : 'Ef'));
    return ['Ec', 'Ev', ...(band.ei ? ['Ei'] : []), ...fermi];
  }

  private Option(width: number, height: number, fontPixels: number) {
    const band = this.band!;
    const t = this.texts!;
    const x = LinearMarks(AxisExtent(false, 0, 1000), 100, width - fontPixels * 9, fontPixels * 5);
    const y = LinearMarks(AxisExtent(false, band.bottom, band.top), 0.1, height - fontPixels * 7, fontPixels * 2.5);
    const line = (name: string, data: [number, number][], colour: string, width: number, type: 'solid' | 'dashed') => ({
      type: 'line' as const, name, data, showSymbol: false, symbol: 'none', clip: true, silent: true,
      lineStyle: { color: colour, width, type }, itemStyle: { color: colour },
    });
    const regimes = band.regimes.map((r) => ({
      type: 'line' as const, name: t.regimes[r.kind], data: [], silent: true, itemStyle: { color: kRegimeColours[r.kind] },
      markArea: { silent: true, itemStyle: { color: kRegimeColours[r.kind] }, data: [[{ xAxis: r.from }, { xAxis: r.to }]] },
    }));
    const names = this.Names();
    const series = [
      line(names[0], band.ec, '#000', 2, 'solid'),
      line(names[1], band.ev, '#000', 2, 'solid'),
      ...(band.ei ? [line('Ei', band.ei, '#808080', 1.5, 'dashed')] : []),
      ...band.fermi.map((f, i) => line(names[names.length - band.fermi.length + i], f.line, kPalette[f.colour % kPalette.length], 2, 'solid')),
      ...regimes,
    ];
    const title = this.english ? band.title?.en : band.title?.ja;
    // Room for the widest legend entry: its mark (22), the gap after it (5) and the padding (2 × 5).
    const measure = document.createElement('canvas').getContext('2d');
    if (measure) measure.font = `${fontPixels}px ${kFont}`;
    const widest = Math.max(...series.map((entry) => (measure ? measure.measureText(entry.name).width : entry.name.length * fontPixels)));
    const legendWidth = Math.ceil(widest) + 22 + 5 + 10;
    this.legendLeft = width - 4 - legendWidth;
    return {
      animation: false,
      textStyle: { fontFamily: kFont, fontSize: fontPixels },
      title: { text: title ?? '', left: 'center', top: 4, textStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels, fontWeight: 'normal' as const } },
      // The legend stands right of the plot, so that it covers no curve.
      legend: { show: true, top: fontPixels * 3, right: 4, orient: 'vertical' as const, icon: 'rect', itemHeight: 8, itemWidth: 22, padding: 5, itemGap: 10, textStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels } },
      grid: { left: fontPixels * 6, right: legendWidth + 12, top: fontPixels * 3, bottom: fontPixels * 4, show: true, backgroundColor: '#fff', borderColor: '#000' },
      xAxis: Axis(AxisStyle(t.temperatureAxis, false, fontPixels), x),
      yAxis: { ...Axis(AxisStyle(t.energyAxis, true, fontPixels), y), nameGap: fontPixels * 3.6 },
      series,
    };
  }

  // The chart as an SVG of the size and font size given (for the report); none before a calculation.
  Svg(width: number, height: number, fontPixels: number): string | null {
    if (!this.band) return null;
    const offscreen = echarts.init(null, undefined, { renderer: 'svg', ssr: true, width, height });
    offscreen.setOption(this.Option(width, height, fontPixels));
    const svg = offscreen.renderToSVGString();
    offscreen.dispose();
    return svg;
  }

  private Draw(): void {
    const width = this.element.clientWidth;
    const height = this.element.clientHeight;
    if (!this.band || width === 0 || height === 0) return;
    this.chart ??= echarts.init(this.element, undefined, { renderer: 'canvas' });
    const fontPixels = parseFloat(getComputedStyle(this.element).fontSize) || 12;
    this.chart.setOption(this.Option(width, height, fontPixels), { notMerge: true });
    // What the legend names, for the tests and for a screen reader's description of the chart.
    this.element.dataset.legend = this.Names().join('\n');
    // Where the plot ends and the legend begins, for the tests.
    this.element.dataset.plotRight = String(this.chart.convertToPixel({ gridIndex: 0 }, [1000, 0])[0]);
    this.element.dataset.legendLeft = String(this.legendLeft);
  }
}
