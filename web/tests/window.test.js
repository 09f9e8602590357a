// The main window's behaviour beside the analysis: column resizing, the
// help window, the chart's drawing, the link label, hints, Tab order,
// modality and the names a screen reader reads.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { OpenPage, UseBrowser } from './support/browser.js';
import { Answer, ClickButton1, Close, OpenBox, RunEnded, RunWith } from './support/driving.js';

// Each result column's left edge and width, Memo1 first.
function MemoPlaces(page) {
  return page.evaluate(() => Form1.memoNames.map(n => [Form1[n].element.offsetLeft, Form1[n].element.offsetWidth]));
}

async function Drag(page, selector, fromX, toX) {
  const box = await (await page.$(selector)).boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + fromX, y);
  await page.mouse.down();
  await page.mouse.move(box.x + toX, y, { steps: 5 });
  await page.mouse.up();
}

async function MoveOnto(page, selector, dx = 3, dy = 3) {
  const box = await (await page.$(selector)).boundingBox();
  await page.mouse.move(box.x + dx, box.y + dy);
}

describe('the main window on the page', () => {
  const use = UseBrowser();

  it('moves and resizes the columns under their sections when a divider is dragged', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    // As designed, before any drag.
    assert.deepEqual((await MemoPlaces(page))[1], [56, 129]);
    await Drag(page, '[data-name=HeaderControl1]', 58, 80);
    assert.deepEqual(await MemoPlaces(page), [
      [0, 80],
      [80, 125],
      [205, 125],
      [330, 125],
      [455, 100],
      [555, 116],
      [671, 150],
    ]);
    // Past the left edge of "Morbane": that section and its column close.
    await Drag(page, '[data-name=HeaderControl1]', 205, 10);
    assert.deepEqual((await MemoPlaces(page)).slice(0, 3), [
      [0, 80],
      [80, 0],
      [80, 125],
    ]);
    // The closed section opens again from the right side of its divider.
    await Drag(page, '[data-name=HeaderControl1]', 82, 120);
    assert.deepEqual((await MemoPlaces(page)).slice(1, 3), [
      [80, 38],
      [118, 125],
    ]);
    const header = await page.$eval('[data-name=HeaderControl1]', h => h.offsetWidth);
    assert.ok(header >= 118 + 125 * 2 + 100 + 116 + 150, 'the header spans the scrolled width');
  });

  it('shows one help window with its text however often it is asked for, and keeps it when closed', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    assert.equal(await page.$eval('.help-window', w => w.hidden), true);
    await page.click('[data-name=Button2]');
    await page.click('[data-name=Button2]');
    assert.equal(await page.$$eval('.help-window', all => all.filter(w => !w.hidden).length), 1);
    assert.equal(await page.$eval('.help-window .caption', c => c.textContent), 'Help');
    assert.deepEqual(await page.evaluate(() => Form2.Memo1.Lines()), [
      'The program calculates the analysis much? Years (summer) dynamics (changes).',
      'Though she  is possible for using and for annual dynamics (changes) of morbane.',
      'For the beginning jobs it is necessary to press the button To start (begin) the ',
      'analysis, and an input (entrance)',
      'dialogue questions to enter the necessary information.',
      'The program is constructed on a principle of calculation linear dependences.',
      'Except for it there is a Rate of growth, rate gain - which show on',
      'degree expressivenesses tendencies.',
      'Technical support and questions on to the address: www.example.org',
      '',
    ]);
    await page.click('.help-window .memo');
    await page.keyboard.type('note');
    await page.click('.help-window .close-box');
    assert.equal(await page.$eval('.help-window', w => w.hidden), true);
    await page.click('[data-name=Button2]');
    assert.match((await page.evaluate(() => Form2.Memo1.Lines())).join('\n'), /note/);
    // The main window stays usable beside it.
    await ClickButton1(page);
    assert.equal((await OpenBox(page)).kind, 'input');
  });

  it('draws the red and the green series where the window program puts their points', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2002', '10', '4', '0']);
    await Close(page);
    await Close(page);
    await RunEnded(page);
    const found = await page.evaluate(() => {
      const chart = Form1.Chart1;
      const g = chart.Geometry();
      const ratio = chart.canvas.width / chart.width;
      const pixels = chart.context.getImageData(0, 0, chart.canvas.width, chart.canvas.height);
      const near = (x, y, test) => {
        for (let dx = -2; dx <= 2; ++dx) {
          for (let dy = -2; dy <= 2; ++dy) {
            const px = Math.round((x + dx) * ratio);
            const py = Math.round((y + dy) * ratio);
            const at = (py * pixels.width + px) * 4;
            if (test(pixels.data[at], pixels.data[at + 1], pixels.data[at + 2], pixels.data[at + 3])) return true;
          }
        }
        return false;
      };
      const red = (r, gr, b, a) => a > 100 && r > gr + 60 && r > b + 60;
      const green = (r, gr, b, a) => a > 100 && gr > r + 30 && gr > b + 30;
      const points = (series, test) => series.values.map((v, i) => near(g.XPixel(i), g.YPixel(v), test));
      return {
        red: points(Form1.Series1, red),
        green: points(Form1.Series2, green),
        xs: [0, 1, 2].map(i => g.XPixel(i) - g.Front.left),
        width: g.Front.right - g.Front.left,
        top: g.YPixel(10) - g.Front.top,
        bottom: g.YPixel(Form1.Series2.values[2]) - g.Front.bottom,
        labels: chart.ShownLabelPositions(g).map(p => chart.LabelAt(p)),
      };
    });
    assert.deepEqual(found.red, [true, true, true], JSON.stringify(found));
    assert.deepEqual(found.green, [true, true, true]);
    // Positions 0..2 span the plot's front from edge to edge; the values
    // from the lowest to the highest span it from bottom to top.
    assert.deepEqual(found.xs, [0, found.width / 2, found.width]);
    assert.equal(found.top, 0);
    assert.equal(found.bottom, 0);
    assert.deepEqual(found.labels, ['2000', '2001', '2002']);
  });

  it("draws the chart again at the screen's resolution when the device pixels per pixel change", async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await RunWith(page, ['2000', '2002', '10', '12', '15']);
    await RunEnded(page);
    const size = () => page.$eval('[data-name=Chart1]', c => [c.width, c.height]);
    assert.deepEqual(await size(), [609, 281]);
    // A zoom to 300 per cent of the 1024 by 768 screen.
    await page.setViewport({ width: 341, height: 256, deviceScaleFactor: 3 });
    await page.waitForFunction(() => Form1.Chart1.canvas.width === 1827);
    assert.deepEqual(await size(), [1827, 843]);
    // Drawn again: the red line is there at the new scale.
    const red = await page.evaluate(() => {
      const chart = Form1.Chart1;
      const g = chart.Geometry();
      const [r, gr, b] = chart.context.getImageData(
        Math.round(g.XPixel(1) * 3),
        Math.round(g.YPixel(12) * 3),
        1,
        1,
      ).data;
      return r > gr + 60 && r > b + 60;
    });
    assert.ok(red);
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await page.waitForFunction(() => Form1.Chart1.canvas.width === 609);
  });

  it("serves the program's icon as its own", async () => {
    const page = await use.browser.newPage();
    const statuses = [];
    page.on('response', response => statuses.push([new URL(response.url()).pathname, response.status()]));
    await page.goto(use.site.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    const icon = await page.$eval('link[rel=icon]', link => link.href);
    const response = await page.evaluate(async url => {
      const got = await fetch(url);
      return [got.status, (await got.text()).includes('<svg')];
    }, icon);
    assert.deepEqual(response, [200, true]);
    assert.deepEqual(
      statuses.filter(([, status]) => status >= 400),
      [],
    );
  });

  it('keeps a single spike visible where many points share a pixel column', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const spike = await page.evaluate(() => {
      const chart = Form1.Chart1;
      for (let i = 0; i < 5000; ++i) Form1.Series1.Add(i === 2500 ? 100 : 1, '2000', 'rgb(255, 0, 0)');
      chart.Paint();
      const g = chart.Geometry();
      const x = Math.floor(g.XPixel(2500));
      const y = Math.ceil(g.YPixel(100)) + 1;
      const [r, gr, b] = chart.context.getImageData(x, y, 1, 1).data;
      const [r2] = chart.context.getImageData(x + 40, y, 1, 1).data;
      return { spike: [r, gr, b], beside: r2 };
    });
    assert.deepEqual(spike.spike, [255, 0, 0]);
    assert.notEqual(spike.beside, 255);
  });

  it('turns the link label red under the pointer and blue over the bare window, and opens the address in a new tab', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const colour = () => page.$eval('[data-name=Label1]', l => getComputedStyle(l).color);
    await MoveOnto(page, '[data-name=Label1]');
    assert.equal(await colour(), 'rgb(255, 0, 0)');
    await MoveOnto(page, '[data-name=Label2]');
    assert.equal(await colour(), 'rgb(255, 0, 0)', 'another label leaves it red');
    // The bare window between the buttons and the labels.
    await MoveOnto(page, '[data-name=Button2]', 60, 100);
    assert.equal(await colour(), 'rgb(0, 0, 255)');
    const link = await page.$eval('[data-name=Label1]', l => [l.href, l.target, l.rel, l.textContent]);
    assert.deepEqual(link, ['https://www.example.org/', '_blank', 'noopener', 'www.example.org']);
    // The click follows the link; the test stops it there, so nothing is
    // fetched from another host.
    await page.evaluate(() => {
      window.followed = null;
      window.addEventListener(
        'click',
        event => {
          window.followed = !event.defaultPrevented;
          event.preventDefault();
        },
        { once: true },
      );
    });
    await page.click('[data-name=Label1]');
    assert.equal(await page.evaluate(() => window.followed), true);
  });

  it('shows the hint under the pointer in the status bar', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const simpleText = () => page.$eval('[data-name=StatusBar1]', bar => bar.textContent);
    const cases = [
      ['Memo1', 'Here the information on year'],
      ['Memo7', ''],
      ['HeaderControl1', 'Вы можите перетаскивать ползунок для изменения размеров'],
      ['Button2', 'нажмите для получения справки и продукте'],
      ['Chart1', ''],
      ['StatusBar1', 'Here the information on the designed tendency of morbane'],
    ];
    for (const [name, hint] of cases) {
      await MoveOnto(page, `[data-name=${name}]`, 20, 5);
      assert.equal(await simpleText(), hint, name);
    }
    assert.equal(await page.$eval('[data-name=Memo7]', m => m.title), '', 'no tooltip on Memo7');
    assert.equal(await page.$eval('[data-name=Memo1]', m => m.title), 'Here the information on year');
  });

  it('goes through the seven columns and both buttons by Tab, and nothing else takes input while a box is open', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    await page.click('[data-name=Memo1]');
    const order = [];
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.dataset.name));
    }
    // The designed order, with the chart (for its table) and the link label.
    assert.deepEqual(order, [
      'Memo2',
      'Memo3',
      'Memo4',
      'Memo5',
      'Memo6',
      'Memo7',
      'Chart1',
      'Button1',
      'Button2',
      'Label1',
    ]);
    assert.deepEqual(await page.$$eval('[tabindex]', all => all.filter(e => e.tabIndex > 0).length), 0);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    // Enter on the focused analysis button starts a run.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Enter');
    assert.equal((await OpenBox(page)).kind, 'input');
    await page.mouse.click(
      ...(await page.$eval('[data-name=Button2]', b => {
        const r = b.getBoundingClientRect();
        return [r.x + 5, r.y + 5];
      })),
    );
    assert.equal(await page.$eval('.help-window', w => w.hidden), true, 'the help button takes no click');
    await Answer(page, '2002', 'escape');
    assert.equal((await OpenBox(page)).text, 'Enter on what year to make the analysis');
  });

  it('names every control for a screen reader', async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const tree = await page.accessibility.snapshot();
    const names = [];
    const walk = node => {
      if (['textbox', 'button', 'image', 'link'].includes(node.role)) names.push([node.role, node.name]);
      for (const child of node.children ?? []) walk(child);
    };
    walk(tree);
    for (const heading of [
      'Year',
      'Morbane',
      'Y=a+bxi',
      'delta I=Yi-(a+bxi)',
      'The equation',
      'Rate of growth',
      'Conclusions',
    ]) {
      assert.ok(
        names.some(([role, name]) => role === 'textbox' && name.startsWith(heading)),
        heading,
      );
    }
    assert.ok(names.some(([role, name]) => role === 'button' && name === 'To begin the analysis'));
    assert.ok(names.some(([role, name]) => role === 'button' && name === 'The information'));
    assert.ok(
      names.some(
        ([role, name]) => role === 'image' && name === 'Comparison of an actual level of morbane with the tendency',
      ),
    );
    assert.ok(names.some(([role, name]) => role === 'link' && name === 'www.example.org'));
  });
});
