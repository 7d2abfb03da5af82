// The lab report made in the page: for the same workspace file, its text as poppler extracts it equals
// that of the window's report (`pnjunction --report`, offscreen), in both languages; its font is
// embedded and its charts are vector graphics.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { CloseMessages, kDist, kSweep, OpenPage, SharedBrowser, TypeInputs } from './browser.mjs';
import { HallFile } from '../tests/hall_file.mjs';
import { ImportLabFile, kLabFile } from './lab_helpers.mjs';

const kWindow = process.env.PNJ_WINDOW;
const kMixed = join(process.env.PNJ_GOLDEN_DIR, '..', 'workspaces', 'mixed.json');

const kFixedModel = {
  material: 'default', name: '固定モデル', Eg0_eV: 1.12, varshni_alpha_eV_per_K: 0, varshni_beta_K: 1,
  electron_mass_ratio: 0.33, hole_mass_ratio: 0.55, statistics: 'boltzmann', donor_degeneracy: 1, acceptor_degeneracy: 1,
};
const kSilicon = {
  material: 'si', name: 'Si', Eg0_eV: 1.17, varshni_alpha_eV_per_K: 0.000473, varshni_beta_K: 636, electron_mass_ratio: 1.076,
  hole_mass_ratio: 1.037, statistics: 'boltzmann', donor_degeneracy: 2, acceptor_degeneracy: 4, mass_temperature: 'silicon',
  donor_depth_lowering_eV_cm: 3.1e-8, acceptor_depth_lowering_eV_cm: 3.1e-8, doping_dependent_depths: 'off',
};
const Entry = (ed, nd, ea, na, model) => ({
  inputs: { donor_depth_meV: ed, 'donor_density_cm-3': nd, acceptor_depth_meV: ea, 'acceptor_density_cm-3': na },
  model,
});
const Workspace = (calculations, shown) => JSON.stringify({ format: 'pnjunction-workspace', version: 1, decimal_symbol: '.', calculations, ...(shown === undefined ? {} : { shown }) });

// A plain calculation; a family over Nd1 in silicon, its third member shown; deep donors (range errors,
// the fixed model's early stops) and dense dopants (unconverged temperatures, the degenerate range, the
// Mott densities), whose notes the report words; the desktop's own file of several models (typed,
// preset, Fermi-Dirac, a calculation that stops early).
const kCases = [
  { name: 'plain', text: Workspace([Entry('39', '1e16', '45', '1e11', kFixedModel)]) },
  { name: 'family', text: Workspace(['1e14', '1e15', '1e16', '1e17'].map((nd) => Entry('45', nd, '45', '1e12', kSilicon)), 2) },
  { name: 'deep donors', text: Workspace([Entry('5000', '1e16', '45', '1e11', kFixedModel)]) },
  { name: 'dense', text: Workspace([Entry('39', '1e22', '45', '1e21', kFixedModel)]) },
  { name: 'mixed', text: readFileSync(kMixed, 'utf8') },
];

// What the two layouts necessarily set apart, and nothing else: each page's number line ("2 / 6"); on
// the charts' pages, which the two programs draw with their own chart libraries, everything but the lines
// that start at the left margin (the heading and the charts' titles: the charts stand indented, centred);
// the table's header row repeated at the top of a page it goes on to; and every white space (line breaks
// inside a paragraph or a cell, and the spacing between words).
const kMargin = (12 * 72) / 25.4;

// A page's lines as poppler finds them, each with where it starts.
function PageLines(pdf, page) {
  const layout = execFileSync('pdftotext', ['-bbox-layout', '-f', String(page), '-l', String(page), pdf, '-'], { encoding: 'utf8' });
  const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  return [...layout.matchAll(/<line xMin="([\d.]+)"[^>]*>([\s\S]*?)<\/line>/g)].map(([, x, words]) => ({
    x: Number(x),
    text: [...words.matchAll(/<word[^>]*>([^<]*)<\/word>/g)].map((w) => unescape(w[1])).join(' '),
  }));
}

