// The modal boxes as a keyboard, a mouse and a small screen meet them: a box
// keeps the keyboard whatever is clicked around it, the focus goes straight
// into each box's field, and a box can be reached on any screen and zoom.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { OpenPage, UseBrowser } from './support/browser.js';
import { Answer, ClickButton1, Close, OpenBox, RunEnded, RunWith } from './support/driving.js';

async function CentreOf(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Where the open box lies in the viewport, and the viewport's size.
function BoxPlace(page) {
  return page.$eval('dialog[open]', dialog => {
    const r = dialog.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
  });
}

describe('the boxes on the page', () => {
  const use = UseBrowser();

  it('keep the keyboard after a click on the button again, a double-click on it, or a click on the chart or the caption', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const disturbances = {
      'a second click on the button': async () => page.mouse.click(...(await CentreOf(page, '[data-name=Button1]'))),
      'a double-click on the button': async () =>
        page.mouse.click(...(await CentreOf(page, '[data-name=Button1]')), { count: 2 }),
      'a click on the chart': async () => page.mouse.click(...(await CentreOf(page, '[data-name=Chart1]'))),
      'a click on the caption': async () => page.mouse.click(...(await CentreOf(page, 'dialog[open] .caption'))),
      'a double-click on the caption': async () =>
        page.mouse.click(...(await CentreOf(page, 'dialog[open] .caption')), { count: 2 }),
      // As when the browser's own window gives the focus back to the page.
      'the focus lost to the page': async () => page.evaluate(() => document.activeElement.blur()),
    };
    const answers = ['2000', '2004', '10', '12', '15', '17'];
    await ClickButton1(page);
    for (const [k, [what, disturb]] of Object.entries(disturbances).entries()) {
      await OpenBox(page);
      await disturb();
      // A click leaves the focus in the field; the first key brings it back.
      if (what.startsWith('a ')) assert.ok((await OpenBox(page)).focused, `the field keeps the focus after ${what}`);
      // Typed over the default, which is still wholly selected.
      await page.keyboard.type(answers[k]);
      assert.equal(await page.$eval('dialog[open] input', input => input.value), answers[k], what);
      await Close(page, 'enter');
    }
    // The sixth answer was the value of 2003: each Enter reached its box.
    assert.equal((await OpenBox(page)).value, '2004');
    await Answer(page, '20');
    await RunEnded(page);
    assert.deepEqual(await page.evaluate(() => Form1.Memo2.Lines().slice(1)), ['10', '12', '15', '17', '20']);
  });

  it('put the focus straight into each box and back on the analysis button only when the run ends', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await page.evaluate(() => {
      window.focused = [];
      document.addEventListener('focusin', event => {
        const target = event.target;
        window.focused.push(target.dataset.name ?? target.className);
      });
    });
    await page.focus('[data-name=Button1]');
    await page.keyboard.press('Enter');
    for (let i = 0; i < 6; ++i) await Answer(page, null, 'enter');
    await RunEnded(page);
    assert.deepEqual(await page.evaluate(() => window.focused), [
      'Button1',
      'answer',
      'answer',
      'answer',
      'answer',
      'answer',
      'answer',
      'Button1',
    ]);
  });

  it('take a pasted spreadsheet cell up to its line break, so that the run goes on', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2001']);
    const paste = text =>
      page.$eval(
        'dialog[open] input',
        (input, text) => {
          const data = new DataTransfer();
          data.setData('text/plain', text);
          input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        },
        text,
      );
    for (const cell of ['1.5\n', '2.5\r\n3.5\n']) {
      await OpenBox(page);
      await paste(cell);
      await Close(page, 'enter');
    }
    await RunEnded(page);
    assert.deepEqual(await page.evaluate(() => Form1.Memo2.Lines().slice(1)), ['1.5', '2.5']);
  });

  it('leave the windows out of the focus order and the accessibility tree while one is open', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    await OpenBox(page);
    assert.equal(await page.$eval('#desktop', desktop => desktop.getAttribute('aria-hidden')), 'true');
    assert.deepEqual(
      await page.$$eval('#desktop [tabindex="0"], #desktop a[href]:not([tabindex="-1"])', all => all.length),
      0,
    );
    const tree = await page.accessibility.snapshot();
    const names = [];
    const walk = node => {
      names.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(tree);
    assert.ok(names.includes('Enter since what year to make the analysis'));
    assert.ok(!names.includes('To begin the analysis'), 'the analysis button is hidden');
    assert.ok(!names.includes('Year'), 'the columns are hidden');
    // Tab goes round the box's own controls.
    const visited = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      visited.push(await page.evaluate(() => document.querySelector('dialog[open]').contains(document.activeElement)));
    }
    assert.deepEqual(visited, [true, true, true, true]);
    await page.keyboard.press('Escape');
    await OpenBox(page);
  });

  it('stay inside the viewport on a narrow screen and at 400 per cent, scrolling their layer where they cannot fit', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await ClickButton1(page);
    await OpenBox(page);
    const cases = [
      // A phone's width, and the 1024 by 768 screen at 400 per cent.
      { width: 320, height: 480, deviceScaleFactor: 1 },
      { width: 256, height: 192, deviceScaleFactor: 4 },
    ];
    for (const viewport of cases) {
      await page.setViewport(viewport);
      const place = await BoxPlace(page);
      assert.ok(place.left >= 0 && place.right <= place.width, `${JSON.stringify(viewport)}: ${JSON.stringify(place)}`);
      assert.ok(place.top >= 0, JSON.stringify(place));
    }
    // Smaller than the box: it starts at the top left corner, and its
    // buttons can be scrolled to.
    await page.setViewport({ width: 120, height: 90 });
    const tiny = await BoxPlace(page);
    assert.ok(tiny.left >= 0 && tiny.top >= 0, JSON.stringify(tiny));
    assert.ok(tiny.right <= tiny.width, JSON.stringify(tiny));
    const reached = await page.$eval('dialog[open] button.default', ok => {
      ok.scrollIntoView();
      const r = ok.getBoundingClientRect();
      return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
    });
    assert.ok(reached, 'OK scrolls into view');
    await Close(page, 'enter');
  });
});
