// Pictures of the built page to look at: a laptop (1366 × 768), a projector (1920 × 1080, its larger
// text) and a touch tablet (1024 × 768), in both languages, with two calculations and a preview made;
// every page, the model dialog and a chart in its own window. Not a test: it writes PNG files.
//   PNJ_WEB_DIST=build/web/dist node web/bench/page_screenshots.mjs [folder]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { CloseMessages, kDist, Launch, OpenPage, Serve, TypeInputs } from '../e2e/browser.mjs';

const folder = process.argv[2] ?? join(kDist, '..', 'screenshots', 'sizes');
mkdirSync(folder, { recursive: true });
const sizes = [
  { name: '1366x768', width: 1366, height: 768 },
  { name: '1920x1080', width: 1920, height: 1080 },
  { name: '1024x768-touch', width: 1024, height: 768, touch: true },
];
const server = await Serve();
const browser = await Launch();
for (const size of sizes) {
  for (const language of ['ja', 'en']) {
    const { page, context, problems } = await OpenPage(browser, server.url, { ...size, locale: language === 'ja' ? 'ja-JP' : 'en-US' });
    const shot = (what) => page.screenshot({ path: join(folder, `${language}-${size.name}-${what}.png`) });
    const calculate = language === 'ja' ? '計算' : 'Calculate';
    for (const texts of [['39', '1e16', '45', '1e11'], ['39', '1e15', '45', '1e13']]) {
      await TypeInputs(page, texts);
      const points = await page.evaluate(() => document.body.dataset.points);
      await page.getByRole('button', { name: calculate, exact: true }).click();
      await page.waitForFunction((p) => document.body.dataset.points !== p, points);
      await CloseMessages(page);
    }
    await page.getByLabel('Nd1=', { exact: true }).fill('3e17');
    await page.waitForTimeout(500);
    const tabs = page.getByRole('tab');
    for (let i = 0; i < (await tabs.count()); ++i) {
      await tabs.nth(i).click();
      await page.waitForTimeout(150);
      const chart = page.locator('section.page:not([hidden]) .chart');
      if ((await chart.count()) > 0) {
        const box = await chart.boundingBox();
        await page.mouse.move(box.x + box.width * 0.3, box.y + box.height * 0.45);
        await page.waitForTimeout(200);
      }
      await shot(`page-${i}`);
    }
    await page.getByRole('button', { name: language === 'ja' ? 'モデル…' : 'Model…' }).click();
    await page.waitForTimeout(200);
    await shot('model');
    await page.keyboard.press('Escape');
    await tabs.nth(4).click();
    await page.locator('#band-chart').click({ button: 'right', position: { x: 300, y: 200 } });
    await page.waitForTimeout(100);
    await shot('band-menu');
    await page.getByRole('menuitem', { name: language === 'ja' ? '別ウィンドウで表示' : 'Show in a separate window' }).click();
    await page.waitForTimeout(300);
    await shot('detached');
    if (problems.length > 0) console.log(`${language} ${size.name}: ${problems.join(' | ')}`);
    await context.close();
  }
}
await browser.close();
await server.close();
console.log(`written to ${folder}`);
