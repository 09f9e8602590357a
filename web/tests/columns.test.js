// The result columns as the window's memos edit them: a run's lines end
// with a line break, so typing at the end starts a line of its own; what a
// screen reader reads of a column is what it shows after an edit; and the
// page asks before a reload would drop a run or its results.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { AccessibilityTree, FindAll } from './support/accessibilityTree.js';
import { OpenPage, UseBrowser } from './support/browser.js';
import { Answer, ClickButton1, OpenBox, RunEnded, RunWith } from './support/driving.js';

async function Chord(page, modifier, key, times = 1) {
  await page.keyboard.down(modifier);
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// A column's value as Chromium's accessibility tree holds it.
async function ReadValue(page, heading) {
  const tree = await AccessibilityTree(page);
  const [column] = FindAll(tree, node => node.role === 'textbox' && node.name === heading);
  return column.value ?? '';
}

// What a column shows, row by row from the top, as its boxes lie on screen;
// with `lastLine`, the rows of its last block only.
function ShownRows(page, name, { lastBlock = false } = {}) {
  return page.evaluate(
    (name, lastBlock) => {
      const column = Form1[name].element;
      const memo = lastBlock ? [...column.querySelectorAll('.memo-lines')].at(-1) : column;
      const rows = new Map();
      const range = document.createRange();
      const walker = document.createTreeWalker(memo, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.nodeType === Node.TEXT_NODE) {
          for (let i = 0; i < node.data.length; ++i) {
            if (node.data[i] === '\n') continue;
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            const box = range.getClientRects()[0];
            if (box) rows.set(Math.round(box.top), (rows.get(Math.round(box.top)) ?? '') + node.data[i]);
          }
        } else if (node.nodeName === 'BR') {
          const top = Math.round(node.getBoundingClientRect().top);
          if (!rows.has(top)) rows.set(top, '');
        }
      }
      return [...rows.keys()].sort((a, b) => a - b).map(top => rows.get(top));
    },
    name,
    lastBlock,
  );
}

// A line added to a column as a run adds it, and the rows it shows on.
async function RowsOfAdded(page, name, text) {
  await page.evaluate(
    (name, text) => {
      Form1[name].Add(text);
      Form1[name].Flush();
    },
    name,
    text,
  );
  return (await ShownRows(page, name, { lastBlock: true })).filter(row => row !== '');
}

// Whether each row but the last fits the column and would not with the
// next row's first character, as the page measures the column's font.
function EachRowFullAndFitting(page, name, rows) {
  return page.evaluate(
    (name, rows) => {
      const memo = Form1[name].element;
      const style = getComputedStyle(memo);
      const width = memo.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const Width = text => Form1.rows.Width(text, style.font);
      return rows.slice(0, -1).every((row, k) => Width(row) <= width && Width(row + rows[k + 1][0]) > width);
    },
    name,
    rows,
  );
}

// The page after the run of 2000 to 2002, the year column clicked.
async function AfterARun(use) {
  const page = await OpenPage(use.browser, use.site.url);
  await RunWith(page, ['2000', '2002', '10', '12', '15']);
  await RunEnded(page);
  await page.click('[data-name=Memo1]');
  return page;
}

