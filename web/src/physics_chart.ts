// The charts of the pages "バンド図" and "電離率": the module's curves against T (or 1000/T on the band
// diagram, switched from its menu), the regimes shaded behind them, and a readout that follows the
// pointer and names every value by its quantity, as the desktop's charts draw them.
import * as echarts from 'echarts/core';
import { AxisExtent } from './axis';
import { Axis, AxisStyle, kFont, kPalette, LinearMarks } from './charts';
import type { TBandAnswer, TPageCurve } from './protocol';
import type { TLanguage } from './texts';

// The desktop's shades: freeze-out blue, extrinsic green, intrinsic orange.
const kRegimeColours = ['rgba(80,120,255,0.16)', 'rgba(60,200,90,0.16)', 'rgba(255,150,40,0.2)'];
const kHighestTemperature = 1000;
const kHighestInverse = 100;
const kDashDot = [8, 3, 2, 3];

// Legend samples 22 × 10 of a line 2 high: solid, dashed and dash-dotted (the specks at two corners keep
// the box, so that the sample is not stretched into a bar).
const kBox = 'M0,0h0.01v0.01h-0.01z M21.99,9.99h0.01v0.01h-0.01z';
const kSamples = {
  solid: `path://${kBox} M0,4h22v2h-22z`,
  dashed: `path://${kBox} M0,4h6v2h-6z M8,4h6v2h-6z M16,4h6v2h-6z`,
  dashDot: `path://${kBox} M0,4h8v2h-8z M11,4h2v2h-2z M16,4h6v2h-6z`,
};

interface TStyle {
  colour: string;
  width: number;
  type: 'solid' | 'dashed' | number[];
}

// The desktop's pens, by what a curve is.
function Style(curve: TPageCurve): TStyle {
  const own = kPalette[((curve.colour % kPalette.length) + kPalette.length) % kPalette.length];
  switch (curve.role) {
    case 'ec':
    case 'ev':
      return { colour: '#000', width: 2, type: 'solid' };
    case 'ed':
      return { colour: 'rgb(0,110,200)', width: 1.5, type: kDashDot };
    case 'ea':
      return { colour: 'rgb(180,0,180)', width: 1.5, type: kDashDot };
    case 'ei':
      return { colour: '#808080', width: 1.5, type: 'dashed' };
    case 'preview':
      return { colour: 'rgb(230,120,0)', width: 2, type: 'dashed' };
    case 'preview-donors':
      return { colour: 'rgb(0,110,200)', width: 2, type: 'dashed' };
    case 'preview-acceptors':
      return { colour: 'rgb(180,0,180)', width: 2, type: 'dashed' };
    case 'degenerate':
      return { colour: 'rgba(220,0,0,0.35)', width: 9, type: 'solid' };
    case 'edge-ec':
    case 'edge-ev':
      return { colour: own, width: 1, type: 'solid' };
    case 'edge-ei':
      return { colour: own, width: 1, type: 'dashed' };
    case 'acceptors':
      return { colour: own, width: 2, type: 'dashed' };
    default:
      return { colour: own, width: 2, type: 'solid' };
  }
}

export interface TPhysicsSetup {
  page: 0 | 1;  // 0 band diagram, 1 ionisation
  axisTitle: (language: TLanguage) => string;
  fixed: [number, number];  // the value axis's range before any curve widens it
  step: number;
}

export class TPhysicsChartView {
  private chart: echarts.ECharts | null = null;
  private answer: TBandAnswer | null = null;
  private language: TLanguage = 'ja';
  private temperatureTitle = '';
  private regimeNames: [string, string, string] = ['', '', ''];
  private legendLeft = 0;
  private readonly line = document.createElement('div');
  private readonly box = document.createElement('pre');
  // The pointer's latest place not yet asked about: the abscissa and the pixel.
  private pending: { x: number; point: number[] } | null = null;
  private asking = false;
  // The pointer is over the plot: an answer that comes after it left is not shown.
  private inside = false;
  // The bottom axis shows 1000/T instead of T.
  inverse = false;
  // "画像に入力とモデルを記入": a saved picture carries every calculation drawn above the plot.
  pictureCaption = true;

