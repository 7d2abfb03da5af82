// How fast the built page is in Debian's Chromium: the first load to a page ready to calculate, the
// default calculation from the click to the drawn table, a family of 100 with the longest the page's
// main thread went without a frame meanwhile, and the files a visit transfers, gzipped as a server sends
// them (the report's apart).
// A benchmark, not a test: it prints the figures and the targets beside them.
//   PNJ_WEB_DIST=build/web/dist node web/bench/page_speed.mjs [runs]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { CloseMessages, kDist, Launch, OpenPage, Serve } from '../e2e/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

function Files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? Files(path) : [path];
  });
}

const server = await Serve();
const browser = await Launch();
const loads = [];
const clicks = [];
const families = [];
const stalls = [];
for (let run = 0; run < runs; ++run) {
  const started = performance.now();
  const { page, context, problems } = await OpenPage(browser, server.url);
  loads.push(performance.now() - started);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => document.body.dataset.calculationMs);
  clicks.push(Number(await page.evaluate(() => document.body.dataset.calculationMs)));
  await CloseMessages(page);
  // The family: Nd1 over 100 values; the page counts the frames it misses meanwhile.
  await page.getByRole('button', { name: '系列計算…' }).click();
  const dialog = page.getByRole('dialog', { name: '系列計算' });
  await dialog.getByLabel('値の並び').fill(Array.from({ length: 100 }, (_, i) => `${i + 1}e14`).join(','));
  await page.evaluate(() => {
    const watch = { last: performance.now(), longest: 0, on: true };
    const frame = () => {
      const now = performance.now();
      watch.longest = Math.max(watch.longest, now - watch.last);
      watch.last = now;
      if (watch.on) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    window.pnjWatch = watch;
  });
  const familyStarted = performance.now();
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.body.dataset.points === '10100 10100 10100', undefined, { timeout: 60_000 });
  await page.waitForFunction(() => document.querySelector('#chart-2').dataset.legend?.split('\n').length >= 100).catch(async () => console.log(await page.evaluate(() => document.querySelector('#chart-2').dataset.legend)));
  families.push(performance.now() - familyStarted);
  stalls.push(await page.evaluate(() => ((window.pnjWatch.on = false), window.pnjWatch.longest)));
  if (problems.length > 0) console.log(`problems: ${problems.join(' | ')}`);
  await context.close();
}
await browser.close();
await server.close();

// The report's script and font are fetched only when a report is made, never by a visit.
const kOnDemand = new Set(['report.js', 'report-font.js']);
let raw = 0;
let gzipped = 0;
let onDemand = 0;
for (const file of Files(kDist)) {
  const bytes = readFileSync(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  const name = relative(kDist, file);
  if (kOnDemand.has(name)) onDemand += packed;
  else {
    raw += bytes.length;
    gzipped += packed;
  }
  console.log(`  ${name}: ${(bytes.length / 1024).toFixed(0)} KiB, gzipped ${(packed / 1024).toFixed(0)} KiB`);
}
const ms = (values) => `median ${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(', ')})`;
console.log(`first load to ready:           ${ms(loads)}  [target < 1500 ms]`);
console.log(`default calculation, click to drawn table: ${ms(clicks)}  [target < 100 ms]`);
console.log(`family of 100, OK to all drawn: ${ms(families)}  [target < 3000 ms]`);
console.log(`longest frame gap meanwhile:   ${ms(stalls)}`);
console.log(`everything a visit transfers: ${(raw / 1024).toFixed(0)} KiB, gzipped ${(gzipped / 1024).toFixed(0)} KiB  [target < 1536 KiB]`);
console.log(`and once a report is made:   gzipped ${(onDemand / 1024).toFixed(0)} KiB more`);
