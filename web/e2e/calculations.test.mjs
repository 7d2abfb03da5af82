// Beyond the window: one curve per calculation with a legend, pictures of the charts, and workspace
// files saved and opened as the desktop writes them.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { CloseMessages, kDist, kSweep, OpenPage, SharedBrowser, TableCells, TypeInputs } from './browser.mjs';

const kDesktopWorkspace = join(process.env.PNJ_GOLDEN_DIR, '..', 'workspaces', 'mixed.json');

const shared = SharedBrowser();

async function Calculate(page, texts) {
  await TypeInputs(page, texts);
  const points = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  await CloseMessages(page);
}

async function MenuItem(page, target, name) {
  await page.locator(target).click({ button: 'right', position: { x: 200, y: 200 } });
  const menu = page.getByRole('menu');
  await menu.getByRole('menuitem', { name }).or(menu.getByRole('menuitemcheckbox', { name })).click();
}

async function Downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

test('one curve per kept calculation, named by what differs; the same texts again move to the end', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page, ['39', '1e16', '45', '1e11']);
  await Calculate(page, ['39', '1e15', '45', '1e11']);
  await MenuItem(page, '#chart-2', '計算ごとに色分け');
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend);
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), 'Nd1=1e16\nNd1=1e15');
  await Calculate(page, ['39', '1e16', '45', '1e11']);
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), 'Nd1=1e15\nNd1=1e16');
  assert.equal(await page.evaluate(() => document.body.dataset.points), '300 300 300');
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'ja-1366x768-by-calculation.png') });
  // The other charts keep their red line until asked.
  await page.getByRole('tab', { name: '電子密度ｎ' }).click();
  await page.waitForFunction(() => document.querySelector('#chart-1').dataset.legend !== undefined);
  assert.equal(await page.locator('#chart-1').getAttribute('data-legend'), '');
  const png = await Downloaded(page, async () => {
    await MenuItem(page, '#chart-1', '画像として保存…');
    await page.locator('dialog#picture').getByRole('button', { name: 'PNG' }).click();
  });
  assert.equal(png.name, 'Chart2.png');
  assert.equal(png.bytes.subarray(1, 4).toString('latin1'), 'PNG');
  const svg = await Downloaded(page, async () => {
    await MenuItem(page, '#chart-1', '画像として保存…');
    await page.locator('dialog#picture').getByRole('button', { name: 'SVG' }).click();
  });
  assert.equal(svg.name, 'Chart2.svg');
  const text = svg.bytes.toString('utf8');
  assert.match(text, /^<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
  for (const label of ['TChart', 'n(T)[cm^-3]', '1000/T [1/K]', '1.0e+10']) assert.ok(text.includes(`>${label}</text>`), label);
  // Attribute values hold no bare quotes, so the file is well-formed XML.
  assert.doesNotMatch(text, /="[^"<>]*"[^\s/>][^"<>]*"/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a workspace saved reads back on the command line; the desktop\'s opens in the page', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page, ['39', '1e16', '45', '1e11']);
  await Calculate(page, ['40', '2e15', '50', '1e13']);
  const saved = await Downloaded(page, () => MenuItem(page, '#chart-2', 'ワークスペースを保存…'));
  assert.equal(saved.name, 'workspace.json');
  const document = JSON.parse(saved.bytes.toString('utf8'));
  assert.deepEqual(document.calculations.map((c) => Object.values(c.inputs)), [['39', '1e16', '45', '1e11'], ['40', '2e15', '50', '1e13']]);
  const file = join(kDist, '..', 'saved-workspace.json');
  writeFileSync(file, saved.bytes);
  assert.match(execFileSync(kSweep, ['--workspace', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }), /^# ΔEd1=39 meV, Nd1=1e16/);
  // The desktop's file: four calculations, models among them; the last is shown.
  await page.locator('#workspace-file').setInputFiles(kDesktopWorkspace);
  await page.waitForFunction(() => document.body.dataset.points !== '200 200 200');
  const points = await page.evaluate(() => document.body.dataset.points);
  const messages = await CloseMessages(page);
  assert.ok(messages.some((m) => m.startsWith('exp: OVERFLOW error (')), messages.join('|'));
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend);
  const desktop = JSON.parse(readFileSync(kDesktopWorkspace, 'utf8'));
  assert.equal((await page.locator('#chart-2').getAttribute('data-legend')).split('\n').length, desktop.calculations.length);
  // The input boxes hold the texts of the calculation shown, the last.
  const labels = ['ΔEd1=Ec-Ed1=', 'Nd1=', 'ΔEa1=Ea1-Ev=', 'Na1='];
  assert.deepEqual(await Promise.all(labels.map((label) => page.getByLabel(label, { exact: true }).inputValue())), Object.values(desktop.calculations.at(-1).inputs));
  await page.getByRole('tab', { name: '計算結果' }).click();
  assert.equal((await TableCells(page))[100][0], '1000');
  // A file that is not one tells what is wrong and changes nothing.
  await page.locator('#workspace-file').setInputFiles({ name: 'cut.json', mimeType: 'application/json', buffer: Buffer.from('{"format": ') });
  await page.waitForSelector('dialog#message[open]');
  assert.deepEqual(await CloseMessages(page), ["ワークスペースファイル 'cut.json' は途中で終わっています（11 バイトで切れています）."]);
  assert.equal(await page.evaluate(() => document.body.dataset.points), points);
  // A file naming the calculation shown ("shown") puts that one's texts in the boxes.
  await page.locator('#workspace-file').setInputFiles({ name: 'shown.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify({ ...desktop, shown: 0 })) });
  const first = Object.values(desktop.calculations[0].inputs);
  await page.waitForFunction((text) => document.querySelector('#inputs input')?.value === text, first[0]);
  await CloseMessages(page);
  assert.deepEqual(await Promise.all(labels.map((label) => page.getByLabel(label, { exact: true }).inputValue())), first);
  // The calculations to come take the model of the one shown, and the model panel shows it.
  await page.locator('#workspace-file').setInputFiles({ name: 'si.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify({ ...desktop, shown: 1 })) });
  await page.waitForFunction((text) => document.querySelector('#inputs input')?.value === text, desktop.calculations[1].inputs.donor_depth_meV);
  await CloseMessages(page);
  await page.getByRole('button', { name: 'モデル…' }).click();
  const panel = page.getByRole('dialog', { name: 'モデル' });
  assert.deepEqual([await panel.locator('#model-material').inputValue(), await panel.locator('#model-statistics').inputValue()], ['si', 'fermi-dirac']);
  await panel.getByRole('button', { name: 'キャンセル' }).click();
  await panel.waitFor({ state: 'hidden' });
  // One written under a decimal comma: the boxes get the page's ".".
  const comma = { ...desktop, decimal_symbol: ',', shown: 0 };
  comma.calculations = [{ ...desktop.calculations[0], inputs: { ...desktop.calculations[0].inputs, donor_depth_meV: '39,5', 'donor_density_cm-3': '2,5e15' } }];
  await page.locator('#workspace-file').setInputFiles({ name: 'comma.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(comma)) });
  await page.waitForFunction(() => document.querySelector('#inputs input')?.value === '39.5');
  await CloseMessages(page);
  assert.deepEqual((await Promise.all(labels.map((label) => page.getByLabel(label, { exact: true }).inputValue()))).slice(0, 2), ['39.5', '2.5e15']);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a family: one input over a range, a calculation per value; a problem with the values is told', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await MenuItem(page, '#chart-2', '系列計算…');
  const dialog = page.getByRole('dialog', { name: '系列計算' });
  await dialog.getByLabel('変える入力').selectOption({ label: 'Nd1' });
  await dialog.getByLabel('値の並び').fill('1e16:1e14:decade');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.getByRole('alert').filter({ hasText: '範囲の終わりが始まりより小さくなっています。' }).waitFor();
  await dialog.getByLabel('値の並び').fill('1e14:1e16:decade');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.body.dataset.points === '300 300 300');
  await CloseMessages(page);
  assert.equal(await page.getByLabel('Nd1=', { exact: true }).inputValue(), '1e16');
  // The three charts switch to one curve per calculation, and their menus show it; the user can go back.
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend);
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), 'Nd1=1e14\nNd1=1e15\nNd1=1e16');
  await page.locator('#chart-2').click({ button: 'right', position: { x: 200, y: 200 } });
  assert.equal(await page.getByRole('menuitemcheckbox', { name: '計算ごとに色分け' }).getAttribute('aria-checked'), 'true');
  await page.keyboard.press('Escape');
  await MenuItem(page, '#chart-2', '計算ごとに色分け');
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend === '');
  // A plain calculation leaves each chart's choice as it is.
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => document.body.dataset.points === '400 400 400');
  await CloseMessages(page);
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), '');
  await page.getByRole('tab').first().click();
  await page.waitForFunction(() => document.querySelector('#chart-0').dataset.legend);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the family dialog starts on Nd1 with values around its box, and OK as it opens runs them', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await page.getByRole('button', { name: '系列計算…' }).click();
  const dialog = page.getByRole('dialog', { name: '系列計算' });
  const input = dialog.getByLabel('変える入力');
  const values = dialog.getByLabel('値の並び');
  assert.deepEqual([await input.inputValue(), await values.inputValue()], ['1', '1e14:1e18:decade']);
  await input.selectOption({ label: 'ΔEd1' });
  assert.equal(await values.inputValue(), '39:79:10');
  await input.selectOption({ label: 'Nd1' });
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.body.dataset.points === '500 500 500');
  await CloseMessages(page);
  assert.deepEqual(await Promise.all(['ΔEd1=Ec-Ed1=', 'Nd1='].map((label) => page.getByLabel(label, { exact: true }).inputValue())), ['39', '1e18']);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a material in the model dialog puts its common dopants in the depth boxes on OK and says so; the fixed model its own', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const depths = () => Promise.all(['ΔEd1=Ec-Ed1=', 'ΔEa1=Ea1-Ev='].map((label) => page.getByLabel(label, { exact: true }).inputValue()));
  let dialog = page.getByRole('dialog', { name: 'モデル' });
  // The note tells what OK does; the boxes change on OK only, and Cancel leaves them.
  for (const [material, boxes, note] of [
    ['ge', ['12', '10.4'], '深さを Ge の代表的なドーパント P (12 meV)、B (10.4 meV) にしました'],
    ['default', ['39', '45'], '深さを固定モデルの値 (ΔEd1 39 meV、ΔEa1 45 meV) に戻しました'],
  ]) {
    await page.getByRole('button', { name: 'モデル…' }).click();
    await dialog.getByLabel('材料').selectOption(material);
    assert.equal(await dialog.getByRole('status').textContent(), note);
    assert.deepEqual(await depths(), material === 'ge' ? ['39', '45'] : ['12', '10.4']);
    await dialog.getByRole('button', { name: 'OK' }).click();
    await dialog.waitFor({ state: 'hidden' });
    assert.deepEqual(await depths(), boxes);
  }
  await page.getByRole('button', { name: 'English' }).click();
  await page.getByRole('button', { name: 'Model…' }).click();
  dialog = page.getByRole('dialog', { name: 'Model' });
  await dialog.getByLabel('Material').selectOption('gaas');
  assert.equal(await dialog.getByRole('status').textContent(), "Depths set to GaAs's common dopants Si (5.8 meV), C (26.7 meV)");
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  assert.deepEqual(await depths(), ['39', '45']);
  assert.deepEqual(problems, []);
  await context.close();
});