export function ReportText(pdf, { chartsHeading, resultsHeading, fitTitle }) {
  const count = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }))[1]);
  const kept = [];
  let inCharts = false;
  let fitChart = false;
  let header = null;
  const titles = [];
  for (let page = 1; page <= count; ++page) {
    const lines = execFileSync('pdftotext', ['-raw', '-f', String(page), '-l', String(page), pdf, '-'], { encoding: 'utf8' })
      .replace(/\f/g, '')
      .split('\n')
      .filter((line) => line.trim() !== '');
    if (/^\d+ \/ \d+$/.test(lines.at(-1) ?? '')) lines.pop();
    if (lines[0] === chartsHeading) inCharts = true;
    if (lines[0] === resultsHeading) {
      inCharts = false;
      header = lines[1];
    } else if (lines[0] === header || (lines[0]?.startsWith('T [K] ') && kept.includes(lines[0]))) {
      lines.shift();
    }
    if (!inCharts) {
      // The fit's chart: from its title to the data table's header row.
      for (const line of lines) {
        if (fitChart && line.startsWith('T [K] ')) fitChart = false;
        if (fitChart) continue;
        kept.push(line);
        if (line === fitTitle) fitChart = true;
      }
      continue;
    }
    for (const line of PageLines(pdf, page).filter((l) => l.x < kMargin + 6)) {
      if (line.text === chartsHeading) kept.push(line.text);
      else if (!/^\d+ \/ \d+$/.test(line.text)) titles.push(line.text);
    }
  }
  return { text: kept.join('').replace(/\s+/g, ''), titles };
}

// Where two texts part, with what stands around it in each; none when they are equal.
function FirstDifference(page, desktop) {
  const [a, b] = [[...page], [...desktop]];
  let at = 0;
  while (at < a.length && a[at] === b[at]) ++at;
  if (at === a.length && at === b.length) return null;
  const around = (text) => text.slice(Math.max(0, at - 60), at + 60).join('');
  return { at, page: around(a), desktop: around(b) };
}

const kLanguages = {
  ja: { locale: 'ja-JP', env: 'C.UTF-8', command: 'レポートを PDF で保存…', chartsHeading: 'グラフ', resultsHeading: '計算結果', fitTitle: '測定とフィット' },
  en: { locale: 'en-US', env: 'en_US.UTF-8', command: 'Save report as PDF…', chartsHeading: 'Charts', resultsHeading: 'Results', fitTitle: 'Measurement and fit' },
};
const kNoReason = {
  ja: 'レポートは計算から作ります: 先に計算してください（結果ファイルから読んだ表からは作れません）',
  en: 'The report is made from a calculation: calculate first (a table read from a results file has none)',
};

const shared = SharedBrowser();
let folder;
before(() => {
  folder = mkdtempSync(join(tmpdir(), 'pnj-report-'));
});
after(() => rmSync(folder, { recursive: true, force: true }));

async function PageReport(file, language, target, url = shared.server.url) {
  const { page, context, problems } = await OpenPage(shared.browser, url, { locale: kLanguages[language].locale });
  await page.locator('#workspace-file').setInputFiles(file);
  await page.waitForFunction(() => (document.body.dataset.points ?? '0 0 0') !== '0 0 0');
  await CloseMessages(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: kLanguages[language].command, exact: true }).click(),
  ]);
  assert.equal(download.suggestedFilename(), 'report.pdf');
  writeFileSync(target, readFileSync(await download.path()));
  const milliseconds = Number(await page.evaluate(() => document.body.dataset.reportMs));
  await context.close();
  assert.deepEqual(problems, []);
  return milliseconds;
}

