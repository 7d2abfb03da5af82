// The germanium flow of the lab in Debian's Chromium, as a student goes through it: the real lab file,
// unchanged, through "測定データを開く…" with the plate's geometry, germanium, Na1, r_H and μn(300K) free,
// "フィット": R_H changes sign within 5 K of the measured 105.2 °C, and the fitted values are the desktop
// command line's. Screenshots of both lab pages in both languages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { kDist, kSweep, OpenPage, SharedBrowser, TypeInputs } from './browser.mjs';
import { HallFile } from '../tests/hall_file.mjs';
import { ImportLabFile, kLabFile } from './lab_helpers.mjs';

const shots = join(kDist, '..', 'screenshots');
mkdirSync(shots, { recursive: true });
// Where the measured R_H of the file changes sign (make_ge_plate_hall_mv.py).
const kMeasuredReversal = 105.2 + 273.15;

const shared = SharedBrowser();

test('the germanium plate: imported, fitted with Na1, r_H and μn(300K) free, R_H changes sign where measured', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  await ImportLabFile(page);
  await page.getByRole('combobox', { name: '材料' }).selectOption('ge');
  const free = { 'Na1': true, 'r_H': true, 'μn(300K)': true, 'Eg(T→0)': false, 'μp(300K)': false };
  const transport = page.getByRole('tabpanel', { name: '輸送特性' });
  for (const [name, ticked] of Object.entries(free)) await transport.getByRole('checkbox', { name, exact: true }).setChecked(ticked);
  // From the window's n-type start the plate is not fitted: the desktop's hint says what to change.
  await transport.getByRole('button', { name: 'フィット' }).click();
  await page.waitForFunction(() => window.pnjLab().transportFit !== null);
  assert.match(await page.locator('#lab-transport-text').textContent(), /^モデル: Ge、ボルツマン統計\n決まりません: .*Nd1 を 0 にするか/s);
  assert.equal(await transport.getByRole('button', { name: '計算として保持' }).isDisabled(), true);
  await TypeInputs(page, ['39', '0', '45', '1e15']);
  await transport.getByRole('button', { name: 'フィット' }).click();
  const reversal = page.locator('#lab-reversal');
  await page.waitForFunction(() => window.pnjLab().transportFit !== null && document.querySelector('#lab-reversal').textContent.startsWith('R_H の符号反転'));
  const [, kelvin, celsius] = (await reversal.textContent()).match(/^R_H の符号反転: ([\d.]+) K \(([\d.]+) °C\)/);
  assert.ok(Math.abs(Number(kelvin) - kMeasuredReversal) < 5, kelvin);
  assert.ok(Math.abs(Number(celsius) - 105.2) < 5, celsius);

  // The values equal the desktop command line's for the README's recipe.
  const desktop = JSON.parse(execFileSync(kSweep, ['--data', kLabFile, '--column', 'vh', '--thickness', '1e-3', '--width', '10e-3', '--length', '20e-3',
    '--current', '30e-3', '--field', '0.25', '--material', 'ge', '--nd', '0', '--na', '1e15', '--fit', 'na,rh,mun', '--format', 'json'], { encoding: 'utf8' })).fit;
  const fit = (await page.evaluate(() => window.pnjLab().transportFit)).json.fit;
  assert.deepEqual(fit.parameters.map((p) => p.name), desktop.parameters.map((p) => p.name));
  fit.parameters.forEach((p, k) => {
    for (const key of ['value', 'uncertainty']) assert.ok(Math.abs(p[key] - desktop.parameters[k][key]) <= 1e-9 * Math.abs(desktop.parameters[k][key]), `${p.name} ${key}`);
  });
  assert.ok(Math.abs(fit.chi2 - desktop.chi2) <= 1e-9 * desktop.chi2);
  const text = await page.locator('#lab-transport-text').textContent();
  assert.match(text, /^モデル: Ge、ボルツマン統計\nNa1 = 8\.599e\+14 ± 2\.2e\+12 cm\^-3\n/);
  // "計算として保持": the fitted calculation joins the kept ones, its points on the window's charts and its
  // curves on this page under the fitted ones.
  const series = () => page.locator('#lab-hall-chart').getAttribute('data-series');
  const drawn = (await series()).split(' ').length;
  const points = await page.evaluate(() => document.body.dataset.points);
  await transport.getByRole('button', { name: '計算として保持' }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  await page.waitForFunction((n) => document.querySelector('#lab-hall-chart').dataset.series.split(' ').length === n + 2, drawn);
  await page.screenshot({ path: join(shots, 'lab-transport-ja.png') });

  // The English page says the same in the desktop's English.
  await page.getByRole('button', { name: 'English' }).click();
  await page.getByRole('tab', { name: 'Transport' }).waitFor();
  assert.match(await reversal.textContent(), /^R_H changes sign at [\d.]+ K \([\d.]+ °C\)/);
  assert.match(await page.locator('#lab-transport-text').textContent(), /^Model: Ge, Boltzmann statistics\n/);
  await page.screenshot({ path: join(shots, 'lab-transport-en.png') });
  assert.deepEqual(problems, []);
});

