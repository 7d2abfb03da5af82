// What every browser test shares: Debian's Chromium driven by playwright-core, the built page served
// from 127.0.0.1, and a record of console errors and of requests to any other origin.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const kDist = process.env.PNJ_WEB_DIST;
export const kSweep = process.env.PNJ_SWEEP;
// Whether the module calculates: not while the core lacks its software extended type (web/CMakeLists.txt).
export const kCalculates = process.env.PNJ_WEB_CALCULATES !== '0';
export const kWaitsForSoftExtended = !kCalculates && 'waits for the software extended type: the module calculates nothing without it';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.txt': 'text/plain' };

export async function Serve(folder = kDist) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
    let file = join(folder, path);
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': kTypes[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

export async function Launch() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--font-render-hinting=none'],
  });
}

// One served page and one Chromium for a test file: started before its first test, closed after its last.
export function SharedBrowser() {
  const shared = { server: undefined, browser: undefined };
  before(async () => {
    shared.server = await Serve();
    shared.browser = await Launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A page at the given size and language, watched for console errors and requests elsewhere.
export async function OpenPage(browser, url, { width = 1366, height = 768, locale = 'ja-JP', touch = false, storage, serviceWorkers = 'block' } = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    locale,
    hasTouch: touch,
    isMobile: false,
    acceptDownloads: true,
    serviceWorkers,
    storageState: storage,
  });
  const page = await context.newPage();
  const problems = [];
  const origin = url.startsWith('file:') ? null : new URL(url).origin;
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  context.on('request', (request) => {
    const target = request.url();
    if (/^(data|blob):/.test(target)) return;
    if (origin === null ? !target.startsWith('file:') : new URL(target).origin !== origin) problems.push(`request: ${target}`);
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, context, problems };
}

// The table's cell texts, exactly as shown, header row first.
export async function TableCells(page) {
  return page.locator('#table').evaluate((table) =>
    [...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
  );
}

export async function TypeInputs(page, texts) {
  const labels = ['ΔEd1=Ec-Ed1=', 'Nd1=', 'ΔEa1=Ea1-Ev=', 'Na1='];
  for (let i = 0; i < 4; ++i) await page.getByLabel(labels[i], { exact: true }).fill(texts[i]);
}

// Closes every message shown or waiting, one after the other as a person would; their texts.
export async function CloseMessages(page) {
  const texts = [];
  const dialog = page.locator('dialog#message');
  for (let pending; (pending = Number(await dialog.getAttribute('data-pending'))) > 0;) {
    await page.waitForSelector('dialog#message[open]');
    texts.push(await page.locator('#message-text').textContent());
    await dialog.getByRole('button', { name: 'OK' }).click();
    await page.waitForFunction((n) => Number(document.querySelector('dialog#message').dataset.pending) < n, pending);
  }
  return texts;
}
