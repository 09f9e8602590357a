// The page's arithmetic: the software extended type as the page's build
// compiles it to WebAssembly, run under node against the x87's known answers.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { describe, it } from 'node:test';

import { kSite } from './support/browser.js';

const kProgram = path.join(kSite, '..', 'tests', 'soft-extended-answers.js');

describe("the page's software extended type", () => {
  it("gives the x87's answer for every known operand pair", () => {
    const run = spawnSync(process.execPath, [kProgram], { encoding: 'utf8' });
    assert.equal(run.error, undefined);
    assert.equal(run.status, 0, run.stdout + run.stderr);
    assert.match(run.stdout, /^\d+ operand pairs, 0 results unlike the x87's$/m);
  });
});
