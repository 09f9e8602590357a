// The page's module draws each shared chart case (tests/chart/drawing-cases.json)
// as the chart library does for the window: the digest of the drawing the
// module hands the page is the one the library's test checks.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import { OpenPage, UseBrowser } from './support/browser.js';

const kCases = JSON.parse(
  readFileSync(path.resolve(import.meta.dirname, '../../tests/chart/drawing-cases.json'), 'utf8'),
);

// FNV-1a 64 of the text's UTF-8 bytes, as sixteen hexadecimal digits.
function Digest(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, 'utf8')) hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
  return hash.toString(16).padStart(16, '0');
}

describe("the page's chart drawing", () => {
  const use = UseBrowser();

  it('draws every shared case as the chart library does', { timeout: 120000 }, async () => {
    const page = await OpenPage(use.browser, use.site.url);
    const drawings = await page.evaluate(({ measure, chart, cases }) => {
      const core = Form1.core;
      const rgb = hex => [1, 3, 5].map(at => parseInt(hex.slice(at, at + 2), 16));
      const values = given => {
        if (Array.isArray(given)) return given.map(Number);
        const { count, cycle, slope = 0 } = given;
        return Array.from({ length: count }, (_, i) => cycle[i % cycle.length] + i * slope);
      };
      return cases.map(testCase => {
        const firstYear = testCase.firstYear ?? chart.firstYear;
        const years = testCase.years ?? Infinity;
        const id = core.ChartCreate(
          {
            title: chart.title,
            backWall: rgb(chart.backWall),
            backWallClear: chart.backWallClear,
            lineHeight: measure.lineHeight,
            fontSize: measure.fontSize,
          },
          text => [...text].length * measure.charWidth,
        );
        testCase.series.forEach((series, s) => {
          core.ChartAddSeries(id, series.title, rgb(series.colour));
          values(series.values).forEach((value, i) =>
            core.ChartAddPoint(id, s, value, String(firstYear + (i % years))),
          );
        });
        return core.ChartDrawing(id, chart.width, chart.height, '.');
      });
    }, kCases);
    assert.deepEqual(
      drawings.map((drawing, k) => [kCases.cases[k].name, Digest(drawing)]),
      kCases.cases.map(testCase => [testCase.name, testCase.digest]),
    );
    assert.deepEqual(page.failures, []);
  });
});
