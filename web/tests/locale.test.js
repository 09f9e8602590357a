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

describe("a change of the browser's language while the page is open", () => {
  const use = UseBrowser();

  // What the browser does when the user reorders their languages: the list
  // changes and the window hears languagechange.
  const SetLanguages = (page, languages) =>
    page.evaluate(list => {
      Object.defineProperty(navigator, 'languages', { get: () => list, configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    }, languages);

  it("takes the new language's decimal symbol for the next run, and back again", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await SetLanguages(page, ['de-DE', 'de']);
    await RunWith(page, ['2000', '2001', '12,5', '13']);
    await RunEnded(page);
    assert.deepEqual((await Columns(page)).Memo5, ['y=a+bx', 'a=12', 'b=0,5']);

    await SetLanguages(page, ['en-US', 'en']);
    await RunWith(page, ['2000', '2001', '12,5']);
    assert.equal((await OpenBox(page)).text, "'12,5' is not a valid floating point value.");
    await Close(page);
    await RunEnded(page);
    await RunWith(page, ['2000', '2001', '12.5', '13']);
    await RunEnded(page);
    assert.deepEqual((await Columns(page)).Memo5, ['y=a+bx', 'a=12', 'b=0,5', 'a=12', 'b=0.5']);
  });
});