  constructor(
    readonly element: HTMLElement,
    private readonly setup: TPhysicsSetup,
    private readonly read: (x: number, inverse: boolean) => Promise<{ at: number; text: string } | null>,
  ) {
    new ResizeObserver(() => {
      this.chart?.resize();
      this.Draw();
    }).observe(element);
    this.line.className = 'readout-line';
    this.box.className = 'readout';
    this.line.hidden = this.box.hidden = true;
    this.box.setAttribute('aria-live', 'polite');
    element.parentElement?.append(this.line, this.box);
    element.addEventListener('pointermove', (event) => this.Follow(event));
    element.addEventListener('pointerdown', (event) => this.Follow(event));
    // A finger lifted leaves the readout where it was read; a mouse that leaves takes it away.
    element.addEventListener('pointerleave', (event) => {
      if (event.pointerType === 'touch') return;
      this.pending = null;
      this.inside = false;
      this.HideReadout();
    });
    // The menu opens where the readout stands.
    element.addEventListener('contextmenu', () => {
      this.pending = null;
      this.inside = false;
      this.HideReadout();
    });
  }

  Show(answer: TBandAnswer, language: TLanguage, temperatureTitle: string, regimeNames: [string, string, string]): void {
    this.answer = answer;
    this.language = language;
    this.temperatureTitle = temperatureTitle;
    this.regimeNames = regimeNames;
    this.Draw();
  }

  Curves(): TPageCurve[] {
    return this.answer ? (this.setup.page === 0 ? this.answer.band : this.answer.ionisation) : [];
  }

  // The chart as a PNG (twice the screen's pixels) or an SVG of the same size.
  // The chart as an SVG of the size and font size given, for the report; none before a calculation.
  Svg(width: number, height: number, fontPixels: number): string | null {
    if (!this.answer) return null;
    const offscreen = echarts.init(null, undefined, { renderer: 'svg', ssr: true, width, height });
    offscreen.setOption(this.Option(width, height, fontPixels));
    const svg = offscreen.renderToSVGString();
    offscreen.dispose();
    return svg;
  }

