// The module's workspace is the application layer's: what a desktop workspace file holds beyond the
// texts (a kept fit's name, the colours, the calculation shown) survives opening and saving in the page,
// and a file that does not read is named as the user picked it.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

const createCore = createRequire(import.meta.url)(process.env.PNJ_WASM_NODE);

async function Module() {
  const core = await createCore();
  const open = core.cwrap('pnj_workspace_open', 'string', ['string', 'array', 'number']);
  return {
    open: (name, text) => {
      const bytes = new TextEncoder().encode(text);
      return JSON.parse(open(name, bytes, bytes.length));
    },
    save: () => JSON.parse(core.cwrap('pnj_workspace_save', 'string', [])()),
    curves: () => JSON.parse(core.cwrap('pnj_curves', 'string', ['number'])(1)).curves,
    calculate: (texts) => JSON.parse(core.cwrap('pnj_calculate', 'string', ['string', 'string', 'string', 'string'])(...texts)),
  };
}

const kFitted = ['45.0112345678', '3.00251234567e15', '45', '1e11'];
const kPlain = ['39', '1e16', '45', '1e11'];

// The fixed model as the module writes it in a workspace file.
const kModel = await (async () => {
  const core = await Module();
  core.calculate(kPlain);
  return JSON.parse(core.save().bytes).calculations[0].model;
})();

function Entry(texts, extra) {
  const [donor_depth_meV, donor_density, acceptor_depth_meV, acceptor_density] = texts;
  return {
    inputs: { donor_depth_meV, 'donor_density_cm-3': donor_density, acceptor_depth_meV, 'acceptor_density_cm-3': acceptor_density },
    model: kModel,
    ...extra,
  };
}

test('a kept fit, the colours and the calculation shown come back from a desktop workspace file and go out again', async () => {
  const core = await Module();
  const file = { format: 'pnjunction-workspace', version: 1, decimal_symbol: '.', shown: 0,
    calculations: [Entry(kFitted, { colour: 3, fitted: true }), Entry(kPlain, { colour: 1 })] };
  const opened = core.open('fit.json', JSON.stringify(file));
  assert.equal(opened.error, undefined, JSON.stringify(opened.error));
  assert.deepEqual(opened.texts, kFitted);
  const curves = core.curves();
  assert.deepEqual(curves.map((c) => c.colour), [3, 1]);
  // The fit is named by its values to five digits, as the window names it.
  assert.match(curves[0].legend, /45\.011\b/);
  assert.doesNotMatch(curves[0].legend, /45\.0112345678/);
  const saved = JSON.parse(core.save().bytes);
  assert.equal(saved.shown, 0);
  assert.deepEqual(saved.calculations.map((c) => [c.inputs.donor_depth_meV, c.colour, c.fitted]),
    [[kFitted[0], 3, true], [kPlain[0], 1, undefined]]);
});

test('a file that does not read is named as picked, and the kept calculations stay', async () => {
  const core = await Module();
  const file = { format: 'pnjunction-workspace', version: 1, decimal_symbol: '.', calculations: [Entry(kPlain, {})] };
  assert.equal(core.open('good.json', JSON.stringify(file)).error, undefined);
  for (const text of ['{', '{"format": "pnjunction-workspace", "version": 99, "calculations": []}']) {
    const answer = core.open('私の計算.json', text);
    assert.equal(answer.error?.fileName, '私の計算.json', text);
    assert.match(answer.error.message, /私の計算\.json/, text);
  }
  assert.equal(core.curves().length, 1);
});
