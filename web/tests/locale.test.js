// The decimal separator comes from the browser's language: a German
// browser reads and writes numbers with a comma.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { OpenPage, UseBrowser } from './support/browser.js';
import { Close, Columns, OpenBox, RunEnded, RunWith } from './support/driving.js';

describe('the page in a German-language browser', () => {
  const use = UseBrowser({ lang: 'de-DE' });

  it('accepts 12,5 and shows it with a comma, and refuses 12.5', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2001', '12,5', '13']);
    await RunEnded(page);
    const columns = await Columns(page);
    assert.deepEqual(columns.Memo2, ['', '12,5', '13']);
    assert.deepEqual(columns.Memo5, ['y=a+bx', 'a=12', 'b=0,5']);
    await RunWith(page, ['2000', '2001', '12.5']);
    const box = await OpenBox(page);
    assert.equal(box.text, "'12.5' is not a valid floating point value.");
    await Close(page);
    await RunEnded(page);
    assert.deepEqual((await Columns(page)).Memo2, ['', '12,5', '13']);
  });
});