  Picture(format: 'png' | 'svg'): string {
    const width = this.element.clientWidth || 800;
    const height = this.element.clientHeight || 500;
    const caption = this.pictureCaption ? this.answer?.pictureCaption[this.language] ?? '' : '';
    const fontPixels = this.FontPixels();
    const offscreen =
      format === 'svg'
        ? echarts.init(null, undefined, { renderer: 'svg', ssr: true, width, height })
        : echarts.init(document.createElement('div'), undefined, { renderer: 'canvas', width, height });
    offscreen.setOption(this.Option(width, height, fontPixels));
    if (caption) {
      // Wrapped to the width above the title, the plot moved down by its lines.
      const measure = document.createElement('canvas').getContext('2d');
      if (measure) measure.font = `${fontPixels}px ${kFont}`;
      const wide = measure ? measure.measureText(caption).width : caption.length * fontPixels;
      const lines = Math.max(1, Math.ceil((wide * 1.05) / (width - 16)));
      const option = this.Option(width, height, fontPixels);
      const shift = lines * fontPixels * 1.3;
      offscreen.setOption({
        title: [
          { ...option.title, top: 4 + shift },
          { text: caption, left: 8, top: 4, width: width - 16, textStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels, fontWeight: 'normal' as const, width: width - 16, overflow: 'break' as const } },
        ],
        grid: { ...option.grid, top: option.grid.top + shift },
        legend: { ...option.legend, top: option.legend.top + shift },
      });
    }
    const picture = format === 'svg' ? offscreen.renderToSVGString() : offscreen.getDataURL({ type: 'png', pixelRatio: 2, backgroundColor: '#fff' });
    offscreen.dispose();
    return picture;
  }

  private FontPixels(): number {
    return parseFloat(getComputedStyle(this.element).fontSize) || 12;
  }

  private X(temperature: number): number {
    return this.inverse ? (temperature > 0 ? 1000 / temperature : Infinity) : temperature;
  }

  private AxisMax(): number {
    return this.inverse ? kHighestInverse : kHighestTemperature;
  }

  private Data(curve: TPageCurve): [number, number][] {
    if (curve.flat && curve.line.length > 0) return [[0, curve.line[0][1]], [this.AxisMax(), curve.line[0][1]]];
    const data: [number, number][] = [];
    for (const [t, v] of curve.line) {
      const x = this.X(t);
      if (Number.isFinite(x)) data.push([x, v]);
    }
    return data;
  }

  // The fixed range, widened with a margin for a curve beyond it, as the desktop's value axis.
  private ValueRange(): [number, number] {
    const [bottom, top] = this.setup.page === 0 && this.answer ? [this.answer.bottom, this.answer.top] : this.setup.fixed;
    let lowest = bottom;
    let highest = top;
    for (const curve of this.Curves()) {
      for (const [, v] of curve.line) {
        if (v === null || !Number.isFinite(v)) continue;
        lowest = Math.min(lowest, v);
        highest = Math.max(highest, v);
      }
    }
    const margin = 0.05 * (top - bottom);
    return [lowest < bottom ? lowest - margin : lowest, highest > top ? highest + margin : highest];
  }

  Names(): string[] {
    return this.Curves().map((c) => c.legend[this.language]).filter((name) => name !== '');
  }

  private Option(width: number, height: number, fontPixels: number) {
    const answer = this.answer!;
    const [low, high] = this.ValueRange();
    const axisMax = this.AxisMax();
    const x = LinearMarks(AxisExtent(false, 0, axisMax), this.inverse ? 10 : 100, width - fontPixels * 9, fontPixels * 5);
    const y = LinearMarks(AxisExtent(false, low, high), this.setup.step, height - fontPixels * 7, fontPixels * 2.5);
    const series = this.Curves().map((curve) => {
      const style = Style(curve);
      return {
        type: 'line' as const, name: curve.legend[this.language], data: this.Data(curve), showSymbol: false, symbol: 'none',
        sample: curve.role === 'degenerate' ? 'rect' : style.type === 'solid' ? kSamples.solid : style.type === 'dashed' ? kSamples.dashed : kSamples.dashDot,
        clip: true, silent: true, lineStyle: { color: style.colour, width: style.width, type: style.type }, itemStyle: { color: style.colour },
      };
    });
    const regimes = answer.regimes.map((r) => {
      const a = Math.min(this.X(r.from), axisMax);
      const b = Math.min(this.X(r.to), axisMax);
      return {
        type: 'line' as const, name: this.regimeNames[r.kind], data: [], silent: true, itemStyle: { color: kRegimeColours[r.kind] }, sample: 'rect',
        markArea: { silent: true, itemStyle: { color: kRegimeColours[r.kind] }, data: [[{ xAxis: Math.min(a, b) }, { xAxis: Math.max(a, b) }]] },
      };
    });
    const all = [...series, ...regimes];
    const drawn = all.map(({ sample: _sample, ...entry }) => entry);
    const title = answer.title?.[this.language] ?? '';
    // Room for the widest legend entry: its mark (22), the gap after it (5) and the padding (2 × 5).
    const measure = document.createElement('canvas').getContext('2d');
    if (measure) measure.font = `${fontPixels}px ${kFont}`;
    const named = all.filter((entry) => entry.name !== '');
    const widest = Math.max(0, ...named.map((entry) => (measure ? measure.measureText(entry.name).width : entry.name.length * fontPixels)));
    const legendWidth = Math.ceil(widest) + 22 + 5 + 10;
    this.legendLeft = width - 4 - legendWidth;
    return {
      animation: false,
      textStyle: { fontFamily: kFont, fontSize: fontPixels },
      title: { text: title, left: 'center', top: 4, textStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels, fontWeight: 'normal' as const } },
      // The legend stands right of the plot, so that it covers no curve.
      // Each curve's entry is a sample of its own line, solid, dashed or dash-dotted; a regime's a filled box.
      legend: {
        show: true, data: named.map((entry) => ({ name: entry.name, icon: entry.sample })), top: fontPixels * 3, right: 4, orient: 'vertical' as const,
        itemHeight: 10, itemWidth: 22, padding: 5, itemGap: 10, textStyle: { color: '#000', fontFamily: kFont, fontSize: fontPixels },
      },
      grid: { left: fontPixels * 6, right: legendWidth + 12, top: fontPixels * 3, bottom: fontPixels * 4, show: true, backgroundColor: '#fff', borderColor: '#000' },
      xAxis: Axis(AxisStyle(this.inverse ? '1000/T [1/K]' : this.temperatureTitle, false, fontPixels), x),
      yAxis: { ...Axis(AxisStyle(this.setup.axisTitle(this.language), true, fontPixels), y), nameGap: fontPixels * 3.6 },
      series: drawn,
    };
  }

  Draw(): void {
    const width = this.element.clientWidth;
    const height = this.element.clientHeight;
    if (!this.answer || width === 0 || height === 0) return;
    this.chart ??= echarts.init(this.element, undefined, { renderer: 'canvas' });
    this.chart.setOption(this.Option(width, height, this.FontPixels()), { notMerge: true });
    this.HideReadout();
    // What the legend names, for the tests and for a screen reader's description of the chart.
    this.element.dataset.legend = this.Names().join('\n');
    this.element.dataset.axis = this.inverse ? 'inverse' : 'temperature';
    // Where the plot ends and the legend begins, for the tests.
    this.element.dataset.plotRight = String(this.chart.convertToPixel({ gridIndex: 0 }, [this.AxisMax(), 0])[0]);
    this.element.dataset.plotLeft = String(this.chart.convertToPixel({ gridIndex: 0 }, [0, 0])[0]);
    // The palette index of each kept calculation's curve, in order.
    this.element.dataset.colours = this.Curves().filter((c) => c.colour >= 0 && !c.role.startsWith('edge')).map((c) => c.colour).join(' ');
    this.element.dataset.legendLeft = String(this.legendLeft);
  }

  // The readout at the pointer: the module finds the nearest temperature and words every value there.
  private Follow(event: PointerEvent): void {
    if (!this.chart || !this.answer) return;
    const box = this.element.getBoundingClientRect();
    const point = [event.clientX - box.left, event.clientY - box.top];
    this.inside = this.chart.containPixel({ gridIndex: 0 }, point);
    if (!this.inside) return this.HideReadout();
    this.pending = { x: this.chart.convertFromPixel({ gridIndex: 0 }, point)[0], point };
    this.Ask();
  }

  // One question at a time: the pointer's latest place is asked once the answer before it is in.
  private Ask(): void {
    if (this.asking || this.pending === null) return;
    const { x, point } = this.pending;
    this.pending = null;
    this.asking = true;
    void this.read(x, this.inverse).then((readout) => {
      this.asking = false;
      if (readout && this.inside) this.ShowReadout(readout, point);
      else this.HideReadout();
      this.Ask();
    });
  }

  private ShowReadout(readout: { at: number; text: string }, point: number[]): void {
    if (!this.chart) return;
    const lineX = this.chart.convertToPixel({ gridIndex: 0 }, [readout.at, 0])[0];
    const top = this.chart.convertToPixel({ gridIndex: 0 }, [0, this.ValueRange()[1]])[1];
    const bottom = this.chart.convertToPixel({ gridIndex: 0 }, [0, this.ValueRange()[0]])[1];
    const left = this.element.offsetLeft;
    const offsetTop = this.element.offsetTop;
    Object.assign(this.line.style, { left: `${left + lineX}px`, top: `${offsetTop + top}px`, height: `${bottom - top}px` });
    this.box.textContent = readout.text;
    this.line.hidden = this.box.hidden = false;
    // Beside the line, on the side with more room.
    const width = this.box.offsetWidth;
    const x = lineX + 12 + width < this.element.clientWidth ? lineX + 12 : lineX - 12 - width;
    const y = Math.min(Math.max(point[1] - this.box.offsetHeight / 2, 0), Math.max(0, this.element.clientHeight - this.box.offsetHeight));
    Object.assign(this.box.style, { left: `${left + Math.max(0, x)}px`, top: `${offsetTop + y}px` });
    this.element.dataset.readout = readout.text;
  }

  private HideReadout(): void {
    this.line.hidden = this.box.hidden = true;
  }
}
