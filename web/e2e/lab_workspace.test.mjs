// The lab's data belong to the workspace: the Hall plate imported in the page travels in the workspace
// file the desktop reads, and a workspace written as the desktop writes it brings its data into the page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { kDist, kSweep, OpenPage, SharedBrowser } from './browser.mjs';
import { ImportLabFile } from './lab_helpers.mjs';

const shared = SharedBrowser();

test('the plate imported in the page is saved in the workspace, read by the desktop, and opened again', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  await ImportLabFile(page);
  assert.equal(await page.getByRole('tab', { name: '輸送特性' }).getAttribute('aria-selected'), 'true');
  assert.equal(await page.locator('#lab-transport-caption').textContent(), 'ge_plate_hall_mv.txt: ρ 0 点、R_H 57 点');
  const imported = await page.evaluate(() => window.pnjLab().transport);
  await page.getByRole('tab', { name: '正孔密度ｐ' }).click();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    (async () => {
      await page.locator('#chart-2').click({ button: 'right', position: { x: 200, y: 200 } });
      await page.getByRole('menu').getByRole('menuitem', { name: 'ワークスペースを保存…' }).click();
    })(),
  ]);
  const bytes = readFileSync(await download.path());
  const saved = JSON.parse(bytes.toString('utf8'));
  assert.equal(saved.transport.hall, 'voltage');
  assert.equal(saved.transport.unit, 'degC');
  assert.deepEqual(saved.transport.geometry, { thickness_m: 1e-3, width_m: 10e-3, length_m: 20e-3, current_A: 30e-3, field_T: 0.25 });
  assert.equal(saved.transport.points.length, 57);
  // The desktop's reader takes the file whole (bad data would refuse it).
  const file = join(kDist, '..', 'lab-workspace.json');
  writeFileSync(file, bytes);
  execFileSync(kSweep, ['--workspace', file], { stdio: 'ignore' });

  const fresh = await OpenPage(shared.browser, shared.server.url);
  await fresh.page.locator('#workspace-file').setInputFiles(file);
  await fresh.page.waitForFunction(() => window.pnjLab().transport !== null);
  assert.deepEqual(await fresh.page.evaluate(() => window.pnjLab().transport), imported);
  assert.deepEqual([...problems, ...fresh.problems], []);
});

test('a workspace with densities and transport data, as the desktop writes them, opens in the page', async () => {
  // The desktop's own workspace of four calculations, with the two members its lab adds.
  const document = {
    ...JSON.parse(readFileSync(join(process.env.PNJ_GOLDEN_DIR, '..', 'workspaces', 'mixed.json'), 'utf8')),
    measured: {
      file: 'hall.csv', column: 'rh', carrier: 'electrons', hall_factor: 1,
      points: [100, 200, 300].map((t, k) => ({ line: k + 2, T_K: t, 'density_cm-3': 1e15 * (k + 1), 'uncertainty_cm-3': 0 })),
    },
    transport: {
      file: 'plate.txt', resistive: 'rho', hall: 'rh', unit: 'K',
      points: [280, 290, 300].map((t, k) => ({ line: k + 2, T_K: t, rho_ohm_cm: 2.5 + k, rho_uncertainty_ohm_cm: 0, RH_cm3_C: 6000 - k, RH_uncertainty_cm3_C: 0 })),
    },
  };
  const file = join(kDist, '..', 'desktop-lab-workspace.json');
  writeFileSync(file, JSON.stringify(document));
  execFileSync(kSweep, ['--workspace', file], { stdio: 'ignore' });
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  await page.locator('#workspace-file').setInputFiles(file);
  await page.waitForFunction(() => window.pnjLab().transport !== null);
  assert.equal(await page.locator('#lab-measured-caption').textContent(), 'hall.csv: 3 点');
  assert.equal(await page.locator('#lab-transport-caption').textContent(), 'plate.txt: ρ 3 点、R_H 3 点');
  assert.deepEqual((await page.evaluate(() => window.pnjLab().measured.points)).map((p) => p[2]), [1e15, 2e15, 3e15]);
  assert.deepEqual(problems, []);
});
