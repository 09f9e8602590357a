// The page as a screen reader and a keyboard get it: axe-core finds nothing
// wrong in any state, every control has the name and role a screen reader
// reads, the end of a run is announced, and a run can be made, read and
// followed by the help window with Tab, Enter and Escape alone.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';

import { AccessibilityTree, FindAll, TableRows } from './support/accessibilityTree.js';
import { OpenPage, UseBrowser } from './support/browser.js';
import { ClickButton1, Close, OpenBox, RunEnded, RunWith } from './support/driving.js';
import { DriveRuns } from './support/pageDriver.js';

const kAxe = path.join(import.meta.dirname, 'node_modules/axe-core/axe.min.js');

async function Violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: kAxe });
  const found = await page.evaluate(async () => {
    const result = await axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

// The accessible node of the element the selector finds: role, name,
// description and the like, as Chromium gives them to a screen reader.
async function Accessible(page, selector) {
  const element = await page.$(selector);
  return page.accessibility.snapshot({ root: element, interestingOnly: false });
}

// What the focused element is: its name in the windows, or the kind of
// box control.
function Focused(page) {
  return page.evaluate(() => {
    const focused = document.activeElement;
    if (focused.closest('dialog')) return focused.matches('input') ? 'field' : focused.textContent;
    return focused.dataset.name ?? (focused.closest('.help-window') ? 'help' : focused.tagName);
  });
}

async function Press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

describe('the page for a screen reader and a keyboard', () => {
  const use = UseBrowser();

  it('has no axe-core violation at start, after a run, with an input box, an error box or the help window open', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const states = {};
    states['at start'] = await Violations(page);
    await ClickButton1(page);
    await OpenBox(page);
    states['with an input box open'] = await Violations(page);
    for (let i = 0; i < 6; ++i) await Close(page, 'enter');
    await RunEnded(page);
    states['after a run'] = await Violations(page);
    await RunWith(page, ['abc']);
    await OpenBox(page);
    states['with an error box open'] = await Violations(page);
    await Close(page, 'enter');
    await RunEnded(page);
    await page.click('[data-name=Button2]');
    states['with the help window open'] = await Violations(page);
    assert.deepEqual(states, {
      'at start': [],
      'with an input box open': [],
      'after a run': [],
      'with an error box open': [],
      'with the help window open': [],
    });
  });

  it('names the columns by their headings and describes them by their hints, the Russian ones in Russian', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const memo = await Accessible(page, '[data-name=Memo2]');
    assert.deepEqual(
      [memo.role, memo.name, memo.description],
      ['textbox', 'Morbane', 'Here the information on real morbane'],
    );
    const headers = await page.$$eval('[role=table] [role=row] [role=columnheader]', all =>
      all.map(h => h.textContent),
    );
    assert.deepEqual(headers, [
      'Year',
      'Morbane',
      'Y=a+bxi',
      'delta I=Yi-(a+bxi)',
      'The equation',
      'Rate of growth',
      'Conclusions',
    ]);
    const help = await Accessible(page, '[data-name=Button2]');
    assert.deepEqual(
      [help.role, help.name, help.description],
      ['button', 'The information', 'нажмите для получения справки и продукте'],
    );
    const header = await Accessible(page, '[data-name=HeaderControl1]');
    assert.deepEqual(
      [header.role, header.name, header.description],
      ['table', 'Morbane v 1.0', 'Вы можите перетаскивать ползунок для изменения размеров'],
    );
    const languages = await page.$$eval('[data-name=Button2], [data-name=HeaderControl1]', all =>
      all.map(e => document.getElementById(e.getAttribute('aria-describedby')).lang),
    );
    assert.deepEqual(languages, ['ru', 'ru']);
  });

  it("describes each value prompt's field by its year and place", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    const described = [];
    for (const answer of ['2000', '2002', '10', '12', '15']) {
      await OpenBox(page);
      const field = await Accessible(page, 'dialog[open] input');
      described.push([field.name, field.description ?? '']);
      await page.keyboard.type(answer);
      await page.keyboard.press('Enter');
    }
    await RunEnded(page);
    assert.deepEqual(described, [
      ['Enter since what year to make the analysis', ''],
      ['Enter on what year to make the analysis', ''],
      ['Enter morbane for the next year', 'Year 2000, 1 of 3'],
      ['Enter morbane for the next year', 'Year 2001, 2 of 3'],
      ['Enter morbane for the next year', 'Year 2002, 3 of 3'],
    ]);
  });

  it("names the chart by its title and gives its points as a table in the accessibility tree, every run's rows", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2002', '10', '12', '15']);
    await RunEnded(page);
    const chart = await Accessible(page, '[data-name=Chart1]');
    assert.deepEqual([chart.role, chart.name], ['image', 'Comparison of an actual level of morbane with the tendency']);
    const ChartTable = async () => {
      const tree = await AccessibilityTree(page);
      const tables = FindAll(tree, node => node.role === 'table' && node.name === chart.name);
      assert.equal(tables.length, 1);
      return TableRows(tables[0]);
    };
    assert.deepEqual(await ChartTable(), [
      ['Year', 'Actual', 'The tendency'],
      ['2000', '10', '9.83333396911621'],
      ['2001', '12', '12.3333339691162'],
      ['2002', '15', '14.8333339691162'],
    ]);
    // Three of the longest runs after it: their rows follow on, past the
    // first body of rows.
    const values = Array.from({ length: 30 }, (_, k) => String(k % 7));
    await DriveRuns(
      page,
      [1900, 1940, 1980].map(first => [String(first), String(first + 29), ...values]),
    );
    const rows = await ChartTable();
    assert.equal(rows.length, 1 + 3 + 3 * 30);
    assert.deepEqual(rows[4].slice(0, 2), ['1900', '0']);
    assert.deepEqual(
      rows.slice(64, 66).map(row => row.slice(0, 2)),
      [
        ['1980', '0'],
        ['1981', '1'],
      ],
    );
    assert.deepEqual(rows.at(-1).slice(0, 2), ['2009', '1']);
  });

  it("gives an error box its message as the alert dialog's description", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['abc']);
    await OpenBox(page);
    const box = await Accessible(page, 'dialog[open]');
    assert.deepEqual(
      [box.role, box.name, box.description],
      ['alertdialog', 'morbane', "'abc' is not a valid integer value."],
    );
    assert.equal(await Focused(page), 'OK');
    await Close(page, 'enter');
    await RunEnded(page);
    await page.waitForFunction(() => document.querySelector('[aria-live=polite]').textContent !== '');
    assert.equal(
      await page.$eval('[aria-live=polite]', region => region.textContent),
      "'abc' is not a valid integer value.",
    );
  });

  it('makes a run, reads its table and opens and closes the help window with Tab, Enter and Escape alone', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    // Tab from the top of the page: the seven columns, then the chart, the
    // analysis button.
    await Press(page, 'Tab', 9);
    assert.equal(await Focused(page), 'Button1');
    await Press(page, 'Enter');
    const answers = ['2000', '2002', '10', '12', '15'];
    for (const answer of answers) {
      await OpenBox(page);
      assert.equal(await Focused(page), 'field');
      await page.keyboard.type(answer);
      await Press(page, 'Enter');
    }
    await RunEnded(page);
    assert.equal(await Focused(page), 'Button1');
    await page.waitForFunction(() => document.querySelector('[aria-live=polite]').textContent !== '');
    assert.equal(
      await page.$eval('[aria-live=polite]', region => region.textContent),
      '2000 to 2002: Morbane tends to increase, The tendency sharply expressed.',
    );
    // Back to the chart, whose table is read through it.
    await page.keyboard.down('Shift');
    await Press(page, 'Tab');
    await page.keyboard.up('Shift');
    assert.equal(await Focused(page), 'Chart1');
    const details = await page.$eval(
      ':focus',
      chart => document.getElementById(chart.getAttribute('aria-details')).tBodies[0].rows.length,
    );
    assert.equal(details, 3);
    // The help button, the help window's text, and back.
    await Press(page, 'Tab', 2);
    assert.equal(await Focused(page), 'Button2');
    await Press(page, 'Enter');
    assert.equal(await Focused(page), 'help');
    await Press(page, 'Escape');
    assert.equal(await page.$eval('.help-window', w => w.hidden), true);
    assert.equal(await Focused(page), 'Button2');
    // The link label is the next stop; Enter follows it (stopped here, so
    // that nothing is fetched from another host).
    await Press(page, 'Tab');
    assert.equal(await Focused(page), 'Label1');
    await page.evaluate(() => {
      window.followed = null;
      window.addEventListener(
        'click',
        event => {
          window.followed = event.target.dataset.name;
          event.preventDefault();
        },
        { once: true },
      );
    });
    await Press(page, 'Enter');
    assert.equal(await page.evaluate(() => window.followed), 'Label1');
  });
});
