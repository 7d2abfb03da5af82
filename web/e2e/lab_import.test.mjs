// "測定データを開く…" in Debian's Chromium: the files of the desktop reader's table, each read right through
// the column dialog or refused there with the line and column named in the desktop's own message.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { OpenPage, SharedBrowser } from './browser.mjs';

const shared = SharedBrowser();

const folder = mkdtempSync(join(tmpdir(), 'pnj-lab-'));

// UTF-16 little-endian with its mark, as a spreadsheet's "Unicode text".
function Utf16Le(text) {
  return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
}

// Opens the file through the file input named as on the desktop; the dialog open, its preview made.
export async function OpenFile(page, name, bytes) {
  const path = join(folder, name);
  writeFileSync(path, bytes);
  await page.getByRole('tab', { name: /^(測定とフィット|Measurement and fit)$/ }).click();
  await page.evaluate(() => delete document.querySelector('#lab-import')?.dataset.previewed);
  await page.getByLabel(/^(測定データを開く…|Open measured data…)$/).setInputFiles(path);
  const dialog = page.getByRole('dialog', { name: /^(測定データの列|Columns of the measured data)$/ });
  await dialog.waitFor();
  await page.waitForSelector('#lab-import[data-previewed="true"]');
  return dialog;
}

// The geometry of the Hall plate the desktop's table reads its voltages with: d, w, l, I, B.
const kPlate = { 'd [m]': '1e-3', 'w [m]': '10e-3', 'l [m]': '20e-3', 'I [A]': '30e-3', 'B [T]': '0.25' };

// R_H = U_H d/(I B): 1 mV on this plate is 1e-3 V * 1e-3 m / (0.03 A * 0.25 T) = 1.333e-4 m^3/C, in cm^3/C.
const kPerMillivolt = ((1e-3 * 1e-3) / (30e-3 * 0.25)) * 1e6;

function AssertNear(actual, expected, what) {
  assert.ok(Math.abs(actual - expected) <= 1e-12 * Math.abs(expected), `${what}: ${actual} against ${expected}`);
}