test('measured R_H densities: the fit of ΔEd1, Nd1 and Na1 with its curve, residuals, texts and slope', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  await TypeInputs(page, ['40', '5e15', '45', '1e15']);
  await page.getByRole('tab', { name: '測定とフィット' }).click();
  await page.getByLabel('測定データを開く…').setInputFiles(HallFile(kSweep, 20, 610));
  const dialog = page.getByRole('dialog', { name: '測定データの列' });
  await page.waitForSelector('#lab-import[data-pending="0"]');
  assert.equal(await dialog.getByLabel('量', { exact: true }).inputValue(), '2');
  assert.equal(await dialog.locator('p.reading').textContent(), '60 点を読みます; 単位: T K (指定), R_H cm³/C (指定), u(R_H) cm³/C (指定)');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
  const measurement = page.getByRole('tabpanel', { name: '測定とフィット' });
  // The start is read from the input boxes, as the calculate command reads them.
  await page.getByLabel('Nd1=', { exact: true }).fill('5e15x');
  await measurement.getByRole('button', { name: 'フィット' }).click();
  await page.waitForFunction(() => document.querySelector('#lab-fit-text').textContent !== '');
  assert.equal(await page.locator('#lab-fit-text').textContent(), '入力が数値ではありません');
  await page.getByLabel('Nd1=', { exact: true }).fill('5e15');
  await measurement.getByRole('button', { name: 'フィット' }).click();
  await page.waitForFunction(() => window.pnjLab().fit !== null);
  const text = await page.locator('#lab-fit-text').textContent();
  assert.match(text, /^モデル: 固定モデル — 試料の材料を選んでください\n\d+ 点を使用, χ²\/dof = [\d.]+\n/);
  assert.match(text, /\nΔEd1 = [\d.]+ ± [\d.]+ meV\nNd1 = [\d.e+]+ ± [\d.e+]+ cm⁻³\nNa1 = [\d.e+]+ ± [\d.e+]+ cm⁻³\n相関:\n/);
  const fit = await page.evaluate(() => window.pnjLab().fit);
  assert.ok(fit.curve.length > 50 && fit.residuals.length === fit.json.fit.points_used, JSON.stringify(fit.json.fit).slice(0, 200));
  console.log(`# three-parameter fit of 60 points, click to drawn: ${await page.evaluate(() => document.body.dataset.fitMs)} ms`);
  // The freeze-out slope between 1000/T = 20 and 40.
  await measurement.getByLabel('傾き 1000/T:').first().fill('20');
  await page.locator('#lab-slope-to').fill('40');
  await measurement.getByRole('button', { name: '求める' }).click();
  await page.waitForFunction(() => document.querySelector('#lab-slope-text').textContent !== '');
  assert.match(await page.locator('#lab-slope-text').textContent(), /^E_A = [\d.]+ ± [\d.]+ meV \(\d+ 点\)\n/);
  await page.screenshot({ path: join(shots, 'lab-measurement-ja.png') });
  await page.getByRole('button', { name: 'English' }).click();
  await page.getByRole('tab', { name: 'Measurement and fit' }).waitFor();
  assert.match(await page.locator('#lab-fit-text').textContent(), /^Model: the fixed model — choose the sample's material\n\d+ points used/);
  await page.screenshot({ path: join(shots, 'lab-measurement-en.png') });
  assert.deepEqual(problems, []);
});
