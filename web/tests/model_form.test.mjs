// The module's model panel on the cases the desktop's panel tells apart: the row it blames and what it
// says, in its order (a row that is no number, the model's own checks, the scattering's rows, μmin against
// μ(300 K), the mobilities as a whole), or the model applied and how the pages name it.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

const core = await createRequire(import.meta.url)(process.env.PNJ_WASM_NODE)();
const rows = JSON.parse(core.cwrap('pnj_model_rows', 'string', [])());
const apply = core.cwrap('pnj_apply_model', 'string', ['string']);

// The preset's rows with some changed; scattering and lastEdited as the panel sends them.
function Apply(material, fields, extra = {}) {
  const form = { ...rows.presets[material], fields: { ...rows.presets[material].fields, ...fields }, lastEdited: '', ...extra };
  return JSON.parse(apply(JSON.stringify(form)));
}

test('the row at fault and why, in the desktop panel\'s order', () => {
  const mass = '状態密度有効質量の比は正の数でなければなりません';
  const varshni = 'Varshni の係数は α ≥ 0 eV/K、β > 0 K でなければなりません';
  const mobilities = (low, high) => `移動度と r_H は正の数、指数は有限の数にしてください (Arora のモデルでは μ が最小移動度 ${low} / ${high} cm²/Vs より大きいこと)`;
  const cases = [
    ['default', { donor_degeneracy: '0' }, {}, 'donor_degeneracy', '縮退因子 g_d と g_a は正の数でなければなりません'],
    ['default', { acceptor_degeneracy: '-1' }, {}, 'acceptor_degeneracy', '縮退因子 g_d と g_a は正の数でなければなりません'],
    ['default', { hole_mass_ratio: '0' }, {}, 'hole_mass_ratio', mass],
    ['si', { electron_mass_ratio: '0', hole_mass_ratio: '0' }, {}, 'electron_mass_ratio', mass],
    ['si', { varshni_alpha_eV_per_K: '-1e-4' }, {}, 'varshni_alpha_eV_per_K', varshni],
    ['si', { varshni_beta_K: '0' }, {}, 'varshni_beta_K', varshni],
    // Si's gap, 0.2 eV at 0 K, falls by α T² / (T + β) = 0.29 eV by 1000 K.
    ['si', { Eg0_eV: '0.2' }, {}, 'Eg0_eV', 'バンドギャップ Eg(T) が 10〜1000 K のどこかで 0 eV 以下になります'],
    ['default', { electron_minimum: '2000' }, { lastEdited: 'electron_minimum' }, 'electron_minimum', 'μn,min(300 K) [cm²/Vs] は μ(300 K) の 1339.8 cm²/Vs より小さくしてください'],
    ['default', { electron_minimum: '2000' }, {}, 'electron_mobility', mobilities('2000', '54.3')],
    ['default', { hall_factor: '0' }, {}, 'hall_factor', mobilities('88', '54.3')],
    ['default', { relative_permittivity: '0' }, { scattering: 'conwell-weisskopf' }, 'relative_permittivity', 'εr は正の数にしてください'],
    // A row behind "不純物散乱の詳細…", named by its caption.
    ['default', { hole_reference: '0' }, { scattering: 'arora' }, 'hole_reference', 'Nref,p(300 K) [cm⁻³] は正の数にしてください'],
  ];
  for (const [material, fields, extra, field, japanese] of cases) {
    const answer = Apply(material, fields, extra);
    assert.deepEqual([answer.field, answer.problem?.ja], [field, japanese], JSON.stringify(fields));
  }
  // A text that is no number, in a row the scattering chosen does not show too: named with its caption.
  const hidden = Apply('default', { electron_conductivity_mass: '0.2x' });
  assert.deepEqual([hidden.field, hidden.section, hidden.caption.ja, hidden.error.message], ['electron_conductivity_mass', true, '伝導度質量 m_n / m0', "'0.2x' は浮動小数点数ではありません"]);
  assert.equal(Apply('default', { hall_factor: '0' }).problem.en,
    'Mobilities and r_H must be positive and the exponents finite (in the Arora model each μ above its lowest mobility, 88 / 54.3 cm²/Vs)');
});

test('a valid model is applied and named; numbers changed from a preset make a material of the user\'s own', () => {
  assert.deepEqual(Apply('si', {}).label, { ja: 'Si, ボルツマン', en: 'Si, Boltzmann' });
  assert.deepEqual(Apply('ge', { Eg0_eV: '0.7' }, { statistics: 'fermi-dirac' }).label, { ja: 'ユーザー定義, フェルミ・ディラック', en: 'User-defined, Fermi-Dirac' });
  // Caughey–Thomas may leave no mobility at the highest doping.
  assert.ok(Apply('ge', { electron_minimum: '0' }, { scattering: 'caughey-thomas' }).label);
  // The rows then show the model in use.
  assert.equal(JSON.parse(core.cwrap('pnj_model_rows', 'string', [])()).current.fields.electron_minimum, '0');
});
