// The built page in Debian's Chromium, used as a person would: by labels, captions and roles.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { CloseMessages, kCalculates, kDist, kWaitsForSoftExtended, OpenPage, SharedBrowser, TableCells, TypeInputs } from './browser.mjs';

const shots = join(kDist, '..', 'screenshots');
mkdirSync(shots, { recursive: true });
const createCore = createRequire(import.meta.url)(process.env.PNJ_WASM_NODE);

const shared = SharedBrowser();

// What the module computes and saves for the same inputs, run outside the page.
async function ModuleAnswer(texts) {
  const core = await createCore();
  const answer = JSON.parse(core.cwrap('pnj_calculate', 'string', ['string', 'string', 'string', 'string'])(...texts));
  answer.saved = JSON.parse(core.cwrap('pnj_save', 'string', [])()).bytes;
  return answer;
}

async function Dismiss(page) {
  const dialog = page.locator('dialog[open]');
  const text = await dialog.locator('#message-text').textContent();
  const caption = await dialog.locator('#message-title').textContent();
  await dialog.getByRole('button', { name: 'OK' }).click();
  return { text, caption };
}

// The messages a calculation may bring (range errors, unconverged temperatures) closed.
async function DismissAll(page) {
  await CloseMessages(page);
}

async function Calculate(page) {
  const before = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('button', { name: /^(計算|Calculate)$/ }).click();
  await page.waitForFunction((points) => document.body.dataset.points !== points, before);
}

async function Download(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'ファイルの保存' }).click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path(), 'latin1') };
}

async function AllInView(page, names) {
  const size = page.viewportSize();
  for (const [role, name] of names) {
    const box = await page.getByRole(role, { name, exact: true }).boundingBox();
    assert.ok(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= size.width && box.y + box.height <= size.height, `${name} out of view`);
  }
}

const kJapaneseControls = [
  ['button', '計算'], ['button', 'ファイルの保存'], ['button', '結果ファイルの表示'], ['button', 'クリア'],
  ['button', '系列計算…'], ['button', 'モデル…'],
  ['tab', 'フェルミ準位Ef'], ['tab', '電子密度ｎ'], ['tab', '正孔密度ｐ'], ['tab', '計算結果'],
];

test('the window content: heading, labelled inputs, commands, pages and the empty table', async () => {
  const started = Date.now();
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  console.log(`# first load to a page ready to calculate: ${Date.now() - started} ms`);
  await page.getByRole('heading', { name: 'pn接合半導体の温度依存性' }).waitFor();
  const defaults = { 'ΔEd1=Ec-Ed1=': '39', 'Nd1=': '1e16', 'ΔEa1=Ea1-Ev=': '45', 'Na1=': '1e11' };
  for (const [label, text] of Object.entries(defaults)) assert.equal(await page.getByLabel(label, { exact: true }).inputValue(), text);
  await AllInView(page, kJapaneseControls);
  assert.equal(await page.getByRole('button', { name: '閉じる' }).count(), 0);
  assert.equal(await page.getByRole('tab', { name: '正孔密度ｐ' }).getAttribute('aria-selected'), 'true');
  assert.equal(await page.evaluate(() => document.activeElement?.textContent), '計算');
  await page.getByRole('tab', { name: '計算結果' }).click();
  const table = page.getByRole('table', { name: '計算結果' });
  assert.equal(await table.getByRole('row').count(), 101);
  const cells = await TableCells(page);
  assert.deepEqual(cells[0], ['T[k]', 'Ef[eV]', 'n[cm^-3]', 'p[cm^-3]']);
  assert.ok(cells.slice(1).every((row) => row.length === 4 && row.every((text) => text === '')));
  assert.deepEqual(problems, []);
  await context.close();
});

