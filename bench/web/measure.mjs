// The page's figures, measured in one headless Chromium in one run:
// - time to the first paint with the module ready, against a blank page
//   with one textarea served the same way, and of the page in one file
//   opened from a file;
// - the module's and the scripts' size, raw and gzip-compressed;
// - one run's display after its last answer;
// - the 1,000th run's display in the same page against the 1st.
// Usage: node bench/web/measure.mjs [SITE]   (default build-web/site)
// LOADS (default 15) sets the loads of each page, RUNS (default 1000) the
// runs before the late display's; fewer check that it runs, not the figures.
import { copyFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { LaunchBrowser, ServeSite } from '../../web/tests/support/browser.js';
import { DriveRuns } from '../../web/tests/support/pageDriver.js';
import { Generator, RandomAnswers } from '../../web/tests/support/randomRuns.js';

const site = path.resolve(process.argv[2] ?? 'build-web/site');
const kLoads = Number(process.env.LOADS || 15);
const kRuns = Math.max(10, Number(process.env.RUNS || 1000));

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function Files(folder) {
  return readdirSync(folder, { recursive: true })
    .map((name) => path.join(folder, name))
    .filter((file) => statSync(file).isFile());
}

function Sizes() {
  let raw = 0;
  let gzip = 0;
  const rows = [];
  for (const file of Files(site)) {
    if (!/\.(wasm|js|css|html)$/.test(file)) continue;
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    rows.push([path.relative(site, file), bytes.length, packed]);
  }
  return { rows, raw, gzip };
}

// Milliseconds from the start of navigation to the first frame after the
// page is ready: the module loaded and the windows laid out, or for the
// blank page its content parsed.
async function TimeToPaint(browser, url, ready) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(ready);
  const paintedAt = await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now())))));
  await page.close();
  return paintedAt;
}

// Milliseconds from the click on the last answer's OK to the run's results
// laid out: the module's last steps, the columns, the chart's painting and
// the page's layout; one figure per run.
async function MeasureDisplay(page, answers, runs) {
  const results = await DriveRuns(page, Array.from({ length: runs }, () => answers), { timed: true });
  return results.map((run) => run.displayMs);
}

const scratch = mkdtempSync(path.join(tmpdir(), 'morbane-bench-'));
cpSync(site, scratch, { recursive: true });
copyFileSync(new URL('./blank.html', import.meta.url), path.join(scratch, 'blank.html'));
const server = await ServeSite(scratch);
const browser = await LaunchBrowser();
try {
  const page = [];
  const blank = [];
  const oneFile = [];
  const ready = () => document.documentElement.dataset.ready === 'true';
  const oneFileUrl = pathToFileURL(path.join(scratch, 'morbane.html')).href;
  // Alternated, so all see the same load on the machine.
  for (let i = 0; i < kLoads; ++i) {
    page.push(await TimeToPaint(browser, server.url, ready));
    blank.push(await TimeToPaint(browser, `${server.url}blank.html`, () => document.readyState !== 'loading'));
    oneFile.push(await TimeToPaint(browser, oneFileUrl, ready));
  }
  const sizes = Sizes();

  const tab = await browser.newPage();
  await tab.goto(server.url);
  await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const tenYears = ['2000', '2009', '10', '12', '15', '11', '18', '20', '19', '25', '24', '30'];
  const first = await MeasureDisplay(tab, tenYears, 5);
  const random = Generator(7);
  await DriveRuns(tab, Array.from({ length: kRuns - 10 }, () => RandomAnswers(random)));
  const late = await MeasureDisplay(tab, tenYears, 5);
  const runs = kRuns;

  console.log('Files (bytes, raw and gzip -9):');
  for (const [name, raw, gzip] of sizes.rows) console.log(`  ${name.padEnd(24)} ${String(raw).padStart(8)} ${String(gzip).padStart(8)}`);
  console.log(`  ${'all'.padEnd(24)} ${String(sizes.raw).padStart(8)} ${String(sizes.gzip).padStart(8)}   (target: under 300 kB gzip)`);
  const ours = Median(page);
  const theirs = Median(blank);
  console.log(`First paint, module ready: ${ours.toFixed(1)} ms; blank page with a textarea: ${theirs.toFixed(1)} ms;`
    + ` ratio ${(ours / theirs).toFixed(2)} (median of ${kLoads}; target: at most 1.5)`);
  console.log(`First paint of the page in one file opened from a file, module ready: ${Median(oneFile).toFixed(1)} ms;`
    + ` ratio to the blank page ${(Median(oneFile) / theirs).toFixed(2)}`);
  console.log(`A run's display after its last answer, runs 1-5: ${first.map((t) => t.toFixed(1)).join(', ')} ms`
    + ` (median ${Median(first).toFixed(1)}; target: under 3 ms, the first included)`);
  console.log(`The same run as runs ${runs - 4}-${runs}: ${late.map((t) => t.toFixed(1)).join(', ')} ms`
    + ` (median ${Median(late).toFixed(1)}); ratio to runs 1-5: ${(Median(late) / Median(first)).toFixed(2)} (target: within 2)`);
} finally {
  await browser.close();
  server.stop();
  rmSync(scratch, { recursive: true, force: true });
}
