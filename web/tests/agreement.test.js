// A thousand random answer sets through the page's dialogs give the same
// column texts, chart points and boxes as morbane-batch --json on the same
// lines, one window and one input alike, on the served page and on the page
// in one file opened from a file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { describe, it } from 'node:test';

import { kOneFileUrl, OpenPage, UseBrowser } from './support/browser.js';
import { DriveRuns } from './support/pageDriver.js';
import { Generator, RandomAnswers } from './support/randomRuns.js';

const kBatch = process.env.MORBANE_BATCH ?? path.resolve(import.meta.dirname, '../../build/tools/batch/morbane-batch');
const kRuns = Number(process.env.MORBANE_AGREEMENT_RUNS ?? 1000);
const kSeed = Number(process.env.MORBANE_AGREEMENT_SEED ?? 20021999);

function BatchRuns(answerSets) {
  const input = answerSets.map(answers => `${answers.join('\t')}\n`).join('');
  let output;
  try {
    output = execFileSync(kBatch, ['--json'], { input, env: { ...process.env, LC_ALL: 'C' }, maxBuffer: 1 << 28 });
  } catch (failure) {
    // Exit status 1: some run ended with an error box, as some do here.
    if (failure.status !== 1) throw failure;
    output = failure.stdout;
  }
  return output
    .toString('utf8')
    .trim()
    .split('\n')
    .map(line => {
      const run = JSON.parse(line);
      delete run.line;
      delete run.statistics; // the page shows what the window shows, no statistics
      for (const points of Object.values(run.series)) {
        for (const point of points) if (Object.is(point[1], -0)) point[1] = '-0';
      }
      return run;
    });
}

describe('the page against morbane-batch', () => {
  const use = UseBrowser();

  const pages = { 'the served page': () => use.site.url, 'the page in one file, from a file': () => kOneFileUrl };
  for (const [name, Url] of Object.entries(pages)) {
    it(
      `gives the same results for ${kRuns} random answer sets (seed ${kSeed}) on ${name}`,
      { timeout: 600000 },
      async () => {
        const random = Generator(kSeed);
        const answerSets = Array.from({ length: kRuns }, () => RandomAnswers(random));
        const expected = BatchRuns(answerSets);
        assert.equal(expected.length, kRuns);
        const page = await OpenPage(use.browser, Url());
        const chunk = 100;
        for (let start = 0; start < kRuns; start += chunk) {
          const got = await DriveRuns(page, answerSets.slice(start, start + chunk));
          got.forEach(({ displayMs, ...run }, k) => {
            const index = start + k;
            assert.deepEqual(run, expected[index], `run ${index + 1}, answers ${JSON.stringify(answerSets[index])}`);
          });
        }
        assert.deepEqual(page.failures, []);
      },
    );
  }
});
