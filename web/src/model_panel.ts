// "モデル…": the desktop's model panel as a dialog. Every row of the model (web/wasm/model_form.cpp lists
// them from the core's fields), the statistics, the doping-dependent depths, the impurity scattering and
// its numbers behind "不純物散乱の詳細…", and a dopant of the material for the depth boxes. Nothing
// changes until OK, which applies a valid model (and the depths the choice of material or dopant sets) and
// closes; a row at fault is marked and named, and the dialog stays. Cancel leaves everything as it was.
import type { TCoreClient } from './core_client';
import { ErrorDisplayText, ErrorText } from './messages';
import type { TAnswer, TDopant, TModelApplied, TModelFill, TModelRows } from './protocol';
import { DopantNote, FixedDepthsNote, kInputs, kTexts, type TLanguage } from './texts';

type TModels = NonNullable<TAnswer['models']>;

const kPanelTexts = {
  ja: {
    depthLowering: 'ドーパント準位の濃度依存',
    scattering: '不純物散乱',
    details: '不純物散乱の詳細…',
    scatteringModel: '散乱モデル',
    dopantsOf: (material: string) => `${material} のドーパント`,
    donor: 'ドナー',
    acceptor: 'アクセプタ',
    joined: '、',
  },
  en: {
    depthLowering: 'Doping-dependent depths',
    scattering: 'Impurity scattering',
    details: 'Impurity scattering details…',
    scatteringModel: 'Scattering model',
    dopantsOf: (material: string) => `Dopant in ${material}`,
    donor: 'donor',
    acceptor: 'acceptor',
    joined: ', ',
  },
};

const kScatterings = [
  ['arora', 'Arora, Hauser, Roulston (1982)'],
  ['conwell-weisskopf', 'Conwell–Weisskopf + Matthiessen'],
  ['caughey-thomas', 'Caughey–Thomas'],
] as const;

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

export class TModelPanel {
  private readonly dialog = byId<HTMLDialogElement>('model');
  private readonly form = byId<HTMLFormElement>('model-form');
  private readonly material = byId<HTMLSelectElement>('model-material');
  private readonly statistics = byId<HTMLSelectElement>('model-statistics');
  private readonly note = byId('model-note');
  private readonly problem = document.createElement('p');
  private readonly lowering = document.createElement('input');
  private readonly scatteringName = document.createElement('span');
  private readonly scattering = document.createElement('select');
  private readonly dopant = document.createElement('select');
  private readonly dopantLabel = document.createElement('label');
  private readonly details = document.createElement('button');
  private readonly section = document.createElement('div');
  private readonly edits = new Map<string, HTMLInputElement>();
  private readonly labels = new Map<string, HTMLLabelElement>();
  private rows: TModelRows | null = null;
  private models: TModels = [];
  private language: TLanguage = 'ja';
  private lastEdited = '';
  // The preset the rows came from: a material of the user's own keeps the one it was made from.
  private preset = 'default';
  private switched = false;

