// Runs through the page's dialogs, against the texts the window program shows.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { OpenPage, UseBrowser } from './support/browser.js';
import { Answer, ClickButton1, Close, Columns, OpenBox, RunEnded, RunWith } from './support/driving.js';

const kDefaultsColumns = {
  Memo1: ['', '1999', '2000', '2001', '2002'],
  Memo2: ['', '1999', '2000', '2001', '2002'],
  Memo3: ['', '1999', '2000', '2001', '2002'],
  Memo4: ['', '0', '0', '0', '0'],
  Memo5: ['y=a+bx', 'a=1998', 'b=1'],
  Memo6: ['Last year rate of ', 'growth=', '1.00049999958319', 'Rate of a gain =', '0.0499999597668648'],
  Memo7: ['', 'Morbane tends to increase', 'The tendency stable'],
};

const kStartColumns = {
  Memo1: [''],
  Memo2: [''],
  Memo3: [''],
  Memo4: [''],
  Memo5: ['y=a+bx'],
  Memo6: ['Last year rate of ', 'growth='],
  Memo7: [''],
};

describe('an analysis run on the page', () => {
  const use = UseBrowser();

  it('shows the prompts with their captions and selected defaults, and every default accepted gives the designed columns', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    assert.deepEqual(await Columns(page), kStartColumns);
    await ClickButton1(page);
    const prompts = [];
    for (let i = 0; i < 6; ++i) {
      const box = await OpenBox(page);
      prompts.push([box.caption, box.text, box.value]);
      assert.deepEqual(box.selected, [0, box.value.length], 'the default is wholly selected');
      assert.ok(box.focused, 'the edit field has the focus');
      await Close(page, 'enter');
    }
    await RunEnded(page);
    assert.deepEqual(prompts, [
      ['Enter', 'Enter since what year to make the analysis', '1999'],
      ['Enter', 'Enter on what year to make the analysis', '2002'],
      ['Enter', 'Enter morbane for the next year', '1999'],
      ['Enter', 'Enter morbane for the next year', '2000'],
      ['Enter', 'Enter morbane for the next year', '2001'],
      ['Enter', 'Enter morbane for the next year', '2002'],
    ]);
    assert.deepEqual(await Columns(page), kDefaultsColumns);
    assert.deepEqual(page.failures, []);
  });

  it('appends a second run, 2000 to 2002 with 10, 12 and 15, below the first', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, [null, null, null, null, null, null]);
    await RunEnded(page);
    await RunWith(page, ['2000', '2002', '10', '12', '15']);
    await RunEnded(page);
    const columns = await Columns(page);
    assert.deepEqual(columns, {
      Memo1: [...kDefaultsColumns.Memo1, '2000', '2001', '2002'],
      Memo2: [...kDefaultsColumns.Memo2, '10', '12', '15'],
      Memo3: [...kDefaultsColumns.Memo3, '9.83333396911621', '12.3333339691162', '14.8333339691162'],
      Memo4: [...kDefaultsColumns.Memo4, '0.166666030883789', '-0.333333969116211', '0.166666030883789'],
      Memo5: [...kDefaultsColumns.Memo5, 'a=7.33333349227905', 'b=2.5'],
      Memo6: [...kDefaultsColumns.Memo6, '1.22819971641232', 'Rate of a gain =', '22.8199710845947'],
      Memo7: [...kDefaultsColumns.Memo7, 'Morbane tends to increase', 'The tendency sharply expressed'],
    });
  });

  it('ends the run at an unreadable year with the conversion message, leaving the page as it was', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    await Answer(page, 'abc');
    const box = await OpenBox(page);
    assert.deepEqual([box.kind, box.caption, box.text], ['error', 'morbane', "'abc' is not a valid integer value."]);
    await Close(page, 'enter');
    await RunEnded(page);
    assert.deepEqual(await Columns(page), kStartColumns);
    assert.equal(await page.evaluate(() => Form1.Series1.Count() + Form1.Series2.Count()), 0);
  });

  it('shows the math-error box, then the invalid-operation box, for three years 10, 4, 0', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2002', '10', '4', '0']);
    const math = await OpenBox(page);
    assert.deepEqual([math.kind, math.caption, math.text], ['math-error', 'morbane.wasm', 'pow: DOMAIN error']);
    // While the box is open the window already shows the run's lines so far.
    assert.deepEqual((await Columns(page)).Memo5, ['y=a+bx', 'a=14.6666669845581', 'b=-5']);
    await Close(page, 'ok');
    const error = await OpenBox(page);
    assert.deepEqual(
      [error.kind, error.caption, error.text],
      ['error', 'morbane', 'Invalid floating point operation.'],
    );
    await Close(page, 'escape');
    await RunEnded(page);
    const columns = await Columns(page);
    assert.deepEqual(columns.Memo6, ['Last year rate of ', 'growth=', 'NAN', 'Rate of a gain =', 'NAN']);
    assert.deepEqual(columns.Memo7, ['']);
  });

  it('takes the default from every way of cancelling a box: Cancel, Escape and the close button', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    for (const how of ['cancel', 'escape', 'close', 'cancel', 'escape', 'close']) await Answer(page, '12x', how);
    await RunEnded(page);
    assert.deepEqual(await Columns(page), kDefaultsColumns);
  });

  it('accepts at most 255 characters in an answer, and reports the whole answer it could not read', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    await Answer(page, '  12x');
    const box = await OpenBox(page);
    assert.equal(box.text, "'  12x' is not a valid integer value.");
    await Close(page);
    await ClickButton1(page);
    await OpenBox(page);
    await page.keyboard.press('Backspace');
    await page.keyboard.type('9'.repeat(300));
    assert.equal(await page.$eval('dialog[open] input', input => input.value.length), 255);
    await Close(page, 'enter');
    const tooLong = await OpenBox(page);
    assert.equal(tooLong.text, `'${'9'.repeat(255)}' is not a valid integer value.`);
    await Close(page);
  });
});