test('CSV of the table: the calculation shown under its caption, a loaded file under the plain header', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page, ['40', '2e15', '50', '1e13']);
  await page.getByRole('tab', { name: '計算結果' }).click();
  const csv = await Downloaded(page, () => MenuItem(page, '#table', 'CSV として保存…'));
  assert.equal(csv.name, 'results.csv');
  const lines = csv.bytes.toString('utf8').split('\n');
  const desktop = execFileSync(kSweep, ['--ed', '40', '--nd', '2e15', '--ea', '50', '--na', '1e13', '--format', 'csv', '--csv-caption'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split('\n');
  assert.deepEqual(lines.slice(0, 2), desktop.slice(0, 2));
  assert.equal(lines.length, 103);
  assert.ok(lines.slice(2, 102).every((line) => line.split(',').length === 11 && line.split(',').every((field) => Number.isFinite(Number(field)))));
  // Each number is the shortest text of its double: T and 1000/T, which the command line shares.
  assert.deepEqual(lines.slice(2, 102).map((l) => l.split(',').slice(0, 2)), desktop.slice(2, 102).map((l) => l.split(',').slice(0, 2)));
  // A loaded results file has no inputs to name; a cleared table has nothing to save.
  await page.locator('#file').setInputFiles({ name: 'r.txt', mimeType: 'text/plain', buffer: Buffer.from(Array.from({ length: 100 }, (_, i) => `${10 * (i + 1)} 1.2 3e+16 0\r\n`).join('')) });
  await page.waitForFunction(() => document.querySelector('#table').rows[1].cells[1].textContent === '1.2');
  const loaded = await Downloaded(page, () => MenuItem(page, '#table', 'CSV として保存…'));
  assert.deepEqual(loaded.bytes.toString('utf8').split('\n').slice(0, 3), ['T_K,Ef_eV,n_cm-3,p_cm-3', '10,1.2,3e+16,0', '20,1.2,3e+16,0']);
  await page.getByRole('button', { name: 'クリア' }).click();
  let downloads = 0;
  page.on('download', () => ++downloads);
  await MenuItem(page, '#table', 'CSV として保存…');
  await page.waitForTimeout(300);
  assert.equal(downloads, 0);
  assert.equal(await page.locator('dialog#message').getAttribute('data-pending'), '0');
  assert.deepEqual(problems, []);
  await context.close();
});

