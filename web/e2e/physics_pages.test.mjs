// The band and ionisation pages, the model dialog, the charts in a window of their own and the colours of
// a workspace, as the desktop has them; every number a readout shows is checked against the command
// line's JSON for the same inputs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { CloseMessages, kDist, kSweep, OpenPage, SharedBrowser, TableCells, TypeInputs } from './browser.mjs';

const shared = SharedBrowser();

async function Calculate(page, texts) {
  if (texts) await TypeInputs(page, texts);
  const points = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('button', { name: /^(計算|Calculate)$/ }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  await CloseMessages(page);
}

async function MenuItem(page, target, name) {
  await page.locator(target).click({ button: 'right', position: { x: 200, y: 200 } });
  await page.getByRole('menu').getByRole('menuitem', { name }).click();
}

function Sweep(args) {
  return JSON.parse(execFileSync(kSweep, [...args, '--format', 'json'])).calculations[0];
}

// A value as the readout shows it: four significant figures, no power of ten.
function Figures(value, unit) {
  const exponent = Number(value.toExponential(3).split('e')[1]);
  return `${value.toFixed(Math.max(0, 3 - exponent))} ${unit}`;
}

// Points the pointer at temperature T (or 1000/T) on a page's chart and reads the readout.
async function ReadAt(page, chart, x, axisMax) {
  const locator = page.locator(chart);
  const [left, right] = await locator.evaluate((e) => [Number(e.dataset.plotLeft), Number(e.dataset.plotRight)]);
  const box = await locator.boundingBox();
  const before = await locator.getAttribute('data-readout');
  await page.mouse.move(box.x + left + ((right - left) * x) / axisMax, box.y + box.height / 2);
  await page.waitForFunction(([c, b]) => document.querySelector(c).dataset.readout !== b, [chart, before]);
  return locator.getAttribute('data-readout');
}

test('the band and ionisation pages: dopant levels, readouts naming each value, the 1000/T axis, the preview as typed', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page);
  const row = (calculation, t) => calculation.rows.find((r) => r.T_K === t);
  const caption = 'ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11';
  const fixed = Sweep([]);
  await page.getByRole('tab', { name: 'バンド図' }).click();
  await page.waitForFunction(() => document.querySelector('#band-chart').dataset.plotLeft);
  const at300 = row(fixed, 300);
  assert.equal(
    await ReadAt(page, '#band-chart', 300, 1000),
    ['T = 300 K', '1000/T = 3.333 1/K', 'Ec = 1.120 eV', 'Ev = 0.000 eV', 'Ed1 = 1.081 eV', 'Ea1 = 0.04500 eV',
      `Ei = ${Figures(at300.Ei_eV, 'eV')}`, caption, `Ef = ${Figures(at300.Ef_eV, 'eV')}`].join('\n'),
  );
  // "データをコピー": T and a column per curve the readout lists, each number the shortest text of its double.
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await MenuItem(page, '#band-chart', 'データをコピー');
  let clipboard = '';
  for (let tries = 0; tries < 50 && !clipboard.startsWith('T (K)'); ++tries) {
    await page.waitForTimeout(100);
    clipboard = await page.evaluate(() => navigator.clipboard.readText());
  }
  const copied = clipboard.trimEnd().split('\n').map((line) => line.split('\t'));
  assert.deepEqual(copied[0], ['T (K)', 'Ec', 'Ev', 'Ed1', 'Ea1', 'Ei', 'Ef']);
  assert.deepEqual(copied.find((line) => line[0] === '300'), ['300', '1.12', '0', String(1.12 - 39 / 1000), '0.045', String(at300.Ei_eV), String(at300.Ef_eV)]);
  assert.equal(copied.length, 101);
  // The menu switches the axis to 1000/T and back; the readout follows the axis.
  await MenuItem(page, '#band-chart', '横軸を 1000/T に切り替え');
  await page.waitForFunction(() => document.querySelector('#band-chart').dataset.axis === 'inverse');
  assert.match(await ReadAt(page, '#band-chart', 10, 100), /^T = 100 K\n1000\/T = 10\.00 1\/K\n/);
  await page.locator('#band-chart').click({ button: 'right', position: { x: 200, y: 200 } });
  await page.getByRole('menuitem', { name: '横軸を T に切り替え' }).click();
  await page.waitForFunction(() => document.querySelector('#band-chart').dataset.axis === 'temperature');

  await page.getByRole('tab', { name: '電離率' }).click();
  await page.waitForFunction(() => document.querySelector('#ionisation-chart').dataset.plotLeft);
  assert.equal(await page.locator('#ionisation-chart').getAttribute('data-legend'), 'Nd1⁺/Nd1\nNa1⁻/Na1');
  const at150 = row(fixed, 150);
  assert.equal(
    await ReadAt(page, '#ionisation-chart', 150, 1000),
    ['T = 150 K', '1000/T = 6.667 1/K', caption, `Nd1⁺/Nd1 = ${Figures((100 * at150['Nd1_plus_cm-3']) / 1e16, '%')}`,
      `Na1⁻/Na1 = ${Figures((100 * at150['Na1_minus_cm-3']) / 1e11, '%')}`].join('\n'),
  );

  // Typing draws the input dashed and tells its regimes, until it is calculated; a text that does not
  // convert takes the preview away and is told under the chart.
  const legend = () => page.locator('#ionisation-chart').getAttribute('data-legend');
  await page.getByLabel('Nd1=', { exact: true }).fill('1e18');
  await page.waitForFunction(() => document.querySelector('#ionisation-chart').dataset.legend.startsWith('Nd1⁺(入力中)'));
  assert.equal(await legend(), 'Nd1⁺(入力中)\nNa1⁻(入力中)\nNd1⁺/Nd1\nNa1⁻/Na1');
  const typed = Sweep(['--nd', '1e18']);
  assert.ok((await page.locator('#ionisation-caption').textContent()).startsWith(typed.report.regimes.caption));
  await page.getByLabel('Nd1=', { exact: true }).fill('1e1x');
  const hint = page.locator('#ionisation-hint');
  await hint.waitFor();
  assert.equal(await hint.textContent(), "'1e1x' は浮動小数点数ではありません.");
  assert.equal(await legend(), 'Nd1⁺/Nd1\nNa1⁻/Na1');
  await page.getByRole('button', { name: 'English' }).click();
  assert.equal(await hint.textContent(), "'1e1x' is not a valid number.");
  await page.getByLabel('Nd1=', { exact: true }).fill('1e15');
  await page.waitForFunction(() => document.querySelector('#ionisation-chart').dataset.legend.startsWith('Nd1⁺(new)'));
  assert.equal(await hint.isHidden(), true);
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'en-1366x768-ionisation-preview.png') });
  // Calculated, it is kept: the dashed curves go.
  await Calculate(page);
  await page.waitForFunction(() => !document.querySelector('#ionisation-chart').dataset.legend.includes('(new)'));
  assert.equal(await legend(), 'Nd1⁺/Nd1 (Nd1=1e16)\nNa1⁻/Na1 (Nd1=1e16)\nNd1⁺/Nd1 (Nd1=1e15)\nNa1⁻/Na1 (Nd1=1e15)');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the model dialog: every row of the desktop panel, a row at fault named and kept open, Cancel changing nothing, OK applying', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const dialog = page.getByRole('dialog', { name: 'モデル' });
  const open = async () => {
    await page.getByRole('button', { name: 'モデル…' }).click();
    await dialog.waitFor();
  };
  await open();
  const rows = ['Eg(0) [eV]', 'α [eV/K]', 'β [K]', 'm_e / m0', 'm_h / m0', 'g_d', 'g_a', 'μn(300 K) [cm²/Vs]', 'αn (μ ∝ T^-α)', 'μp(300 K) [cm²/Vs]', 'αp', 'r_H'];
  assert.deepEqual(await Promise.all(rows.map((r) => dialog.getByLabel(r, { exact: true }).inputValue())),
    ['1.12', '0', '1', '0.33', '0.55', '1', '1', '1339.8', '2.33', '461.3', '2.23', '1']);
  // The scattering's numbers are behind their button, those of the scattering chosen shown.
  await dialog.getByRole('button', { name: '不純物散乱の詳細…' }).click();
  assert.equal(await dialog.getByLabel('μn,min(300 K) [cm²/Vs]').isVisible(), true);
  await dialog.getByLabel('散乱モデル').selectOption('conwell-weisskopf');
  assert.deepEqual([await dialog.getByLabel('μn,min(300 K) [cm²/Vs]').isVisible(), await dialog.getByLabel('εr').inputValue()], [false, '11.9']);
  for (const [text, told] of [['x', "g_d: 'x' は浮動小数点数ではありません."], ['0', '縮退因子 g_d と g_a は正の数でなければなりません']]) {
    await dialog.getByLabel('g_d', { exact: true }).fill(text);
    await dialog.getByRole('button', { name: 'OK' }).click();
    await dialog.getByRole('alert').filter({ hasText: told }).waitFor();
    assert.equal(await dialog.getByLabel('g_d', { exact: true }).getAttribute('aria-invalid'), 'true');
  }
  // Valid rows, then Cancel: none of it is taken.
  await dialog.getByLabel('g_d', { exact: true }).fill('3');
  await dialog.getByLabel('Eg(0) [eV]').fill('1.3');
  await dialog.getByRole('button', { name: 'キャンセル' }).click();
  // Nothing changed: the dialog shows the model in use again, and it calculates as the fixed model.
  await open();
  assert.deepEqual(await Promise.all(['g_d', 'Eg(0) [eV]'].map((r) => dialog.getByLabel(r, { exact: true }).inputValue())), ['1', '1.12']);
  assert.equal(await dialog.getByLabel('散乱モデル').inputValue(), 'arora');
  await dialog.getByRole('button', { name: 'キャンセル' }).click();
  await Calculate(page, ['40', '3e15', '50', '1e12']);
  const plain = (args) => execFileSync(kSweep, ['--ed', '40', '--nd', '3e15', '--ea', '50', '--na', '1e12', ...args], { encoding: 'utf8' })
    .trimEnd().split('\n').filter((line) => !line.startsWith('# ')).map((line) => line.split('\t'));
  assert.deepEqual(await TableCells(page), plain([]));
  await open();
  await dialog.getByLabel('g_d', { exact: true }).fill('2');
  await dialog.getByLabel('ドーパント準位の濃度依存').check();
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await Calculate(page);
  assert.deepEqual(await TableCells(page), plain(['--gd', '2', '--doping-dependent-depths', 'on']));
  assert.deepEqual(problems, []);
  await context.close();
});