// Each case: the file, what the dialog is set to beyond its guess, and what the page then shows (the
// data's caption) or the dialog says (the desktop's message).
const kCases = [
  { name: 'semicolons.csv', bytes: 'T [K];ρ [Ω m];R_H [m^3/C]\n300;0,025;-1,5e-3\n310;0,024;-1,4e-3\n320;0,023;-1,3e-3\n', transport: true,
    reading: '3 点を読みます; 単位: T K (ファイル), rho Ω m (ファイル), R_H m³/C (ファイル); 小数点はコンマ', caption: 'semicolons.csv: ρ 3 点、R_H 3 点', first: [300, 2.5, -1500] },
  { name: 'lab.txt', bytes: 'Temperatur\tHallspannung\nTp/°C\tUH/mV\n26.0\t54.45\n27.5\t54.4\n30\t54.0\n', transport: true, plate: true,
    caption: 'lab.txt: ρ 0 点、R_H 3 点', first: [299.15, null, 54.45 * kPerMillivolt] },
  { name: 'bom.txt', bytes: Buffer.from('\ufeffTp/°C  UH/mV\n26.0  54.45\n27.5  54.4\n30  54.0\n'), transport: true, plate: true,
    caption: 'bom.txt: ρ 0 点、R_H 3 点', first: [299.15, null, 54.45 * kPerMillivolt] },
  { name: 'unicode.txt', bytes: Utf16Le('T/K\tU_H (µV)\r\n300\t120\r\n310\t110\r\n320\t100\r\n'), transport: true, plate: true,
    caption: 'unicode.txt: ρ 0 点、R_H 3 点', first: [300, null, 120e-3 * kPerMillivolt] },
  { name: 'instrument.txt', bytes: `${Array.from({ length: 18 }, (_, k) => `Instrument setting ${k + 1}: 30 mA, 0.25 T\n`).join('')}Operator: A. Student\n\nSample Ge-3 run 2\nT\trho\tR_H\n300\t2.5\t6000\n310\t2.4\t5000\n320\t2.3\t4000\n`,
    transport: true, choose: { 'ρ の列': '2: rho', 'R_H の列': '3: R_H' }, caption: 'instrument.txt: ρ 3 点、R_H 3 点', first: [300, 2.5, 6000] },
  { name: 'quoted.csv', bytes: '"T, K","rho, Ohm cm","R_H, cm^3/C"\n300,2.5,6000\n310,2.4,5000\n320,2.3,4000\n', transport: true,
    choose: { 'ρ の列': '2: rho, Ohm cm', 'R_H の列': '3: R_H, cm^3/C' }, caption: 'quoted.csv: ρ 3 点、R_H 3 点', first: [300, 2.5, 6000] },
  { name: 'blanks.csv', bytes: 'T,rho,R_H\n300,2.5,6000\n310,,5000\n,2.35,4500\n320,2.3,\n330,2.2,4000\n', transport: true,
    choose: { 'ρ の列': '2: rho', 'R_H の列': '3: R_H' }, rowReading: '3 行: rho が空欄のため、この点を除きました, T = 310 K, R_H = 5000 cm³/C', caption: 'blanks.csv: ρ 3 点、R_H 3 点', first: [300, 2.5, 6000] },
  { name: 'densities.csv', bytes: 'T [°C];n [m^-3];u(n) [m^-3]\n-173,15;1,0e21;1e19\n-73,15;2e21;2e19\n26,85;3e21;3e19\n', transport: false,
    caption: 'densities.csv: 3 点', first: [100, 1e15, 1e13] },
  { name: 'typo.txt', bytes: 'Tp/°C\tUH/mV\n26.0\t54.45\n27.5\t54,4.1\n30\t54.0\n', transport: true, plate: true,
    refusal: '3 行 2 列: 「54,4.1」は数値ではありません' },
  { name: 'first-row.csv', bytes: 'T;R_H\n300;6O00\n310;5000\n320;4000\n', transport: true, choose: { 'ρ の列': 'なし', 'R_H の列': '2', 'R_H の量': 'ホール係数 R_H [cm^3/C]' },
    refusal: '2 行 2 列: 「6O00」は数値ではありません' },
  { name: 'frozen.csv', bytes: 'T [°C],rho\n20,1\n-300,1\n30,1\n', transport: true, choose: { 'ρ の列': '2: rho' },
    refusal: '3 行 1 列: 温度 -300 °C は絶対零度以下です' },
  { name: 'few.txt', bytes: 'T\tR_H\n300\t6000\n310\t\n320\t4000\n', transport: true, choose: { 'ρ の列': 'なし', 'R_H の列': '2: R_H', 'R_H の量': 'ホール係数 R_H [cm^3/C]' },
    refusal: '測定点が 3 点未満です (2 点)' },
];

test('the files of the reader\'s table: each read right, or refused naming its line and column', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  for (const c of kCases) {
    const dialog = await OpenFile(page, c.name, c.bytes);
    const box = dialog.getByRole('checkbox', { name: '輸送データ (ρ, R_H) として読む' });
    if ((await box.isChecked()) !== c.transport) await box.setChecked(c.transport);
    for (const [label, option] of Object.entries(c.choose ?? {})) await dialog.getByLabel(label, { exact: true }).selectOption({ label: option });
    if (c.plate) for (const [label, text] of Object.entries(kPlate)) await dialog.getByLabel(label, { exact: true }).fill(text);
    await page.waitForSelector('#lab-import[data-pending="0"]');
    if (c.reading) assert.equal(await dialog.locator('p.reading').textContent(), c.reading, c.name);
    if (c.rowReading) assert.ok((await dialog.locator('td.reading').allTextContents()).includes(c.rowReading), `${c.name}: ${await dialog.locator('td.reading').allTextContents()}`);
    await dialog.getByRole('button', { name: 'OK' }).click();
    if (c.refusal) {
      await page.waitForFunction(() => document.querySelector('#lab-import .hint')?.textContent !== '');
      assert.equal(await dialog.getByRole('alert').textContent(), c.refusal, c.name);
      assert.ok(await dialog.isVisible(), `${c.name}: the dialog stays open`);
      await dialog.getByRole('button', { name: 'キャンセル' }).click();
      continue;
    }
    await dialog.waitFor({ state: 'hidden' });
    const caption = page.locator(c.transport ? '#lab-transport-caption' : '#lab-measured-caption');
    assert.equal(await caption.textContent(), c.caption, c.name);
    // The first point in the program's units: T in K, ρ in Ω cm and R_H in cm³/C, or n and its σ in cm⁻³.
    const lab = await page.evaluate(() => window.pnjLab());
    if (c.transport) {
      const [t, rho, rh] = c.first;
      const point = lab.transport.points[0];
      AssertNear(point.T, t, `${c.name} T`);
      assert.equal(point.rho === undefined, rho === null, c.name);
      if (rho !== null) AssertNear(point.rho[0], rho, `${c.name} ρ`);
      AssertNear(point.rh[0], rh, `${c.name} R_H`);
    } else {
      lab.measured.points[0].slice(1).forEach((value, k) => AssertNear(value, c.first[k], `${c.name} ${k}`));
    }
  }
  assert.deepEqual(problems, []);
});

