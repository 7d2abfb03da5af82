// What the lab's browser tests share: the real lab file of a p-type germanium plate, opened through
// "測定データを開く…" with the plate's geometry.
import { join } from 'node:path';

export const kLabFile = join(process.env.PNJ_GOLDEN_DIR, '..', 'transport', 'ge_plate_hall_mv.txt');
export const kPlate = { 'd [m]': '1e-3', 'w [m]': '10e-3', 'l [m]': '20e-3', 'I [A]': '30e-3', 'B [T]': '0.25' };

// The lab file through "測定データを開く…", read as the dialog guesses it with the plate's geometry.
export async function ImportLabFile(page) {
  await page.getByRole('tab', { name: '測定とフィット' }).click();
  await page.getByLabel('測定データを開く…').setInputFiles(kLabFile);
  const dialog = page.getByRole('dialog', { name: '測定データの列' });
  await dialog.waitFor();
  for (const [label, text] of Object.entries(kPlate)) await dialog.getByLabel(label, { exact: true }).fill(text);
  await dialog.getByRole('button', { name: 'OK' }).click();
  await dialog.waitFor({ state: 'hidden' });
}

