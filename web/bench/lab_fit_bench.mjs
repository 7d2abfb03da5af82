// How long the page's fits take in Debian's Chromium, from the click on "フィット" to the texts and curves
// drawn: a three-parameter density fit of 60 points (ΔEd1, Nd1, Na1 of measured R_H), and the germanium
// plate's transport fit (Na1, r_H, μn(300K) over its 57 points). The target of the first is 500 ms.
//   PNJ_WEB_DIST=build/web/dist PNJ_SWEEP=build/cli/pnjunction-sweep PNJ_GOLDEN_DIR=tests/cli/golden \
//     node web/bench/lab_fit_bench.mjs
import { Launch, OpenPage, Serve, TypeInputs } from '../e2e/browser.mjs';
import { ImportLabFile } from '../e2e/lab_helpers.mjs';
import { HallFile } from '../tests/hall_file.mjs';

const kRuns = 7;

async function Times(page, panel, ready) {
  const times = [];
  for (let k = 0; k < kRuns; ++k) {
    await page.evaluate(() => delete document.body.dataset.fitMs);
    await page.getByRole('tabpanel', { name: panel }).getByRole('button', { name: 'フィット' }).click();
    await page.waitForFunction(ready);
    times.push(Number(await page.evaluate(() => document.body.dataset.fitMs)));
  }
  times.sort((a, b) => a - b);
  return `median ${times[kRuns >> 1]} ms, least ${times[0]} ms, most ${times[kRuns - 1]} ms over ${kRuns} runs`;
}

const server = await Serve();
const browser = await Launch();
const { page } = await OpenPage(browser, server.url);
await TypeInputs(page, ['40', '5e15', '45', '1e15']);
await page.getByRole('tab', { name: '測定とフィット' }).click();
await page.getByLabel('測定データを開く…').setInputFiles(HallFile(process.env.PNJ_SWEEP, 20, 610));
const dialog = page.getByRole('dialog', { name: '測定データの列' });
await page.waitForSelector('#lab-import[data-pending="0"]');
await dialog.getByRole('button', { name: 'OK' }).click();
await dialog.waitFor({ state: 'hidden' });
console.log(`density fit, 3 free, 60 points: ${await Times(page, '測定とフィット', () => document.body.dataset.fitMs)}`);

await TypeInputs(page, ['39', '0', '45', '1e15']);
await ImportLabFile(page);
await page.getByRole('combobox', { name: '材料' }).selectOption('ge');
const transport = page.getByRole('tabpanel', { name: '輸送特性' });
for (const [name, ticked] of Object.entries({ 'Na1': true, 'r_H': true, 'μn(300K)': true, 'Eg(T→0)': false, 'μp(300K)': false }))
  await transport.getByRole('checkbox', { name, exact: true }).setChecked(ticked);
console.log(`transport fit, 3 free, 57 points: ${await Times(page, '輸送特性', () => document.body.dataset.fitMs)}`);
await browser.close();
await server.close();