test('a file dropped on the page opens in the column dialog as one picked', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  const dataTransfer = await page.evaluateHandle(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['T,n\n100,1e15\n200,2e15\n300,3e15\n'], 'dropped.csv', { type: 'text/csv' }));
    return transfer;
  });
  await page.dispatchEvent('body', 'drop', { dataTransfer });
  const dialog = page.getByRole('dialog', { name: '測定データの列' });
  await dialog.waitFor();
  await page.waitForSelector('#lab-import[data-pending="0"]');
  assert.equal(await dialog.locator('p.reading').textContent(), '3 点を読みます; 単位: T K (指定), n cm⁻³ (指定)');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
  assert.equal(await page.getByRole('tab', { name: '測定とフィット' }).getAttribute('aria-selected'), 'true');
  assert.equal(await page.locator('#lab-measured-caption').textContent(), 'dropped.csv: 3 点');
  assert.deepEqual(problems, []);
});

test('in English: the dialog and the reader\'s message in the desktop\'s English', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url, { locale: 'en-US' });
  const dialog = await OpenFile(page, 'typo-en.txt', 'Tp/°C\tUH/mV\n26.0\t54.45\n27.5\t54,4.1\n30\t54.0\n');
  for (const [label, text] of Object.entries(kPlate)) await dialog.getByLabel(label, { exact: true }).fill(text);
  assert.ok(await dialog.getByRole('checkbox', { name: 'Read as transport data (ρ, R_H)' }).isChecked());
  await page.waitForSelector('#lab-import[data-pending="0"]');
  assert.equal(await dialog.locator('p.reading').textContent(), 'line 3, column 2: "54,4.1" is not a number');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.querySelector('#lab-import .hint')?.textContent !== '');
  assert.equal(await dialog.getByRole('alert').textContent(), 'line 3, column 2: "54,4.1" is not a number');
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  assert.deepEqual(problems, []);
});

test('the next file opens with the last import\'s sample, and all its settings when laid out alike', async () => {
  const { page, problems } = await OpenPage(shared.browser, shared.server.url);
  const lab = 'Temperatur\tHallspannung\nTp/°C\tUH/mV\n26.0\t54.45\n27.5\t54.4\n30\t54.0\n';
  let dialog = await OpenFile(page, 'first.txt', lab);
  for (const [label, text] of Object.entries(kPlate)) await dialog.getByLabel(label, { exact: true }).fill(text);
  await dialog.getByLabel('R_H の単位', { exact: true }).selectOption({ label: 'µV' });
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
  dialog = await OpenFile(page, 'second.txt', lab);
  assert.equal(await dialog.getByLabel('d [m]', { exact: true }).inputValue(), '1e-3');
  assert.equal(await dialog.getByLabel('R_H の単位', { exact: true }).locator('option:checked').textContent(), 'µV');
  await dialog.getByRole('button', { name: 'キャンセル' }).click();
  // Another layout keeps the sample but takes the reader's guess.
  dialog = await OpenFile(page, 'third.txt', 'T/K\tU_H (mV)\n300\t120\n310\t110\n320\t100\n');
  assert.equal(await dialog.getByLabel('B [T]', { exact: true }).inputValue(), '0.25');
  assert.equal(await dialog.getByLabel('R_H の単位', { exact: true }).locator('option:checked').textContent(), 'mV');
  await dialog.getByRole('button', { name: 'キャンセル' }).click();
  assert.deepEqual(problems, []);
});
