// The tool row's second group (the report's button among them, tested with the report): each button does what its menu entry does, says the whole command on
// hover, and is greyed with the desktop's reason while its command has nothing to work on; the rows
// fit the three screens without overlapping and leave the rest to the chart.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { CloseMessages, kDist, kWaitsForSoftExtended, OpenPage, SharedBrowser, TypeInputs } from './browser.mjs';

const shared = SharedBrowser();

const kLanguages = [
  {
    locale: 'ja-JP',
    calculate: '計算',
    row: 'ワークスペース:',
    report: 'レポートを PDF で保存…',
    clear: 'クリア',
    tabs: { holes: '正孔密度ｐ', electrons: '電子密度ｎ', table: '計算結果', band: 'バンド図', lab: '測定とフィット' },
    menu: { saveWorkspace: 'ワークスペースを保存…', csv: 'CSV として保存…', json: 'JSON として保存…', picture: '画像として保存…' },
    buttons: { open: '開く…', save: '保存…', picture: '画像…', csv: 'CSV として保存…', json: 'JSON として保存…' },
    openWhole: 'ワークスペースを開く…',
    noCalculation: '保存する計算がありません: 先に計算してください',
    noCsv: '表が空です: 計算するか、結果ファイルを表示してください',
    noPicture: 'このページには画像にするグラフがありません',
  },
  {
    locale: 'en-US',
    calculate: 'Calculate',
    row: 'Workspace:',
    report: 'Save report as PDF…',
    clear: 'Clear',
    tabs: { holes: 'Holes p', electrons: 'Electrons n', table: 'Results', band: 'Band diagram', lab: 'Measurement and fit' },
    menu: { saveWorkspace: 'Save workspace…', csv: 'Save as CSV…', json: 'Save as JSON…', picture: 'Save as image…' },
    buttons: { open: 'Open…', save: 'Save…', picture: 'Picture…', csv: 'Save as CSV…', json: 'Save as JSON…' },
    openWhole: 'Open workspace…',
    noCalculation: 'No calculation to save: calculate first',
    noCsv: 'The table is empty: calculate, or show a results file',
    noPicture: 'This page has no chart to save as a picture',
  },
];

async function Downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

async function MenuItem(page, target, name) {
  await page.locator(target).click({ button: 'right', position: { x: 200, y: 200 } });
  await page.getByRole('menu').getByRole('menuitem', { name, exact: true }).click();
}

// A button's state as a person meets it: greyed or not, and what its title says.
async function Looks(button) {
  return { disabled: await button.isDisabled(), title: await button.getAttribute('title') };
}

