// The web page's benchmark (bench/web_page.mjs) in its quick form, so that it cannot rot;
// its figures are not checked here.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

import { topDirectory } from './site.mjs';

test('the web page benchmark runs', () => {
  const run = spawnSync(process.execPath, [path.join(topDirectory, 'bench/web_page.mjs'), '--quick'],
    { encoding: 'utf8', timeout: 180000 });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  for (const figure of ['first picture', 'idle CPU at the table', 'idle CPU, blank page']) {
    assert.match(run.stdout, new RegExp(`${figure} +[0-9.]+`), run.stdout);
  }
});