function DesktopReport(file, language, target) {
  execFileSync(kWindow, ['--report', target, '--workspace', file], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LANG: kLanguages[language].env, LANGUAGE: '' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
}

for (const { name, text } of kCases) {
  for (const language of ['ja', 'en']) {
    test(`the report of the ${name} workspace in ${language} says what the window's says`, { skip: !kWindow && 'the window is not built' }, async () => {
      const file = join(folder, `${name.replace(/ /g, '-')}.json`);
      writeFileSync(file, text);
      const pagePdf = file.replace(/\.json$/, `-${language}-page.pdf`);
      const desktopPdf = file.replace(/\.json$/, `-${language}-desktop.pdf`);
      const milliseconds = await PageReport(file, language, pagePdf);
      DesktopReport(file, language, desktopPdf);
      const fromPage = ReportText(pagePdf, kLanguages[language]);
      const fromDesktop = ReportText(desktopPdf, kLanguages[language]);
      assert.deepEqual(FirstDifference(fromPage.text, fromDesktop.text), null);
      assert.deepEqual(fromPage.titles, fromDesktop.titles);
      console.log(`# ${name} ${language}: report made in ${milliseconds} ms`);
    });
  }
}

// A density fit of measured R_H: the part "測定データとフィット" after the table, as the window's report
// has it after the same fit from its command line.
for (const language of ['ja', 'en']) {
  test(`the report of a fit of measured data in ${language} says what the window's says`, { skip: !kWindow && 'the window is not built' }, async () => {
    const hall = HallFile(kSweep, 20, 610);
    const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { locale: kLanguages[language].locale });
    await TypeInputs(page, ['40', '5e15', '45', '1e15']);
    await page.getByRole('button', { name: language === 'ja' ? '計算' : 'Calculate', exact: true }).click();
    await page.waitForFunction(() => !document.querySelector('#report-command').disabled);
    await page.getByRole('tab', { name: kLanguages[language].fitTitle }).click();
    await page.getByLabel(language === 'ja' ? '測定データを開く…' : 'Open measured data…').setInputFiles(hall);
    const dialog = page.getByRole('dialog');
    await page.waitForSelector('#lab-import[data-pending="0"]');
    await dialog.getByRole('button', { name: 'OK' }).click();
    await dialog.waitFor({ state: 'hidden' });
    await page.getByRole('tabpanel', { name: kLanguages[language].fitTitle }).getByRole('button', { name: language === 'ja' ? 'フィット' : 'Fit', exact: true }).click();
    await page.waitForFunction(() => window.pnjLab().fit !== null);
    const pagePdf = join(folder, `fit-${language}-page.pdf`);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: kLanguages[language].command, exact: true }).click(),
    ]);
    writeFileSync(pagePdf, readFileSync(await download.path()));
    await context.close();
    assert.deepEqual(problems, []);
    const desktopPdf = join(folder, `fit-${language}-desktop.pdf`);
    // Run where the file is, so that the report names it as the page does, by its name.
    execFileSync(kWindow, ['--report', desktopPdf, '--ed', '40', '--nd', '5e15', '--ea', '45', '--na', '1e15', '--data', basename(hall), '--column', 'rh', '--fit', 'ed,nd,na'], {
      cwd: dirname(hall),
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LANG: kLanguages[language].env, LANGUAGE: '' },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    const fromPage = ReportText(pagePdf, kLanguages[language]);
    const fromDesktop = ReportText(desktopPdf, kLanguages[language]);
    assert.match(fromPage.text, language === 'ja' ? /測定データとフィット/ : /Measureddataandfit/);
    assert.deepEqual(FirstDifference(fromPage.text, fromDesktop.text), null);
  });
}

