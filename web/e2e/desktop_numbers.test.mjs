// The page against the desktop's command line, for inputs no other test has seen: the table's cell
// texts, the saved results file and a loaded one must equal pnjunction-sweep's, byte for byte.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { CloseMessages, kSweep, OpenPage, SharedBrowser, TableCells, TypeInputs } from './browser.mjs';

// A fixed seed, so that a failure comes back; the inputs span the depths and densities students type.
function Random(seed) {
  return () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
}
const random = Random(4021);
const pick = (list) => list[Math.floor(random() * list.length)];
function Inputs() {
  const depth = () => (random() * 200).toFixed(pick([0, 1, 3]));
  const density = () => `${(1 + random() * 9).toFixed(pick([0, 2]))}e${10 + Math.floor(random() * 9)}`;
  return [depth(), density(), depth(), density()];
}

function SweepTable(texts) {
  const [ed, nd, ea, na] = texts;
  return execFileSync(kSweep, ['--ed', ed, '--nd', nd, '--ea', ea, '--na', na], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
    .trimEnd().split('\n').map((line) => line.split('\t'));
}

const shared = SharedBrowser();
const folder = mkdtempSync(join(tmpdir(), 'pnj-web-'));

test('the table, the saved file, the CSV and a loaded file of 12 calculations equal the command line\'s', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  for (let i = 0; i < 12; ++i) {
    const texts = i === 0 ? ['39', '1e16', '45', '1e11'] : Inputs();
    await TypeInputs(page, texts);
    const points = await page.evaluate(() => document.body.dataset.points);
    await page.getByRole('button', { name: '計算', exact: true }).click();
    await page.waitForFunction((p) => document.body.dataset.points !== p, points);
    await CloseMessages(page);
    assert.deepEqual(await TableCells(page), SweepTable(texts), texts.join(' '));
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'ファイルの保存' }).click()]);
    const target = join(folder, `sweep-${i}.txt`);
    const [ed, nd, ea, na] = texts;
    execFileSync(kSweep, ['--ed', ed, '--nd', nd, '--ea', ea, '--na', na, '--output', target], { stdio: 'ignore' });
    assert.equal(readFileSync(await download.path(), 'latin1'), readFileSync(target, 'latin1'), texts.join(' '));
    if (i % 4 === 2) {
      // The CSV of the calculation shown: every number the shortest text of the desktop's double.
      await page.getByRole('tab', { name: '計算結果' }).click();
      await page.locator('#table').click({ button: 'right' });
      const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('menuitem', { name: 'CSV として保存…' }).click()]);
      const desktop = execFileSync(kSweep, ['--ed', ed, '--nd', nd, '--ea', ea, '--na', na, '--format', 'csv', '--csv-caption'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      assert.equal(readFileSync(await csv.path(), 'utf8'), desktop, texts.join(' '));
    }
    if (i % 4 === 1) {
      // The command line's file, loaded: the table the desktop's load shows.
      await page.getByRole('button', { name: 'クリア' }).click();
      await page.waitForFunction(() => document.querySelector('#table').rows[1].cells[0].textContent === ' ');
      await page.locator('#file').setInputFiles(target);
      await page.waitForFunction(() => document.querySelector('#table').rows[1].cells[0].textContent === '10');
      const shown = execFileSync(kSweep, ['--show', target], { encoding: 'utf8' }).trimEnd().split('\n').map((l) => l.split('\t'));
      assert.deepEqual(await TableCells(page), shown);
    }
  }
  // A preset model: the command line names it on a "# " line above the same table.
  await page.getByRole('button', { name: 'モデル…' }).click();
  await page.getByRole('dialog', { name: 'モデル' }).getByLabel('材料').selectOption({ label: 'Si' });
  await page.getByRole('dialog', { name: 'モデル' }).getByLabel('統計').selectOption({ label: 'フェルミ・ディラック' });
  await page.getByRole('dialog', { name: 'モデル' }).getByRole('button', { name: 'OK' }).click();
  await page.getByRole('dialog', { name: 'モデル' }).waitFor({ state: 'hidden' });
  const texts = ['45', '3e18', '45', '1e15'];
  await TypeInputs(page, texts);
  const points = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  await CloseMessages(page);
  const desktop = execFileSync(kSweep, ['--material', 'si', '--statistics', 'fermi-dirac', '--ed', texts[0], '--nd', texts[1], '--ea', texts[2], '--na', texts[3]], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
    .trimEnd().split('\n').filter((line) => !line.startsWith('# ')).map((line) => line.split('\t'));
  assert.deepEqual(await TableCells(page), desktop);
  assert.deepEqual(problems, []);
  await context.close();
});

// Inputs no run has met before: a new seed each run, told in the output and in every failure
// (PNJ_WEB_SEED=n runs that one again; PNJ_WEB_FRESH=n makes n calculations); wider than the students'
// range, with the presets' models too.
test('a fresh seed: the table and the saved file of each calculation equal the command line\'s', async (t) => {
  const seed = Number(process.env.PNJ_WEB_SEED ?? Date.now() % 2147483647);
  const count = Number(process.env.PNJ_WEB_FRESH ?? 10);
  t.diagnostic(`seed ${seed}`);
  const fresh = Random(seed);
  const choose = (list) => list[Math.floor(fresh() * list.length)];
  const depth = () => (fresh() * 400).toFixed(choose([0, 1, 2, 4]));
  const density = () => `${(1 + fresh() * 9).toFixed(choose([0, 1, 3]))}e${8 + Math.floor(fresh() * 13)}`;
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const dialog = page.getByRole('dialog', { name: 'モデル' });
  for (let i = 0; i < count; ++i) {
    const texts = [depth(), density(), depth(), density()];
    const material = i % 10 < 6 ? 'default' : choose(['si', 'ge', 'gaas']);
    const statistics = choose(['boltzmann', 'fermi-dirac']);
    await page.getByRole('button', { name: 'モデル…' }).click();
    await dialog.getByLabel('材料').selectOption(material);
    await dialog.getByLabel('統計').selectOption(statistics);
    await dialog.getByRole('button', { name: 'OK' }).click();
    await dialog.waitFor({ state: 'hidden' });
    // The material's depths are not wanted: the inputs are typed after the dialog.
    await TypeInputs(page, texts);
    const points = await page.evaluate(() => document.body.dataset.points);
    await page.getByRole('button', { name: '計算', exact: true }).click();
    await page.waitForFunction((p) => document.body.dataset.points !== p, points);
    await CloseMessages(page);
    const [ed, nd, ea, na] = texts;
    const args = ['--ed', ed, '--nd', nd, '--ea', ea, '--na', na, '--material', material, '--statistics', statistics];
    const what = `seed ${seed}: ${args.join(' ')}`;
    const desktop = execFileSync(kSweep, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
      .trimEnd().split('\n').filter((line) => !line.startsWith('# ')).map((line) => line.split('\t'));
    assert.deepEqual(await TableCells(page), desktop, what);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'ファイルの保存' }).click()]);
    const target = join(folder, `fresh-${i}.txt`);
    execFileSync(kSweep, [...args, '--output', target], { stdio: 'ignore' });
    assert.equal(readFileSync(await download.path(), 'latin1'), readFileSync(target, 'latin1'), what);
  }
  assert.deepEqual(problems, []);
  await context.close();
});