describe("the page's columns", () => {
  const use = UseBrowser();

  it("break lines into rows by the window's rule, not the browser's", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const whole = [
      ['Memo6', '0.0499999597668648'], // the gain of a run that accepts every default
      ['Memo6', '1.00049999958319'],
      ['Memo4', '-0.333333969116211'],
      ['Memo2', '1.00000002725642E16'],
    ];
    for (const [name, text] of whole) assert.deepEqual(await RowsOfAdded(page, name, text), [text], name);
    // After a blank, never inside a word.
    assert.deepEqual(await RowsOfAdded(page, 'Memo7', 'Morbane tends to increase'), ['Morbane tends to ', 'increase']);
    assert.deepEqual(await RowsOfAdded(page, 'Memo7', 'The tendency sharply expressed'), [
      'The tendency ',
      'sharply expressed',
    ]);
    // A word wider than its column, after its last character that fits,
    // hyphens and full stops being no breaks of their own.
    const wide = [
      ['Memo1', '2147483647'],
      ['Memo5', 'a=1.03448273510538E29'],
      ['Memo3', '-1.03448273510538E-29'],
      ['Memo6', '2.08616274903761E-5'],
      ['Memo1', '1000-2000-3000'],
    ];
    for (const [name, text] of wide) {
      const rows = await RowsOfAdded(page, name, text);
      assert.equal(rows.join(''), text, name);
      assert.ok(rows.length >= 2, `${text} is wider than ${name}`);
      assert.ok(await EachRowFullAndFitting(page, name, rows), `${name}: ${rows.join(' | ')}`);
    }
    // A screen reader reads the line, not its rows.
    assert.equal(await ReadValue(page, 'Year'), '2147483647\n1000-2000-3000\n\n');
    // Typed text is broken by the same rule, and again when the column is
    // made wider.
    await page.click('[data-name=Memo7]');
    await Chord(page, 'Control', 'End');
    await page.keyboard.type('Morbane tends to increase');
    assert.deepEqual((await ShownRows(page, 'Memo7')).slice(-2), ['Morbane tends to ', 'increase']);
    await page.evaluate(() => Form1.Memo7.SetWidth(400));
    assert.deepEqual((await ShownRows(page, 'Memo7')).slice(-1), ['Morbane tends to increase']);
  });

  it('start a line of their own for text typed at the end after a run, as the window does', async () => {
    const page = await AfterARun(use);
    await Chord(page, 'Control', 'End');
    await page.keyboard.type('abc');
    assert.deepEqual(await page.evaluate(() => Form1.Memo1.Lines()), ['', '2000', '2001', '2002', 'abc']);
    assert.equal(await ReadValue(page, 'Year'), '2000\n2001\n2002\nabc');
    // The next run's lines follow the typed line, each on a row of its own;
    // as the typed line had no line break, the last of them ends the memo.
    await RunWith(page, ['2003', '2004', '1', '2']);
    await RunEnded(page);
    assert.deepEqual(await ShownRows(page, 'Memo1'), ['2000', '2001', '2002', 'abc', '2003', '2004']);
  });

  it('read to a screen reader as they show after cutting lines', async () => {
    const page = await AfterARun(use);
    await Chord(page, 'Control', 'Home');
    await Chord(page, 'Shift', 'ArrowDown', 2);
    await Chord(page, 'Control', 'KeyX');
    const shown = await ShownRows(page, 'Memo1');
    assert.deepEqual(shown, ['2001', '2002', '']);
    assert.deepEqual(await page.evaluate(() => Form1.Memo1.Lines()), ['2001', '2002']);
    // The empty row the caret can stand on below the last line reads as
    // the line break that ends it.
    assert.equal(await ReadValue(page, 'Year'), '2001\n2002\n\n');
  });

  it('take a long paste in at the caret, leave the caret after it and go on taking runs', async () => {
    const page = await AfterARun(use);
    await use.browser
      .defaultBrowserContext()
      .overridePermissions(use.site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    // 20,000 short lines, the last one without a line break, with the line
    // breaks a Windows program puts on the clipboard.
    const pasted = Array.from({ length: 20000 }, (_, k) => `p${k}`);
    await page.evaluate(text => navigator.clipboard.writeText(text), pasted.join('\r\n'));
    // Into "2001", after its "20".
    await Chord(page, 'Control', 'Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await Chord(page, 'Control', 'KeyV');
    await page.keyboard.type('|');
    const expected = ['', '2000', `20${pasted[0]}`, ...pasted.slice(1, -1), `${pasted.at(-1)}|01`, '2002'];
    assert.deepEqual(await page.evaluate(() => Form1.Memo1.Lines()), expected);
    await RunWith(page, ['2003', '2004', '1', '2']);
    await RunEnded(page);
    assert.deepEqual((await page.evaluate(() => Form1.Memo1.Lines())).slice(-3), ['2002', '2003', '2004']);
  });

  it('keep a run and its results from a reload unless the user agrees to lose them', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const asked = [];
    page.on('dialog', dialog => {
      asked.push(dialog.type());
      dialog.dismiss();
    });
    // Nothing to lose at the start: the page reloads without asking.
    await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual(asked, []);
    // During a run, and after it, the reload asks; dismissed, it stays.
    await ClickButton1(page);
    await OpenBox(page);
    await page.evaluate(() => location.reload());
    await page.waitForFunction(() => document.querySelector('dialog[open]') !== null);
    assert.deepEqual(asked, ['beforeunload']);
    for (const answer of ['2000', '2002', '10', '12', '15']) await Answer(page, answer);
    await RunEnded(page);
    await page.evaluate(() => location.reload());
    await new Promise(resolve => setTimeout(resolve, 500));
    assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
    assert.deepEqual(await page.evaluate(() => Form1.Memo1.Lines()), ['', '2000', '2001', '2002']);
  });
});