// The germanium plate's transport fit (Na1, r_H and μn(300K) free): the part "輸送データとフィット" after
// the table, as the window's report has it after the same fit from its command line; then, once the page
// keeps the fit as a calculation, the report of that calculation with the fit no longer out of date.
test('the report of a transport fit says what the window\'s says, in both languages', { skip: !kWindow && 'the window is not built' }, async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { locale: kLanguages.ja.locale });
  const model = page.getByRole('dialog', { name: 'モデル' });
  await page.getByRole('button', { name: 'モデル…' }).click();
  await model.getByLabel('材料').selectOption('ge');
  await model.getByRole('button', { name: 'OK' }).click();
  await model.waitFor({ state: 'hidden' });
  await TypeInputs(page, ['39', '0', '45', '1e15']);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => !document.querySelector('#report-command').disabled);
  await CloseMessages(page);
  await ImportLabFile(page);
  await page.getByRole('combobox', { name: '材料' }).selectOption('ge');
  const transport = page.getByRole('tabpanel', { name: '輸送特性' });
  const free = { 'Na1': true, 'r_H': true, 'μn(300K)': true, 'Eg(T→0)': false, 'μp(300K)': false };
  for (const [name, ticked] of Object.entries(free)) await transport.getByRole('checkbox', { name, exact: true }).setChecked(ticked);
  await transport.getByRole('button', { name: 'フィット' }).click();
  await page.waitForFunction(() => window.pnjLab().transportFit !== null);
  const pageReport = async (language) => {
    const pdf = join(folder, `transport-${language}-page.pdf`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#report-command').click()]);
    writeFileSync(pdf, readFileSync(await download.path()));
    return ReportText(pdf, kLanguages[language]).text;
  };
  const fromPage = { ja: await pageReport('ja') };
  await page.getByRole('button', { name: 'English' }).click();
  fromPage.en = await pageReport('en');
  // Kept, the fit is what the report describes: its inputs the texts it was kept with.
  const points = await page.evaluate(() => document.body.dataset.points);
  await page.getByRole('tabpanel', { name: 'Transport' }).getByRole('button', { name: 'Keep the fit' }).click();
  await page.waitForFunction((p) => document.body.dataset.points !== p, points);
  const kept = await pageReport('en');
  assert.match(kept, /^.*?InputsΔEd1=Ec-Ed1=39\[meV\]Nd1=0\[cm\^-3\]ΔEa1=Ea1-Ev=45\[meV\]Na1=8\.59\d*e\+?14\[cm\^-3\]Model:Ge/);
  assert.equal(kept.slice(kept.indexOf('Transportdataandfit')), fromPage.en.slice(fromPage.en.indexOf('Transportdataandfit')));
  await context.close();
  assert.deepEqual(problems, []);
  for (const language of ['ja', 'en']) {
    const desktopPdf = join(folder, `transport-${language}-desktop.pdf`);
    // Run where the file is, so that the report names it as the page does, by its name.
    execFileSync(kWindow, ['--report', desktopPdf, '--material', 'ge', '--ed', '39', '--nd', '0', '--ea', '45', '--na', '1e15', '--data', basename(kLabFile),
      '--column', 'vh', '--thickness', '1e-3', '--width', '10e-3', '--length', '20e-3', '--current', '30e-3', '--field', '0.25', '--fit', 'na,rh,mun'], {
      cwd: dirname(kLabFile),
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LANG: kLanguages[language].env, LANGUAGE: '' },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    const fromDesktop = ReportText(desktopPdf, kLanguages[language]).text;
    assert.match(fromPage[language], language === 'ja' ? /輸送データとフィット.*R_Hの符号反転:378\.\dK/ : /Transportdataandfit.*R_Hchangessignat378\.\dK/);
    assert.deepEqual(FirstDifference(fromPage[language], fromDesktop), null);
  }
});

// From a plain folder too, where the report's script and font load as the page's own files.
test('the report embeds its font and draws its charts as paths with real text', async () => {
  const file = join(folder, 'fonts.json');
  writeFileSync(file, kCases[0].text);
  const pdf = join(folder, 'fonts.pdf');
  await PageReport(file, 'ja', pdf, pathToFileURL(join(kDist, 'index.html')).href);
  const fonts = execFileSync('pdffonts', [pdf], { encoding: 'utf8' }).trim().split('\n').slice(2);
  assert.ok(fonts.length > 0);
  for (const font of fonts) assert.match(font, /\s(CID TrueType)\s+Identity-H\s+yes\s/, font);
  // The charts' page: no picture, its lines stroked paths (cairo's SVG of it), its axis titles text.
  assert.equal(execFileSync('pdfimages', ['-list', '-f', '2', '-l', '2', pdf], { encoding: 'utf8' }).trim().split('\n').length, 2);
  const svg = execFileSync('pdftocairo', ['-svg', '-f', '2', '-l', '2', pdf, '-'], { encoding: 'utf8' });
  assert.ok((svg.match(/<path [^>]*stroke:/g) ?? []).length > 50);
  assert.match(execFileSync('pdftotext', ['-f', '2', '-l', '2', pdf, '-'], { encoding: 'utf8' }), /温度1000\/T \[1\/K\]/);
  // Its pages as pictures, to be looked at beside the others.
  mkdirSync(join(kDist, '..', 'screenshots'), { recursive: true });
  execFileSync('pdftoppm', ['-r', '60', '-png', pdf, join(kDist, '..', 'screenshots', 'report-ja')]);
});