for (const t of kLanguages) {
  test(`${t.locale}: each button of the second group does its menu entry's command, greyed with the reason while it cannot`, { skip: kWaitsForSoftExtended }, async () => {
    const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { locale: t.locale });
    const button = (name) => page.getByRole('toolbar', { name: t.row }).getByRole('button', { name, exact: true });
    // Nothing calculated: no workspace, JSON or CSV to save; a chart to picture, but not the table.
    assert.deepEqual(await Looks(button(t.buttons.save)), { disabled: true, title: t.noCalculation });
    assert.deepEqual(await Looks(button(t.buttons.json)), { disabled: true, title: t.noCalculation });
    assert.deepEqual(await Looks(button(t.buttons.csv)), { disabled: true, title: t.noCsv });
    assert.deepEqual(await Looks(button(t.buttons.open)), { disabled: false, title: t.openWhole });
    assert.deepEqual(await Looks(button(t.buttons.picture)), { disabled: false, title: t.menu.picture });
    assert.equal(await button(t.report).isDisabled(), true);
    await page.getByRole('tab', { name: t.tabs.table }).click();
    assert.deepEqual(await Looks(button(t.buttons.picture)), { disabled: true, title: t.noPicture });
    // The lab's page offers its chart, empty until data come.
    await page.getByRole('tab', { name: t.tabs.lab }).click();
    assert.deepEqual(await Looks(button(t.buttons.picture)), { disabled: false, title: t.menu.picture });

    for (const nd of ['1e16', '1e15']) {
      await TypeInputs(page, ['39', nd, '45', '1e11']);
      const points = await page.evaluate(() => document.body.dataset.points);
      await page.getByRole('button', { name: t.calculate, exact: true }).click();
      await page.waitForFunction((p) => document.body.dataset.points !== p, points);
      await CloseMessages(page);
    }
    await page.waitForFunction(() => !document.querySelector('#json-command').disabled);
    assert.deepEqual(await Looks(button(t.buttons.save)), { disabled: false, title: t.menu.saveWorkspace });
    assert.deepEqual(await Looks(button(t.buttons.csv)), { disabled: false, title: t.menu.csv });
    assert.equal(await button(t.report).isDisabled(), false);

    // The same bytes as the menu's, from any page.
    await page.getByRole('tab', { name: t.tabs.holes }).click();
    const pairs = [
      [t.buttons.save, t.menu.saveWorkspace, '#chart-2', 'workspace.json'],
      [t.buttons.json, t.menu.json, '#chart-2', 'calculations.json'],
      [t.buttons.csv, t.menu.csv, '#table', 'results.csv'],
    ];
    const saved = {};
    for (const [caption, item, target, name] of pairs) {
      const fromButton = await Downloaded(page, () => button(caption).click());
      if (target === '#table') await page.getByRole('tab', { name: t.tabs.table }).click();
      const fromMenu = await Downloaded(page, () => MenuItem(page, target, item));
      assert.equal(fromButton.name, name);
      assert.ok(fromButton.bytes.length > 0 && fromButton.bytes.equals(fromMenu.bytes), caption);
      saved[name] = fromButton.bytes;
    }
    assert.equal(JSON.parse(saved['workspace.json']).calculations.length, 2);

    // The picture of the page shown: a chart of the window under its desktop name, the band diagram and
    // the lab's chart under their page's.
    for (const [tab, format, name, starts] of [[t.tabs.electrons, 'PNG', 'Chart2.png', '\x89PNG'], [t.tabs.band, 'SVG', `${t.tabs.band}.svg`, '<svg'], [t.tabs.lab, 'SVG', `${t.tabs.lab}.svg`, '<svg']]) {
      await page.getByRole('tab', { name: tab }).click();
      const picture = await Downloaded(page, async () => {
        await button(t.buttons.picture).click();
        await page.locator('dialog#picture').getByRole('button', { name: format }).click();
      });
      assert.equal(picture.name, name);
      assert.equal(picture.bytes.subarray(0, 4).toString('latin1'), starts);
    }

    // A cleared table has nothing for CSV; the kept calculations stay for the workspace.
    await page.getByRole('button', { name: t.clear, exact: true }).click();
    await page.waitForFunction(() => document.querySelector('#csv-command').disabled);
    assert.deepEqual(await Looks(button(t.buttons.csv)), { disabled: true, title: t.noCsv });
    assert.equal(await button(t.buttons.save).isDisabled(), false);

    // The saved workspace opened through the button on a fresh page: the same calculations back.
    const fresh = await OpenPage(shared.browser, shared.server.url, { locale: t.locale });
    const freshButton = (name) => fresh.page.getByRole('toolbar', { name: t.row }).getByRole('button', { name, exact: true });
    // The menu still saves a workspace of nothing, which the button leaves greyed.
    const empty = await Downloaded(fresh.page, () => MenuItem(fresh.page, '#chart-2', t.menu.saveWorkspace));
    const open = async (name, buffer) => {
      const [chooser] = await Promise.all([fresh.page.waitForEvent('filechooser'), freshButton(t.buttons.open).click()]);
      await chooser.setFiles({ name, mimeType: 'application/json', buffer });
    };
    await open('workspace.json', saved['workspace.json']);
    await fresh.page.waitForFunction(() => !document.querySelector('#json-command').disabled);
    assert.equal(await fresh.page.getByLabel('Nd1=', { exact: true }).inputValue(), '1e15');
    const reopened = await Downloaded(fresh.page, () => freshButton(t.buttons.json).click());
    assert.ok(reopened.bytes.equals(saved['calculations.json']));
    // A workspace of none takes the kept calculations away, and the buttons that need one grey again.
    await open('empty.json', empty.bytes);
    await fresh.page.waitForFunction(() => document.querySelector('#json-command').disabled);
    assert.deepEqual(await Looks(freshButton(t.buttons.save)), { disabled: true, title: t.noCalculation });
    await CloseMessages(fresh.page);
    assert.deepEqual(fresh.problems, []);
    await fresh.context.close();
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// Both rows inside the window, no two controls over each other, the tabs under them and the chart
// down to the bottom: a laptop, a projector with large text, a touch tablet, in both languages.
test('the tool rows fit the laptop, the projector and the tablet in both languages; the chart fills the rest', async () => {
  for (const [width, height, touch] of [[1366, 768, false], [1920, 1080, false], [1024, 768, true]]) {
    for (const t of kLanguages) {
      const { page, context, problems } = await OpenPage(shared.browser, shared.server.url, { width, height, touch, locale: t.locale });
      const boxes = await page.evaluate(() =>
        [...document.querySelectorAll('header h1, header .input, header button, #workspace-label')].map((element) => {
          const box = element.getBoundingClientRect();
          return { id: element.id || element.className, left: box.left, top: box.top, right: box.right, bottom: box.bottom };
        }),
      );
      const where = `${t.locale} ${width}x${height}`;
      for (const box of boxes) assert.ok(box.left >= 0 && box.right <= width && box.bottom > box.top, `${where}: ${box.id}`);
      for (const [i, a] of boxes.entries()) {
        for (const b of boxes.slice(i + 1)) {
          const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
          assert.ok(apart, `${where}: ${a.id} over ${b.id}`);
        }
      }
      if (touch) for (const box of boxes.filter((b) => b.id !== 'heading' && b.id !== 'input' && b.id !== 'workspace-label')) assert.ok(box.bottom - box.top >= 44, `${where}: ${box.id} too small for a finger`);
      const rows = Math.max(...boxes.map((b) => b.bottom));
      const tabs = await page.locator('#tabs').boundingBox();
      const chart = await page.locator('#chart-2').boundingBox();
      assert.ok(tabs.y >= rows, `${where}: the tabs under the rows`);
      assert.ok(chart.y + chart.height >= height - 20 && chart.height >= height - rows - 80, `${where}: the chart fills the rest`);
      await page.screenshot({ path: join(kDist, '..', 'screenshots', `${t.locale.slice(0, 2)}-${width}x${height}-tool-rows.png`) });
      assert.deepEqual(problems, []);
      await context.close();
    }
  }
});