test('calculate fills the table and adds the points; the red line only grows, in order of 1000/T', { skip: kWaitsForSoftExtended }, async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const started = Date.now();
  await Calculate(page);
  const tookMs = Date.now() - started;
  await DismissAll(page);
  const expected = await ModuleAnswer(['39', '1e16', '45', '1e11']);
  assert.deepEqual(await TableCells(page), expected.cells);
  let lines = await page.evaluate(() => window.pnjCharts());
  assert.deepEqual(lines.map((l) => l.length), [100, 100, 100]);
  assert.equal(await page.evaluate(() => document.body.dataset.points), '100 100 100');
  for (const line of lines) assert.ok(line.every((p, i) => i === 0 || line[i - 1][0] <= p[0]), 'x ascends');
  assert.equal(lines[0][0][0], 1);
  assert.equal(lines[0][99][0], 100);
  // Each chart draws its own quantity of the table's rows: Ef as it is, n and p in log10 with 0 at the
  // lower end of the axis.
  // The lower end of a log axis: log10 of the least value, a least value of 0 raised to 0.1.
  const bottom = expected.charts.map((chart) => Math.log10(chart.min));
  for (let i = 0; i < 100; ++i) {
    const row = expected.cells[100 - i];
    for (let c = 0; c < 3; ++c) {
      const [x, y] = lines[c][i];
      const value = Number(row[c + 1].replace('E', 'e'));
      const drawn = c === 0 ? value : value > 0 ? Math.log10(value) : bottom[c];
      assert.ok(x === 1000 / Number(row[0]) && Math.abs(y - drawn) <= 1e-9 * Math.max(1, Math.abs(drawn)), `chart ${c} at T = ${row[0]}: ${y} for ${row[c + 1]}`);
    }
  }
  // Other inputs: both curves stay, so the line runs up and down at every x.
  await TypeInputs(page, ['45', '1e15', '45', '1e14']);
  await Calculate(page);
  await DismissAll(page);
  assert.equal(await page.evaluate(() => document.body.dataset.points), '200 200 200');
  lines = await page.evaluate(() => window.pnjCharts());
  assert.ok(lines[0].length >= 100 && lines[0].length <= 400, `${lines[0].length} points`);
  assert.ok(lines.every((line) => line.every((p, i) => i === 0 || line[i - 1][0] <= p[0])));
  for (const name of ['フェルミ準位Ef', '電子密度ｎ', '正孔密度ｐ']) {
    await page.getByRole('tab', { name }).click();
    await page.screenshot({ path: join(shots, `ja-1366x768-${name}.png`) });
  }
  await page.getByRole('tab', { name: '計算結果' }).click();
  await page.screenshot({ path: join(shots, 'ja-1366x768-table.png') });
  console.log(`# click to drawn table: ${tookMs} ms as the test sees it, ${await page.evaluate(() => document.body.dataset.calculationMs)} ms in the page`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('messages: an invalid input, a save of a cleared table, a short results file', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await page.getByLabel('ΔEa1=Ea1-Ev=', { exact: true }).fill('abc');
  await page.getByLabel('Na1=', { exact: true }).fill('xyz');
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForSelector('dialog[open]');
  assert.deepEqual(await Dismiss(page), { text: "'abc' は浮動小数点数ではありません.", caption: 'Pnjunction' });
  assert.deepEqual(await page.evaluate(() => window.pnjCharts()[0].length), 0);
  await page.getByRole('button', { name: 'クリア' }).click();
  await page.waitForFunction(() => document.querySelector('table').rows[1].cells[0].textContent === ' ');
  const cells = await TableCells(page);
  assert.ok(cells.slice(1).every((row) => row.every((text) => text === ' ')));
  let downloads = 0;
  page.on('download', () => ++downloads);
  await page.getByRole('button', { name: 'ファイルの保存' }).click();
  await page.waitForSelector('dialog[open]');
  assert.equal((await Dismiss(page)).text, "' ' は浮動小数点数ではありません.");
  assert.equal(downloads, 0);
  await page.locator('#file').setInputFiles({ name: 'short.txt', mimeType: 'text/plain', buffer: Buffer.from('10 1.2 3e16\r\n') });
  await page.waitForSelector('dialog[open]');
  assert.equal((await Dismiss(page)).text, '結果ファイルを読み込めませんでした: 数値を 3 個読んだところでデータが終わりました（400 個が必要です）.');
  assert.deepEqual(await TableCells(page), cells);
  await page.locator('#file').setInputFiles({ name: 'words.txt', mimeType: 'text/plain', buffer: Buffer.from('10 1.2 INF 5') });
  await page.waitForSelector('dialog[open]');
  assert.equal((await Dismiss(page)).text, "結果ファイルを読み込めませんでした: 数値を 2 個読んだところで数値でないテキスト 'INF' がありました（400 個が必要です）.");
  assert.deepEqual(problems, []);
  await context.close();
});

test('save downloads the results file; load reads one back with the reading rules', { skip: kWaitsForSoftExtended }, async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await TypeInputs(page, ['40', '2e15', '50', '1e13']);
  await Calculate(page);
  await DismissAll(page);
  const expected = await ModuleAnswer(['40', '2e15', '50', '1e13']);
  const saved = await Download(page);
  assert.equal(saved.name, 'results.txt');
  assert.equal(saved.bytes, expected.saved);
  const lines = saved.bytes.split('\r\n');
  assert.equal(lines.length, 101);
  assert.equal(lines[100], '');
  assert.ok(lines.slice(0, 100).every((line) => line.split(' ').length === 4 && !line.includes('\n')));
  // The same numbers spread another way: one line, LF only, a CR inside, no line end at the end.
  const values = lines.slice(0, 100).join(' ').split(' ');
  const respread = `${values.slice(0, 200).join(' ')}\n\r${values.slice(200).join('\t')}`;
  await page.getByRole('button', { name: 'クリア' }).click();
  await page.waitForFunction(() => document.querySelector('#table').rows[1].cells[0].textContent === ' ');
  await page.locator('#file').setInputFiles({ name: 'respread.txt', mimeType: 'text/plain', buffer: Buffer.from(respread, 'latin1') });
  await page.waitForFunction(() => document.querySelector('table').rows[1].cells[0].textContent === '10');
  const loaded = await TableCells(page);
  assert.equal(await page.locator('dialog[open]').count(), 0);
  assert.equal(loaded[100][0], '1000');
  // A load keeps six digits: it shows each value as the file has it, in the table's number forms.
  const core = await createCore();
  const load = (bytes) => {
    const pointer = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, pointer);
    const answer = JSON.parse(core.UTF8ToString(core._pnj_load(pointer, bytes.length)));
    core._free(pointer);
    return answer;
  };
  assert.deepEqual(loaded, load(Buffer.from(saved.bytes, 'latin1')).cells);
  assert.deepEqual(problems, []);
  await context.close();
});

