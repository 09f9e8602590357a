// One run's display time on two builds of the page, alternated in one
// headless Chromium so that both see the same load: from the click on the
// last answer's OK to the run's results laid out (the module's last steps,
// the columns, the chart's painting and the page's layout). Each round
// opens each page afresh and times five ten-year runs on it.
// Usage: node bench/web/compare-display.mjs SITE_A SITE_B [ROUNDS]
// Pin it to one core for steadier figures: taskset -c N node ...
import path from 'node:path';

import { LaunchBrowser, OpenPage, ServeSite } from '../../web/tests/support/browser.js';
import { DriveRuns } from '../../web/tests/support/pageDriver.js';

const sites = process.argv.slice(2, 4).map(site => path.resolve(site));
const rounds = Number(process.argv[4] ?? 10);
const kTenYears = ['2000', '2009', '10', '12', '15', '11', '18', '20', '19', '25', '24', '30'];

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const servers = await Promise.all(sites.map(site => ServeSite(site)));
const browser = await LaunchBrowser();
try {
  const times = sites.map(() => []);
  for (let round = 0; round < rounds; ++round) {
    for (const [k, server] of servers.entries()) {
      const page = await OpenPage(browser, server.url);
      const runs = await DriveRuns(page, Array.from({ length: 5 }, () => kTenYears), { timed: true });
      times[k].push(...runs.map(run => run.displayMs));
      await page.close();
    }
  }
  for (const [k, site] of sites.entries()) {
    console.log(`${site}: one run's display, median ${Median(times[k]).toFixed(2)} ms of ${times[k].length}`
      + ` (min ${Math.min(...times[k]).toFixed(2)}, max ${Math.max(...times[k]).toFixed(2)})`);
  }
} finally {
  await browser.close();
  for (const server of servers) server.stop();
}
