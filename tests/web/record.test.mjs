// The record of games in the page: the same record the desktop keeps, in the page's
// store, and on request the summary `twofold --stats` prints of it, the deals judged.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { playScript, withGamePage } from './game_page.mjs';
import { parseScript } from './replay_script.mjs';
import { buildDirectory, removeDirectory, scratchDirectory, webScriptsDirectory } from './replay_tool.mjs';
import { serveSite } from './site.mjs';

function readScript(name) {
  return parseScript(readFileSync(path.join(webScriptsDirectory, name), 'utf8'));
}

// The desktop's summary of a stats.csv: `twofold --stats` in a data home of its own.
function desktopSummary(record) {
  const home = scratchDirectory('twofold-web-record');
  try {
    mkdirSync(path.join(home, 'twofold'));
    writeFileSync(path.join(home, 'twofold', 'stats.csv'), record);
    const run = spawnSync(path.join(buildDirectory, 'twofold'), ['--stats'], {
      env: { ...process.env, XDG_DATA_HOME: home, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' },
      encoding: 'utf8',
    });
    assert.equal(run.status, 0, run.stderr);
    assert.doesNotMatch(run.stderr, /not a record|newer/, run.stderr);
    return run.stdout;
  } finally {
    removeDirectory(home);
  }
}

test('the record of games is kept as the desktop keeps it, and its summary is the one twofold --stats prints', async () => {
  const site = await serveSite();
  try {
    await withGamePage(site.url, async (game) => {
      await game.open();
      const run = await playScript(game, readScript('moves_on_the_table.script'));
      assert.deepEqual(run.problems, []);

      await game.page.click('#show-record');
      assert.equal(await game.page.isVisible('#record'), true);
      // The deal (the unshuffled deck) is put to the solver, then the summary shown again.
      await game.page.waitForFunction(() => window.twofoldTrace.recordJudging === false, null, { timeout: 60000 });
      const shown = await game.page.textContent('#record-summary');
      assert.match(shown, /^games: +1\nwins: +0\n/);
      assert.match(shown, /\nleft open: +1 \(to be continued\)\n/);
      assert.match(shown, /\n {2}could be won: +1 \(of 1 the solver settled\)\n/);
      assert.deepEqual((await game.trace()).recordProblems, []);

      const kept = await game.storedFiles('record');
      assert.deepEqual([...kept.keys()], ['stats.csv']);
      const record = kept.get('stats.csv').toString('utf8');
      assert.match(record, /^# twofold record of games, format \d+\n/);
      // The game in play: its line written as it began, open.
      assert.match(record, /\n[^,]+,unshuffled,unshuffled,[^,]+,\d+,\d+,open,[^,]*,yes\n$/);
      assert.equal(shown, desktopSummary(record));

      // Esc closes it, and the table has the keys again.
      await game.page.keyboard.press('Escape');
      assert.equal(await game.page.isVisible('#record'), false);
      assert.equal(await game.page.evaluate(() => document.activeElement.id), 'screen');
    });
  } finally {
    await site.close();
  }
});