test('English for an English browser, the switch, and the choice remembered', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { locale: 'en-US' });
  await page.getByRole('heading', { name: 'pn junction vs. temperature' }).waitFor();
  await AllInView(page, [
    ['button', 'Calculate'], ['button', 'Save to file'], ['button', 'Open results file'], ['button', 'Clear'],
    ['button', 'Series…'], ['button', 'Model…'],
    ['tab', 'Fermi level Ef'], ['tab', 'Electrons n'], ['tab', 'Holes p'], ['tab', 'Results'],
  ]);
  assert.equal(await page.getByLabel('Nd1=', { exact: true }).inputValue(), '1e16');
  if (kCalculates) {
    await Calculate(page);
    await DismissAll(page);
  }
  await page.screenshot({ path: join(shots, 'en-1366x768-holes.png') });
  await page.getByLabel('ΔEd1=Ec-Ed1=', { exact: true }).fill('1,5');
  await page.getByRole('button', { name: 'Calculate' }).click();
  await page.waitForSelector('dialog[open]');
  assert.equal((await Dismiss(page)).text, "'1,5' is not a valid number.");
  await page.locator('#workspace-file').setInputFiles({ name: 'cut.json', mimeType: 'application/json', buffer: Buffer.from('{"format": ') });
  await page.waitForSelector('dialog[open]');
  assert.equal((await Dismiss(page)).text, "The workspace file 'cut.json' ends early (it is cut off after 11 bytes)");
  await page.getByRole('tab', { name: 'Results' }).click();
  await page.getByRole('table', { name: 'Results' }).waitFor();
  await page.getByRole('button', { name: '日本語' }).click();
  await page.getByRole('heading', { name: 'pn接合半導体の温度依存性' }).waitFor();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.getByRole('button', { name: '計算', exact: true }).waitFor();
  await page.getByRole('button', { name: 'English' }).waitFor();
  assert.deepEqual(problems, []);
  await context.close();
});

