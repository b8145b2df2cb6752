// "Can this deal be won?" beside the table: a first deal at its start answered from the
// table of first deals (a small fixture in the shipped format, served in its place), the
// solver in a Web Worker for everything else and wherever the table is not settled or
// not whole.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { playScript, withGamePage } from './game_page.mjs';
import { parseScript } from './replay_script.mjs';
import { kStartTime, scriptsDirectory, webScriptsDirectory } from './replay_tool.mjs';
import { serveSite } from './site.mjs';

const kSeedValues = 65536;

// The seed value a game started at the tests' start time shuffles its first deal from,
// worked out here as the generator takes it: the 18.2 Hz clock's reading (the step's
// start, truncated to hundredths), its seconds as a float, the top two words of that
// float as a double.
function seedValueAtTheStartTime() {
  const start = BigInt(((kStartTime.hours * 60 + kStartTime.minutes) * 60 + kStartTime.seconds) * 1000 +
    kStartTime.milliseconds) * 1000n;
  const tick = (start * 1193182n) / (65536n * 1000000n);
  const hundredths = Number((tick * 65536n * 100n) / 1193182n);
  const seconds = Math.fround(Math.fround(Math.floor(hundredths / 100)) + Math.fround(Math.fround(hundredths % 100) / 100));
  const bits = new DataView(new ArrayBuffer(8));
  bits.setFloat64(0, seconds);
  return bits.getUint16(0) ^ bits.getUint16(2);
}

function fnv1a32(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return hash;
}

// A table in the shipped format: every seed value `others`, the one given `verdict`.
function firstDealsTable(seed, verdict, others = 'U', { hash = null, ending = '\n' } = {}) {
  const verdicts = others.repeat(kSeedValues).split('');
  verdicts[seed] = verdict;
  const line = verdicts.join('');
  const digest = (hash ?? fnv1a32(line)).toString(16).padStart(8, '0');
  return Buffer.from(['twofold first deals 1', line, `fnv1a32 ${digest}`, ''].join(ending));
}

function readScript(directory, name) {
  return parseScript(readFileSync(path.join(directory, name), 'utf8'));
}

async function withGame(replaced, body) {
  const site = await serveSite(undefined, replaced);
  try {
    return await withGamePage(site.url, async (game) => {
      await game.open();
      return body(game);
    });
  } finally {
    await site.close();
  }
}

async function ask(game) {
  await game.page.evaluate(() => { window.twofoldTrace.answer = null; });
  await game.page.click('#deal-question');
  // "Asking the solver" comes first, with no verdict yet.
  await game.page.waitForFunction(() => {
    const answer = window.twofoldTrace.answer;
    return answer && !(answer.source === 'solver' && answer.verdict === null);
  }, null, { timeout: 60000 });
  const answer = await game.page.evaluate(() => ({ ...window.twofoldTrace.answer }));
  assert.equal(await game.page.textContent('#answer'), answer.text);
  return answer;
}

const kWinnable = 'A player who knew the stock could still win this game.';
const kLost = 'This game cannot be won from here, whatever the stock holds.';

test('the seed value worked out here is the one the page gives the deal', async () => {
  await withGame({}, async (game) => {
    const run = await playScript(game, readScript(scriptsDirectory, 'shuffled_deal.script'));
    assert.deepEqual(run.problems, []);
    assert.equal(await game.page.evaluate(() => TwofoldPage.firstDealSeed()), seedValueAtTheStartTime());
  });
});

test('a first deal at its start is answered by the table of first deals; once a card is dealt, by the solver', async () => {
  // The table says "not winnable" of this deal, which the solver finds a line for: each
  // answer shows where it came from.
  const seed = seedValueAtTheStartTime();
  await withGame({ 'first_deals.txt': firstDealsTable(seed, 'L', 'W') }, async (game) => {
    const run = await playScript(game, readScript(scriptsDirectory, 'shuffled_deal.script'));
    assert.deepEqual(run.problems, []);
    assert.deepEqual(await ask(game), { text: kLost, source: 'table', verdict: 'L' });
    assert.equal((await game.trace()).workersStarted, undefined);

    const dealt = await playScript(game, parseScript('click 595 410\nidle\n'));
    assert.deepEqual(dealt.problems, []);
    const answer = await ask(game);
    assert.equal(answer.source, 'solver');
    assert.equal(answer.verdict, 'W', answer.text);
    assert.match(answer.text, /^A player who knew the stock could still win this game\. \(The solver found a line in [\d.]+ s\.\)$/);
    // The answer goes with the next click on the table.
    await game.page.mouse.click(683, 300);
    await game.page.waitForFunction(() => document.getElementById('answer').textContent === '');
  });
});

for (const [what, table] of [
  ['a deal the table has not settled', (seed) => firstDealsTable(seed, 'U', 'L')],
  ['a table whose hash is wrong', (seed) => firstDealsTable(seed, 'L', 'L', { hash: 0x12345678 })],
  ['a table of CR LF lines', (seed) => firstDealsTable(seed, 'L', 'L', { ending: '\r\n' })],
  ['a table that is cut short', (seed) => firstDealsTable(seed, 'L', 'L').subarray(0, 40000)],
  ['no table at all', () => null],
]) {
  test(`the solver answers for a first deal at its start with ${what}`, async () => {
    const seed = seedValueAtTheStartTime();
    await withGame({ 'first_deals.txt': table(seed) }, async (game) => {
      const run = await playScript(game, readScript(scriptsDirectory, 'shuffled_deal.script'));
      assert.deepEqual(run.problems, []);
      const answer = await ask(game);
      assert.equal(answer.source, 'solver');
      assert.equal(answer.verdict, 'W', answer.text);
    });
  });
}

test('the table the build ships is taken whole, and asked for a first deal at its start', async () => {
  await withGame({}, async (game) => {
    const run = await playScript(game, readScript(scriptsDirectory, 'shuffled_deal.script'));
    assert.deepEqual(run.problems, []);
    const answer = await ask(game);
    assert.equal((await game.trace()).firstDealsTable, true);
    // Where the table has not settled the deal, the solver has.
    assert.ok(answer.source === 'table' || answer.verdict === 'W', answer.text);
  });
});

test('the solver answers for the unshuffled deck, and the game plays on', async () => {
  await withGame({}, async (game) => {
    const run = await playScript(game, readScript(webScriptsDirectory, 'moves_on_the_table.script'));
    assert.deepEqual(run.problems, []);
    const answer = await ask(game);
    assert.deepEqual([answer.source, answer.verdict], ['solver', 'W']);
    assert.match((await game.trace()).solverOutput, /^winnable \(\d+ moves\)/);
    const more = await playScript(game, readScript(webScriptsDirectory, 'one_more_move.script'));
    assert.deepEqual(more.problems, []);
  });
});

test('the solver says when it could not tell in its time', async () => {
  await withGame({}, async (game) => {
    const run = await playScript(game, readScript(scriptsDirectory, 'shuffled_deal.script').concat(
      parseScript('click 595 410\nidle\n')));
    assert.deepEqual(run.problems, []);
    // A bound far too short to settle this deal (the solver takes a tenth of a second).
    await game.page.evaluate(() => { window.twofoldTrace.solverSeconds = 0.001; });
    assert.deepEqual(await ask(game), {
      text: 'The solver could not tell in 0.001 s whether this game can still be won.', source: 'solver', verdict: 'U',
    });
  });
});

test('before any game has been played there is nothing to ask about', async () => {
  await withGame({}, async (game) => {
    assert.deepEqual(await ask(game), { text: 'There is no game in play to ask about yet.', source: 'none', verdict: null });
  });
});