  constructor(
    private readonly core: TCoreClient,
    // The depth boxes: ΔEd1 and ΔEa1, set on OK by a switch of material or a dopant chosen.
    private readonly setDepth: (donor: boolean, depth: string) => void,
    private readonly applied: () => void,
  ) {
    this.problem.id = 'model-problem';
    this.problem.setAttribute('role', 'alert');
    this.lowering.type = 'checkbox';
    this.lowering.id = 'model-lowering';
    this.scattering.id = 'model-scattering';
    this.dopant.id = 'model-dopant';
    this.dopantLabel.htmlFor = this.dopant.id;
    this.details.type = 'button';
    this.details.className = 'details';
    this.details.setAttribute('aria-expanded', 'false');
    this.details.setAttribute('aria-controls', 'model-section');
    this.section.id = 'model-section';
    this.section.className = 'section';
    this.section.hidden = true;
    for (const [key, name] of kScatterings) this.scattering.add(new Option(name, key));
    this.details.addEventListener('click', () => this.Open(this.section.hidden));
    this.scattering.addEventListener('change', () => this.ShowRows());
    this.material.addEventListener('change', () => this.ChooseMaterial());
    this.dopant.addEventListener('change', () => this.Note());
    byId('model-command').addEventListener('click', () => this.Show());
    byId('model-cancel').addEventListener('click', () => this.dialog.close());
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      void this.Apply();
    });
  }

  async Load(): Promise<void> {
    const [models, rows] = await Promise.all([this.core.Run({ command: 'models' }), this.core.Run({ command: 'modelRows' })]);
    this.models = models.models ?? [];
    this.rows = rows.modelRows ?? null;
    for (const model of this.models) this.material.add(new Option(model.name, model.key));
    this.Build();
    this.Texts();
  }

  // The model in use changed without the panel (a workspace opened takes its shown entry's): the rows
  // show it the next time the panel opens.
  async Refresh(): Promise<void> {
    this.rows = (await this.core.Run({ command: 'modelRows' })).modelRows ?? this.rows;
  }

  SetLanguage(language: TLanguage): void {
    this.language = language;
    this.Texts();
  }

  // The rows in the desktop panel's order, in the grid of the dialog's form.
  private Build(): void {
    if (!this.rows) return;
    const row = (label: HTMLElement, control: HTMLElement, into: ParentNode) => into.append(label, control);
    const edit = (key: string) => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'text';
      input.id = `model-${key}`;
      input.spellcheck = false;
      input.inputMode = 'decimal';
      label.htmlFor = input.id;
      input.addEventListener('input', () => (this.lastEdited = key));
      this.edits.set(key, input);
      this.labels.set(key, label);
      return [label, input] as const;
    };
    const grid = document.createDocumentFragment();
    const keys = this.rows.rows.map((r) => r.key);
    row(byId('model-material-label'), this.material, grid);
    for (const key of keys.slice(0, 5)) row(...edit(key), grid);
    row(byId('model-statistics-label'), this.statistics, grid);
    for (const key of keys.slice(5, 7)) row(...edit(key), grid);
    const lowering = document.createElement('label');
    lowering.htmlFor = this.lowering.id;
    lowering.id = 'model-lowering-label';
    row(lowering, this.lowering, grid);
    for (const key of keys.slice(7, 12)) row(...edit(key), grid);
    const scattering = document.createElement('span');
    scattering.id = 'model-scattering-caption';
    row(scattering, this.scatteringName, grid);
    row(this.dopantLabel, this.dopant, grid);
    grid.append(this.details, this.section);
    const scatteringLabel = document.createElement('label');
    scatteringLabel.htmlFor = this.scattering.id;
    scatteringLabel.id = 'model-scattering-label';
    row(scatteringLabel, this.scattering, this.section);
    for (const key of keys.slice(12)) row(...edit(key), this.section);
    const buttons = this.form.querySelector('.buttons')!;
    this.form.replaceChildren(grid, this.note, this.problem, buttons);
  }

  private Texts(): void {
    const t = kPanelTexts[this.language];
    const texts = kTexts[this.language];
    for (const option of this.material.options) {
      if (option.value === 'default') option.textContent = texts.fixedModel;
    }
    // The rows are made once the module has listed them.
    if (!this.edits.size) return;
    for (const r of this.rows?.rows ?? []) this.labels.get(r.key)!.textContent = r.caption[this.language];
    byId('model-lowering-label').textContent = t.depthLowering;
    byId('model-scattering-caption').textContent = t.scattering;
    byId('model-scattering-label').textContent = t.scatteringModel;
    this.details.textContent = t.details;
    this.scatteringName.textContent = this.scattering.selectedOptions[0]?.textContent ?? '';
    this.FillDopants(this.dopant.value);
    this.Note();
  }

  // Opened: the rows show the model in use (only OK changes it), nothing chosen yet.
  private Show(): void {
    const current = this.rows?.current;
    if (current) {
      if (current.material !== 'custom') this.preset = current.material;
      this.material.value = this.preset;
      this.Fill(current);
    }
    this.switched = false;
    this.FillDopants('');
    this.Note();
    this.Mark('', '');
    this.lastEdited = '';
    this.dialog.showModal();
  }

  private Fill(fill: TModelFill): void {
    for (const [key, input] of this.edits) input.value = fill.fields[key] ?? '';
    this.statistics.value = fill.statistics;
    this.lowering.checked = fill.depthLowering;
    this.scattering.value = fill.scattering;
    this.ShowRows();
  }

  private ChooseMaterial(): void {
    const fill = this.rows?.presets[this.material.value];
    if (!fill) return;
    this.switched = this.material.value !== this.preset;
    this.Fill(fill);
    this.FillDopants('');
    this.Mark('', '');
    this.Note();
  }

  // The section shows the rows its scattering reads; Caughey–Thomas reads Arora's.
  private ShowRows(): void {
    const scattering = this.scattering.value;
    for (const r of this.rows?.rows ?? []) {
      if (r.usedBy === 'all') continue;
      const shown = r.usedBy === 'arora' ? scattering !== 'conwell-weisskopf' : scattering === 'conwell-weisskopf';
      this.labels.get(r.key)!.hidden = this.edits.get(r.key)!.hidden = !shown;
    }
    this.scatteringName.textContent = this.scattering.selectedOptions[0]?.textContent ?? '';
  }

  private Open(open: boolean): void {
    this.section.hidden = !open;
    this.details.setAttribute('aria-expanded', String(open));
  }

  private Model() {
    return this.models.find((m) => m.key === this.material.value);
  }

  // "—" first, then every dopant the material lists; the fixed model's are silicon's.
  private FillDopants(chosen: string): void {
    const t = kPanelTexts[this.language];
    const model = this.Model();
    const dopants = model?.all ?? [];
    this.dopant.replaceChildren(new Option('—', ''));
    dopants.forEach((d, i) => this.dopant.add(new Option(`${d.element} (${d.donor ? t.donor : t.acceptor}, ${d.depth} meV)`, String(i))));
    this.dopant.value = chosen;
    this.dopantLabel.textContent = t.dopantsOf(!model || model.key === 'default' ? 'Si' : model.short);
    this.dopant.hidden = this.dopantLabel.hidden = dopants.length === 0;
  }

  private ChosenDopant(): TDopant | null {
    const index = this.dopant.value;
    return index === '' ? null : this.Model()?.all[Number(index)] ?? null;
  }

  // What OK will do to the depth boxes, worded as the desktop's panel tells it once done.
  private Note(): void {
    const model = this.Model();
    let text = '';
    if (this.switched && model) {
      if (model.key === 'default') text = FixedDepthsNote(this.language, kInputs[0].text, kInputs[2].text);
      else if (model.dopants.length > 0) text = DopantNote(this.language, model.short, model.dopants.map((d) => `${d.element} (${d.depth} meV)`));
    }
    this.note.textContent = text;
  }

  private Mark(field: string, text: string): void {
    for (const [key, input] of this.edits) {
      const marked = key === field;
      input.classList.toggle('marked', marked);
      if (marked) input.setAttribute('aria-invalid', 'true');
      else input.removeAttribute('aria-invalid');
    }
    this.problem.textContent = text;
  }

  private Problem(applied: TModelApplied): string {
    const language = this.language;
    if (applied.error) return `${applied.caption?.[language] ?? ''}: ${ErrorDisplayText(ErrorText(applied.error, language))}`;
    return applied.problem?.[language] ?? '';
  }

  private async Apply(): Promise<void> {
    const fields: Record<string, string> = {};
    for (const [key, input] of this.edits) fields[key] = input.value;
    const form = {
      material: this.material.value,
      fields,
      statistics: this.statistics.value,
      depthLowering: this.lowering.checked,
      scattering: this.scattering.value,
      lastEdited: this.lastEdited,
    };
    const applied = (await this.core.Run({ command: 'applyModel', form })).applied ?? {};
    if (!applied.label) {
      if (applied.section) this.Open(true);
      this.Mark(applied.field ?? '', this.Problem(applied));
      this.edits.get(applied.field ?? '')?.focus();
      return;
    }
    const model = this.Model();
    if (this.switched && model) {
      if (model.key === 'default') {
        this.setDepth(true, kInputs[0].text);
        this.setDepth(false, kInputs[2].text);
      } else {
        for (const d of model.dopants) this.setDepth(d.donor, d.depth);
      }
    }
    const dopant = this.ChosenDopant();
    if (dopant) this.setDepth(dopant.donor, dopant.depth);
    this.preset = this.material.value;
    this.switched = false;
    const rows = (await this.core.Run({ command: 'modelRows' })).modelRows;
    if (rows) this.rows = rows;
    this.dialog.close();
    this.applied();
  }
}