test('a touch tablet of 1024 x 768 and a 1920 x 1080 projector: every command and page in reach', async () => {
  for (const [width, height, touch, locale] of [[1024, 768, true, 'ja-JP'], [1024, 768, true, 'en-GB'], [1920, 1080, false, 'ja-JP'], [1920, 1080, false, 'en-US']]) {
    const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { width, height, touch, locale });
    const language = locale.startsWith('en') ? 'en' : 'ja';
    if (language === 'ja') await AllInView(page, kJapaneseControls);
    const calculate = page.getByRole('button', { name: language === 'ja' ? '計算' : 'Calculate', exact: true });
    if (kCalculates) {
      if (touch) await calculate.tap(); else await calculate.click();
      await page.waitForFunction(() => window.pnjCharts()[2].length === 100);
      await DismissAll(page);
    }
    const chart = await page.locator('#chart-2').boundingBox();
    assert.ok(chart.width > width * 0.85 && chart.height > height * 0.6, `chart ${chart.width} x ${chart.height}`);
    if (touch) await page.getByRole('tab', { name: language === 'ja' ? '電子密度ｎ' : 'Electrons n' }).tap();
    await page.screenshot({ path: join(shots, `${language}-${width}x${height}.png`) });
    if (width === 1920) {
      const size = await calculate.evaluate((b) => parseFloat(getComputedStyle(b).fontSize));
      assert.ok(size >= 20, `font ${size}px`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test('the built folder opened as a plain folder (file://) works too', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, pathToFileURL(join(kDist, 'index.html')).href);
  await page.getByRole('tab', { name: '計算結果' }).click();
  if (kCalculates) {
    await Calculate(page);
    await DismissAll(page);
    assert.equal((await TableCells(page))[100][0], '1000');
  } else {
    await page.locator('#file').setInputFiles({ name: 'r.txt', mimeType: 'text/plain', buffer: Buffer.from(Array.from({ length: 100 }, (_, i) => `${10 * (i + 1)} 1.2 3e+16 0\r\n`).join('')) });
    await page.waitForFunction(() => document.querySelector('#table').rows[100].cells[0].textContent === '1000');
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test('once loaded over http, the page opens and works offline', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { serviceWorkers: 'allow' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  if (kCalculates) {
    await Calculate(page);
    await DismissAll(page);
    await page.getByRole('tab', { name: '計算結果' }).click();
    assert.equal((await TableCells(page))[100][0], '1000');
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test('load shows a results file the command line wrote, each value in the table\'s number form', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const file = join(kDist, '..', 'sweep-results.txt');
  execFileSync(process.env.PNJ_SWEEP, ['--ed', '40', '--nd', '2e15', '--output', file]);
  const bytes = readFileSync(file);
  await page.getByRole('tab', { name: '計算結果' }).click();
  await page.locator('#file').setInputFiles(file);
  await page.waitForFunction(() => document.querySelector('#table').rows[1].cells[0].textContent === '10');
  const core = await createCore();
  const pointer = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, pointer);
  const expected = JSON.parse(core.UTF8ToString(core._pnj_load(pointer, bytes.length))).cells;
  assert.deepEqual(await TableCells(page), expected);
  assert.equal(expected[1][1], bytes.toString('latin1').split(' ')[1]);
  assert.deepEqual(problems, []);
  await context.close();
});