test('the command waits for a calculation, and tells why as the window does', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  const command = page.getByRole('button', { name: 'レポートを PDF で保存…', exact: true });
  assert.ok(await command.isDisabled());
  assert.equal(await command.getAttribute('title'), kNoReason.ja);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => !document.querySelector('#report-command').disabled);
  await page.getByRole('button', { name: 'クリア', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('#report-command').disabled);
  await page.getByRole('button', { name: 'English' }).click();
  assert.equal(await page.locator('#report-command').getAttribute('title'), kNoReason.en);
  await context.close();
  assert.deepEqual(problems, []);
});

test('a report whose script does not load is told as the window tells a report it could not save', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await page.route('**/report.js', (route) => route.abort());
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => !document.querySelector('#report-command').disabled);
  await page.getByRole('button', { name: 'レポートを PDF で保存…', exact: true }).click();
  await page.waitForSelector('dialog#message[open]');
  assert.deepEqual(await CloseMessages(page), ['レポートを保存できませんでした: PDF を作れませんでした.']);
  await context.close();
  assert.deepEqual(problems.filter((p) => !p.includes('net::ERR_FAILED')), []);
});

// Ctrl+P: the page shown, without the tool row and the tabs, its chart within the paper's width.
test('printing gives the page shown without the tool row, its chart within the paper', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url);
  await page.getByRole('button', { name: '計算', exact: true }).click();
  await page.waitForFunction(() => (document.body.dataset.points ?? '0 0 0') !== '0 0 0');
  const printed = async (tab) => {
    await page.getByRole('tab', { name: tab }).click();
    const pdf = join(folder, 'printed.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    return pdf;
  };
  // A4 less the margins of 12 mm, in inches.
  const paperWidth = (210 - 24) / 25.4;
  const chart = await printed('正孔密度ｐ');
  const [image] = execFileSync('pdfimages', ['-list', chart], { encoding: 'utf8' }).trim().split('\n').slice(2).map((line) => line.trim().split(/\s+/));
  assert.ok(Number(image[3]) / Number(image[12]) <= paperWidth + 0.01, image.join(' '));
  const table = execFileSync('pdftotext', ['-raw', await printed('計算結果'), '-'], { encoding: 'utf8' });
  assert.match(table, /^pn接合半導体の温度依存性\nT\[k\] Ef\[eV\] n\[cm\^-3\] p\[cm\^-3\]\n10 1\.0908691406\d* /);
  assert.match(table, /\n1000 /);
  for (const command of ['ファイルの保存', '結果ファイルの表示', 'クリア', 'レポートを PDF で保存…', 'フェルミ準位Ef', 'Nd1=']) assert.ok(!table.includes(command), command);
  await context.close();
  assert.deepEqual(problems, []);
});

// The report's script and font are no part of the first visit: fetched when a report is first made,
// then kept by the service worker, so that a report is made offline too.
test('the report loads only when made, and works offline once made', async () => {
  const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { serviceWorkers: 'allow' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.waitForSelector('body[data-ready="true"]');
  // What the service worker keeps, and what the page has loaded.
  const kept = () =>
    page.evaluate(async () => {
      const names = await Promise.all((await caches.keys()).map(async (key) => (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname)));
      return names.flat().filter((name) => name.includes('report')).sort();
    });
  const loaded = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname).filter((name) => name.includes('report')));
  const report = async () => {
    await page.getByRole('button', { name: '計算', exact: true }).click();
    await page.waitForFunction(() => !document.querySelector('#report-command').disabled);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'レポートを PDF で保存…', exact: true }).click()]);
    return readFileSync(await download.path()).subarray(0, 5).toString();
  };
  assert.deepEqual([await kept(), await loaded()], [[], []]);
  assert.equal(await report(), '%PDF-');
  await page.waitForFunction(async () => (await (await caches.open((await caches.keys())[0])).keys()).length >= 4);
  assert.deepEqual(await kept(), ['/report-font.js', '/report.js']);
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await report(), '%PDF-');
  await context.close();
  assert.deepEqual(problems, []);
});