test('a chart in a window of its own fills the page and closes again; its text can be made larger', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page);
  for (const [tab, chart, drawn] of [['正孔密度ｐ', '#chart-2', '#tab-2'], ['バンド図', '#band-chart', '#band-caption']]) {
    await page.getByRole('tab', { name: tab }).click();
    // The band diagram is drawn, its caption over it, once its page is shown.
    await page.waitForFunction((selector) => document.querySelector(selector).textContent !== '', drawn);
    const small = await page.locator(chart).boundingBox();
    await MenuItem(page, chart, '別ウィンドウで表示');
    await page.getByRole('button', { name: '閉じる' }).waitFor();
    const large = await page.locator(chart).boundingBox();
    assert.ok(large.width > 1300 && large.y < small.y - 50 && large.height > small.height + 50, JSON.stringify([small, large]));
    await page.getByRole('button', { name: '大きな文字' }).click();
    assert.equal(await page.getByRole('button', { name: '大きな文字' }).getAttribute('aria-pressed'), 'true');
    await page.screenshot({ path: join(kDist, '..', 'screenshots', `ja-1366x768-detached-${chart.slice(1)}.png`) });
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: '閉じる' }).waitFor({ state: 'detached' });
    assert.deepEqual(await page.locator(chart).boundingBox(), small);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test('a workspace keeps each calculation\'s colour both ways, each opening adds its points to the red line as the desktop\'s does, and a picture names its calculations', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  // The fixed model as the desktop writes it.
  const model = JSON.parse(readFileSync(join(process.env.PNJ_GOLDEN_DIR, '..', 'workspaces', 'mixed.json'), 'utf8')).calculations[0].model;
  assert.equal(model.material, 'default');
  const entry = (nd, colour) => ({ inputs: { donor_depth_meV: '39', 'donor_density_cm-3': nd, acceptor_depth_meV: '45', 'acceptor_density_cm-3': '1e11' }, model, colour });
  const file = { name: 'coloured.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify({ format: 'pnjunction-workspace', version: 1, decimal_symbol: '.', calculations: [entry('1e15', 3), entry('1e16', 0)] })) };
  for (const points of ['200 200 200', '400 400 400']) {
    await page.locator('#workspace-file').setInputFiles(file);
    await page.waitForFunction((p) => document.body.dataset.points === p, points);
    await CloseMessages(page);
  }
  await page.getByRole('tab', { name: 'バンド図' }).click();
  await page.waitForFunction(() => document.querySelector('#band-chart').dataset.colours === '3 0');
  const [download] = await Promise.all([page.waitForEvent('download'), MenuItem(page, '#band-chart', 'ワークスペースを保存…')]);
  const saved = JSON.parse(readFileSync(await download.path(), 'utf8'));
  assert.deepEqual(saved.calculations.map((c) => c.colour), [3, 0]);
  // A picture names every calculation drawn above the plot, until "画像に入力とモデルを記入" is unchecked.
  const picture = async () => {
    await MenuItem(page, '#band-chart', '画像として保存…');
    const [svg] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'SVG' }).click()]);
    return readFileSync(await svg.path(), 'utf8');
  };
  const captions = 'ΔEd1=39 meV, Nd1=1e15, ΔEa1=45 meV, Na1=1e11 / ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11';
  assert.ok((await picture()).includes(captions));
  await page.locator('#band-chart').click({ button: 'right', position: { x: 200, y: 200 } });
  await page.getByRole('menuitemcheckbox', { name: '画像に入力とモデルを記入' }).click();
  assert.ok(!(await picture()).includes('ΔEd1=39 meV'));
  // The command line reads the file the page wrote.
  const target = join(kDist, '..', 'coloured-workspace.json');
  writeFileSync(target, JSON.stringify(saved));
  assert.match(execFileSync(kSweep, ['--workspace', target], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }), /^# ΔEd1=39 meV, Nd1=1e15/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('on a 1024 × 768 touch tablet a tap reads the ionisation chart, and the readout stays when the finger lifts', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { width: 1024, height: 768, touch: true });
  await Calculate(page);
  await page.getByRole('tab', { name: '電離率' }).click();
  await page.waitForFunction(() => document.querySelector('#ionisation-chart').dataset.plotLeft);
  const chart = page.locator('#ionisation-chart');
  const [left, right] = await chart.evaluate((e) => [Number(e.dataset.plotLeft), Number(e.dataset.plotRight)]);
  const box = await chart.boundingBox();
  await page.touchscreen.tap(box.x + left + ((right - left) * 200) / 1000, box.y + box.height / 2);
  await page.waitForFunction(() => document.querySelector('#ionisation-chart').dataset.readout);
  const at200 = Sweep([]).rows.find((r) => r.T_K === 200);
  assert.match(await chart.getAttribute('data-readout'), new RegExp(`^T = 200 K\\n[^]*Nd1⁺/Nd1 = ${Figures((100 * at200['Nd1_plus_cm-3']) / 1e16, '%').replace('.', '\\.')}`));
  await page.waitForTimeout(200);
  assert.equal(await page.locator('#page-5 .readout').isVisible(), true);
  assert.deepEqual(problems, []);
  await context.close();
});
