// The page in one file (morbane.html): opened from a file it starts with no
// request but its own and runs as the served page does; served, it works
// the same. The served index.html opened from a file, where the browser
// blocks its scripts, says in its HTML what to do.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, it } from 'node:test';

import { kOneFileUrl, kSite, OpenPage, UseBrowser } from './support/browser.js';
import { Columns, RunEnded, RunWith } from './support/driving.js';

const kBatch = process.env.MORBANE_BATCH ?? path.resolve(import.meta.dirname, '../../build/tools/batch/morbane-batch');

// The default analysis, then 2000 to 2002 with 10, 12 and 15.
async function TwoRuns(page) {
  await RunWith(page, [null, null, null, null, null, null]);
  await RunEnded(page);
  await RunWith(page, ['2000', '2002', '10', '12', '15']);
  await RunEnded(page);
  return Columns(page);
}

describe('the page in one file', () => {
  const use = UseBrowser();

  it('opened from a file, and served, gives the columns of the served page for the default analysis and a second run', async () => {
    const served = await OpenPage(use.browser, use.site.url);
    const expected = await TwoRuns(served);
    assert.deepEqual(expected.Memo5, ['y=a+bx', 'a=1998', 'b=1', 'a=7.33333349227905', 'b=2.5']);
    for (const url of [kOneFileUrl, `${use.site.url}morbane.html`]) {
      const page = await OpenPage(use.browser, url);
      assert.deepEqual(await TwoRuns(page), expected, url);
      assert.deepEqual(page.requests, [url], 'nothing is fetched but the page itself');
      assert.deepEqual(page.failures, []);
    }
  });

  it('carries the version that morbane-batch --version shows, as the served page does', async () => {
    const version = execFileSync(kBatch, ['--version'])
      .toString()
      .trim()
      .replace(/^morbane-batch /, '');
    for (const url of [kOneFileUrl, use.site.url]) {
      const page = await OpenPage(use.browser, url);
      assert.equal(await page.$eval('meta[name=morbane-version]', meta => meta.content), version, url);
    }
  });

  it('is the served index.html that, opened from a file, says how to serve it or to open the one file, and hides it once started', async () => {
    const page = await use.browser.newPage();
    await page.goto(pathToFileURL(path.join(kSite, 'index.html')).href);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('not-started')).visibility === 'visible');
    const text = await page.$eval('#not-started', p => p.textContent.replace(/\s+/g, ' '));
    assert.match(text, /bash scripts\/web\.sh/);
    assert.match(text, /morbane\.html/);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);

    const served = await OpenPage(use.browser, use.site.url);
    assert.equal(await served.$eval('#not-started', p => getComputedStyle(p).display), 'none');
    const oneFile = await OpenPage(use.browser, kOneFileUrl);
    assert.equal(await oneFile.$('#not-started'), null, 'the one file has no message of blocked scripts');
  });
});