test('JSON of the kept calculations, as the command line writes it for the same inputs', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page, ['39', '1e16', '45', '1e11']);
  await Calculate(page, ['39', '1e15', '45', '1e11']);
  const desktop = execFileSync(kSweep, ['--nd', '1e16,1e15', '--format', 'json']);
  const json = await Downloaded(page, () => MenuItem(page, '#chart-2', 'JSON として保存…'));
  assert.equal(json.name, 'calculations.json');
  assert.ok(json.bytes.equals(desktop));
  await page.getByRole('button', { name: 'English' }).click();
  const english = await Downloaded(page, () => MenuItem(page, '#chart-2', 'Save as JSON…'));
  assert.ok(english.bytes.equals(desktop));
  assert.deepEqual(problems, []);
  await context.close();
});

test('the limit notes of the calculation shown, as the command line tells them, in the language of the page', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const notes = page.getByRole('status');
  const told = (language) =>
    spawnSync(kSweep, ['--nd', '1e19'], { env: { ...process.env, LC_ALL: language }, encoding: 'utf8' }).stderr.trimEnd();
  assert.equal(await notes.isHidden(), true);
  await Calculate(page, ['39', '1e19', '45', '1e11']);
  assert.equal(await notes.innerText(), told('C'));
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'ja-1366x768-limit-notes.png') });
  await page.getByRole('button', { name: 'English' }).click();
  assert.equal(await notes.innerText(), told('en_US.UTF-8'));
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'en-1366x768-limit-notes.png') });
  // A calculation within the model's limits, and a cleared table, have none.
  await page.getByLabel('Nd1=', { exact: true }).fill('1e16');
  const points = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('button', { name: 'Calculate' }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  assert.equal(await notes.isHidden(), true);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the band diagram after the four pages: Ec, Ev, Ei and each Ef against T, the regimes of the last named', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const report = (nd, language) =>
    JSON.parse(execFileSync(kSweep, ['--nd', nd, '--format', 'json'], { env: { ...process.env, LC_ALL: language } })).calculations[0].report;
  const caption = page.locator('#band-caption');
  const legend = () => page.locator('#band-chart').getAttribute('data-legend');
  assert.deepEqual(await page.getByRole('tab').allTextContents(), ['フェルミ準位Ef', '電子密度ｎ', '正孔密度ｐ', '計算結果', 'バンド図', '電離率', '測定とフィット', '輸送特性']);
  await page.getByRole('tab', { name: 'バンド図' }).click();
  await Calculate(page, ['39', '1e19', '45', '1e11']);
  const degenerate = report('1e19', 'C');
  const [range] = degenerate.degenerate_ranges;
  await page.waitForFunction(() => document.querySelector('#band-caption').textContent);
  assert.equal(await caption.textContent(), `${degenerate.regimes.caption}、縮退 ${range.first_T_K}–${range.last_T_K} K`);
  assert.equal(await legend(), 'Ec\nEv\nEd1\nEa1\nEi\nEf\n縮退');
  await Calculate(page, ['39', '1e16', '45', '1e11']);
  await page.waitForFunction(() => document.querySelector('#band-chart').dataset.legend.includes('Nd1=1e16'));
  assert.equal(await caption.textContent(), `Nd1=1e16: ${report('1e16', 'C').regimes.caption}`);
  assert.equal(await legend(), 'Ec\nEv\nEd1\nEa1\nEi\nEf (Nd1=1e19)\nEf (Nd1=1e16)');
  // The legend stands right of the plot, over no curve.
  const box = await page.locator('#band-chart').evaluate((e) => [Number(e.dataset.plotRight), Number(e.dataset.legendLeft)]);
  assert.ok(box[0] > 1000 && box[1] > box[0], box.join(' '));
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'ja-1366x768-band-diagram.png') });
  await page.getByRole('button', { name: 'English' }).click();
  assert.equal(await page.getByRole('tab', { name: 'Band diagram' }).getAttribute('aria-selected'), 'true');
  assert.equal(await caption.textContent(), `Nd1=1e16: ${report('1e16', 'en_US.UTF-8').regimes.caption}`);
  await page.screenshot({ path: join(kDist, '..', 'screenshots', 'en-1366x768-band-diagram.png') });
  assert.deepEqual(problems, []);
  await context.close();
});

test('the model panel: a material preset and the statistics for the calculations from then on', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await Calculate(page, ['45', '1e16', '45', '1e11']);
  await page.getByRole('button', { name: 'モデル…' }).click();
  const dialog = page.getByRole('dialog', { name: 'モデル' });
  assert.deepEqual(await dialog.getByLabel('材料').locator('option').allTextContents(), ['固定モデル', 'Si', 'Ge', 'GaAs']);
  await dialog.getByLabel('材料').selectOption({ label: 'Si' });
  await dialog.getByLabel('統計').selectOption({ label: 'フェルミ・ディラック' });
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await Calculate(page, ['45', '1e16', '45', '1e11']);
  await MenuItem(page, '#chart-2', '計算ごとに色分け');
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend);
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), '固定モデル\nSi, フェルミ・ディラック');
  // In English the legend names the model in English, as the desktop's translation does.
  await page.getByRole('button', { name: 'English' }).click();
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend.startsWith('Fixed'));
  assert.equal(await page.locator('#chart-2').getAttribute('data-legend'), 'Fixed model\nSi, Fermi-Dirac');
  assert.deepEqual(problems, []);
  await context.close();
});
