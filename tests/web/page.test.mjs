// The web build in Debian's chromium, as a player uses it: the window tests' replay
// scripts played on the page with real pointer and key events, against the replay tool
// given the same script (the same picture at every shot, read from the canvas, and the
// same files in the page's IndexedDB as the tool leaves in its directory); the play
// directory laid out as the launcher lays it; a reload in the middle of a game; a tab
// closed and a browser killed while the game saves; the sounds; the page's scaling.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { endGame, GamePage, playScript } from './game_page.mjs';
import { compareImages, decodePng, encodePng } from './png.mjs';
import {
  buildDirectory, compareFiles, filesIn, layOutAsTheLauncherDoes, layOutShippedData, removeDirectory, runReplay,
  scratchDirectory, scriptsDirectory, webScriptsDirectory,
} from './replay_tool.mjs';
import { parseScript, snapshotNames } from './replay_script.mjs';
import { Browser, serveSite, topDirectory } from './site.mjs';
import { checkScaledPage, largestFourByThree } from './scaled_page.mjs';
import { findTones, heardShare, noteAt, timelineOf } from './tones.mjs';

const kSampleRateHz = 48000;

let site;
before(async () => {
  site = await serveSite();
});
after(async () => {
  await site.close();
});

// A browser of the test's own, with an empty profile, closed and removed afterwards.
async function withBrowser(body, options = {}) {
  const browser = new Browser();
  try {
    const context = await browser.open(options.viewport, options.deviceScaleFactor,
      { hasTouch: options.touch ?? false, blockSiteData: options.blockSiteData ?? false });
    await GamePage.prepare(context);
    return await body(new GamePage(context, site.url, { touch: options.touch ?? false }), browser);
  } finally {
    await browser.dispose();
  }
}

const shippedData = () => filesIn(path.join(buildDirectory, 'data'));

function readScript(directory, name) {
  return parseScript(readFileSync(path.join(directory, name), 'utf8'));
}

// Shots that differ stay where a developer can look at them.
function keepForLooking(testName, shotPath, shown, expected) {
  const kept = path.join(topDirectory, 'build-web', 'web-failures', testName.replace(/[^\w.-]+/g, '_'));
  mkdirSync(kept, { recursive: true });
  writeFileSync(path.join(kept, `page-${shotPath}`), encodePng(shown));
  writeFileSync(path.join(kept, `replay-${shotPath}`), encodePng(expected));
  return kept;
}

// Each shot of the page against the replay tool's picture of the same name.
function expectSameShots(t, run, replayDirectory) {
  for (const shot of run.shots) {
    const expected = decodePng(readFileSync(path.join(replayDirectory, shot.path)));
    const difference = compareImages(shot.page, expected);
    if (difference !== '') {
      assert.fail(`${shot.path}: the page shows ${difference}; both pictures are in ` +
        keepForLooking(t.name, shot.path, shot.page, expected));
    }
  }
}

// The shuffled deal the replay tool lays out at the tests' start time.
function dealAtTheStartTime() {
  const directory = scratchDirectory('twofold-web-deal');
  try {
    layOutShippedData(directory);
    const dealt = runReplay(path.join(scriptsDirectory, 'shuffled_deal.script'), directory);
    assert.equal(dealt.status, 0, dealt.output);
    return readFileSync(path.join(directory, 'strtgame.dat'));
  } finally {
    removeDirectory(directory);
  }
}

// The shipped settings with the hints off: after a shuffle, whether they beep at a
// turn is a matter of luck.
function settingsWithHelpsOff() {
  const settings = shippedData().get('zarn.dat').toString('latin1');
  assert.ok(settings.endsWith('\r\n1\r\n'), settings);
  return Buffer.from(settings.slice(0, -3) + '0\r\n', 'latin1');
}

// Plays the script on the page and in the replay tool, each in a play directory laid
// out from the shipped data with `earlier` on top, and compares the two; `beforeEnd`
// looks at the page once the script has run.
async function expectPageAgreesWithReplay(t, game, directory, name, earlier = {}, beforeEnd = null) {
  const commands = readScript(directory, name);
  const replayDirectory = layOutAsTheLauncherDoes(earlier);
  try {
    const replay = runReplay(path.join(directory, name), replayDirectory);

    if (Object.keys(earlier).length > 0) await game.putFiles(earlier);
    await game.open();
    const run = await playScript(game, commands);
    if (beforeEnd && run.problems.length === 0) await beforeEnd(run);
    const sound = run.problems.length === 0 ? await game.sound() : null;
    const status = await endGame(game);
    assert.deepEqual(run.problems, [], `${name}: ${run.problems.join('; ')}\n${game.log.join('\n')}`);
    // A game closed with its tab ended as the replay tool ends a script that runs out.
    assert.equal(status ?? 0, replay.status, replay.output);

    expectSameShots(t, run, replayDirectory);
    const snapshots = snapshotNames(commands);
    const stored = await game.storedFiles();
    assert.equal(compareFiles(stored, filesIn(replayDirectory, snapshots)), '');
    return { run, status, stored, sound };
  } finally {
    removeDirectory(path.dirname(replayDirectory));
  }
}

describe('the window tests\' scripts on the page', () => {
  const extras = {
    'main_flow.script': {
      // A deal of an earlier game is there to be left alone: the unshuffled deck does
      // not replace it.
      earlier: () => ({ 'strtgame.dat': dealAtTheStartTime() }),
      check: (result) => {
        assert.equal(result.status, 0, 'the game did not end by its exit menu');
        assert.equal(result.stored.get('instr.dat').toString(), '"(OFF)"\r\n');
        assert.ok(result.stored.has('savegame.dat'));
      },
    },
    'middle_button.script': {
      check: (result) => {
        assert.equal(result.status, 0, 'the middle button did not end the game');
        assert.equal(compareFiles(result.stored, shippedData()), '');
      },
    },
    'middle_button_no_help.script': {
      earlier: () => ({ 'instr.dat': Buffer.from('"(OFF)"\r\n') }),
      check: (result) => assert.equal(result.status, 0),
    },
    'card_selected.script': {
      check: (result) => {
        assert.equal(result.status, null, 'the game ended before its tab was closed');
        assert.ok(result.stored.has('savegame.dat'));
      },
    },
    'sounds.script': {
      earlier: () => ({ 'zarn.dat': settingsWithHelpsOff() }),
      check: (result) => {
        // Two beeps, then a note for each of the 104 cards of the shuffle, on the audio
        // clock as the page gave them to the audio graph.
        const scheduled = timelineOf(result.sound.scheduled);
        const tones = findTones(scheduled, kSampleRateHz);
        const listed = tones.map((t) => `${t.startSample}: ${t.frequencyHz.toFixed(1)} Hz, ` +
          `${t.lengthSamples} samples, then ${t.silenceAfterSamples} silent`).join('\n');
        assert.equal(tones.length, 2 + 104, listed);
        tones.slice(0, 2).forEach((tone, i) => {
          assert.ok(Math.abs(tone.frequencyHz - 800) <= 4, `beep ${i + 1}: ${tone.frequencyHz} Hz`);
          // 0.12 s of tone and at least 0.04 s of silence after it.
          assert.ok(Math.abs(tone.lengthSamples - 5760) <= 2, `beep ${i + 1}: ${tone.lengthSamples}`);
          assert.ok(tone.silenceAfterSamples >= 1920 - 2, `beep ${i + 1} silence`);
        });
        tones.slice(2).forEach((tone, i) => {
          assert.notEqual(noteAt(tone.frequencyHz), 0, `note ${i + 1} at ${tone.frequencyHz} Hz`);
          // A 64th note at 120 quarter notes a minute is 1/32 s; it sounds for 7/8 of it.
          assert.ok(Math.abs(tone.lengthSamples - 1312.5) <= 2, `note ${i + 1}: ${tone.lengthSamples}`);
          assert.ok(tone.silenceAfterSamples >= 187, `note ${i + 1} silence\n${listed}`);
        });
        // And the graph played them, sample for sample on the same clock. Headless
        // chromium's audio thread, when the machine is busy, now and then drops or moves a
        // block of 128 frames, so a few of them may be missed.
        const share = heardShare(result.sound.scheduled, result.sound.heard);
        assert.ok(share > 0.98, `${(100 * share).toFixed(2)} % of the sound was heard as given`);
      },
    },
  };

  for (const name of readdirSync(scriptsDirectory).filter((n) => n.endsWith('.script')).sort()) {
    test(name, async (t) => {
      const extra = extras[name] ?? {};
      const result = await withBrowser((game) =>
        expectPageAgreesWithReplay(t, game, scriptsDirectory, name, extra.earlier?.() ?? {}));
      extra.check?.(result);
    });
  }
});

test('the player\'s own files are never overwritten, and the pictures are brought up to date', async (t) => {
  // Settings of the player's own (sound off, helps off), a game in progress, and a
  // picture of an older version (this one would not even load).
  const deal = dealAtTheStartTime();
  const earlier = {
    'zarn.dat': Buffer.from('0,28,12\r\n0,0,40\r\n63,0,63\r\n63,60,30\r\n20\r\n0\r\n0\r\n'),
    'instr.dat': Buffer.from('"(OFF)"\r\n'),
    'savegame.dat': deal,
    'strtgame.dat': deal,
    'heart.s16': Buffer.from('old'),
  };
  const result = await withBrowser((game) =>
    expectPageAgreesWithReplay(t, game, scriptsDirectory, 'middle_button_no_help.script', earlier));
  const expected = shippedData();
  for (const name of ['zarn.dat', 'instr.dat', 'savegame.dat', 'strtgame.dat']) {
    expected.set(name, earlier[name]);
  }
  assert.equal(compareFiles(result.stored, expected), '');
});

test('a second tab finds the game running and starts none, until the first is closed', async () => {
  await withBrowser(async (game) => {
    await game.open();
    const second = await game.context.newPage();
    await second.goto(site.url + '?trace');
    await second.waitForFunction(() => window.twofoldTrace.alreadyRunning, null, { polling: 20 });
    assert.equal(await second.textContent('#message p'),
      'Twofold is already running in another tab of this browser.');
    // The first plays on; the second has shown nothing of the game.
    const run = await playScript(game, readScript(scriptsDirectory, 'to_game_menu.script'));
    assert.deepEqual(run.problems, []);
    assert.equal(await second.evaluate(() => window.twofoldTrace.firstFrameAt), null);
    await game.close();
    await second.reload();
    await second.waitForFunction(() => window.twofoldTrace.firstFrameAt !== null, null,
      { polling: 20, timeout: 30000 });
  });
});

// Plays a script of tests/web/scripts/ on the page that is open, with the replay tool
// playing it in `replayDirectory` after what it played there before.
async function playOnBoth(game, replayDirectory, name) {
  const replay = runReplay(path.join(webScriptsDirectory, name), replayDirectory);
  const run = await playScript(game, readScript(webScriptsDirectory, name));
  assert.deepEqual(run.problems, [], `${name}: ${run.problems.join('; ')}\n${game.log.join('\n')}`);
  assert.equal(replay.status, 0, replay.output);
  return run;
}


test('a reload in the middle of a game continues it from the game menu', async (t) => {
  const replayDirectory = scratchDirectory('twofold-web-reload');
  try {
    layOutShippedData(replayDirectory);
    await withBrowser(async (game) => {
      await game.open();
      const before = await playOnBoth(game, replayDirectory, 'moves_on_the_table.script');
      expectSameShots(t, before, replayDirectory);
      await game.reload();
      const continued = await playOnBoth(game, replayDirectory, 'continue_game.script');
      expectSameShots(t, continued, replayDirectory);
      // The table as it stood before the reload, not a new deal.
      assert.equal(compareImages(continued.shots[0].page, before.shots[0].page), '');
    });
  } finally {
    removeDirectory(replayDirectory);
  }
});

// Runs in the page: once armed, counts the steps of the writes to the store (a
// transaction begun, a file put or removed) and holds the page's thread at the chosen
// one, telling the test so. Whatever was asked for before that step may have been
// committed; what comes with it and after it has not.
function holdAtAStoreStep() {
  const hold = () => {
    if (window.twofoldHoldAtStoreStep === undefined) return;
    window.twofoldStoreSteps = (window.twofoldStoreSteps ?? 0) + 1;
    if (window.twofoldStoreSteps !== window.twofoldHoldAtStoreStep) return;
    window.twofoldSaveHeld();
    const until = performance.now() + 5000;
    while (performance.now() < until) {
      // the page stands still, its transaction open
    }
  };
  for (const [type, operation] of [[IDBDatabase, 'transaction'], [IDBObjectStore, 'put'],
    [IDBObjectStore, 'delete']]) {
    const original = type.prototype[operation];
    type.prototype[operation] = function (...values) {
      const result = original.apply(this, values);
      hold();
      return result;
    };
  }
}

test('a tab closed or a browser killed while the game saves leaves the old file, and once it waits the new one', async () => {
  // The game saved at a turn (the old file) and at the next, after one more move (the
  // new one), as the replay tool leaves them.
  const versions = [];
  const replayDirectory = scratchDirectory('twofold-web-saves');
  try {
    layOutShippedData(replayDirectory);
    const continued = path.join(replayDirectory, 'continue_and_move.script');
    writeFileSync(continued, ['continue_game.script', 'one_more_move.script']
      .map((name) => readFileSync(path.join(webScriptsDirectory, name), 'utf8')).join('\n'));
    for (const script of [path.join(webScriptsDirectory, 'moves_on_the_table.script'), continued]) {
      const replay = runReplay(script, replayDirectory);
      assert.equal(replay.status, 0, replay.output);
      versions.push(readFileSync(path.join(replayDirectory, 'savegame.dat')));
    }
  } finally {
    removeDirectory(replayDirectory);
  }
  assert.notDeepEqual(versions[0], versions[1]);
  const move = readScript(webScriptsDirectory, 'one_more_move.script');

  await withBrowser(async (game, browser) => {
    let held = null;
    const prepare = async () => {
      await game.context.exposeBinding('twofoldSaveHeld', () => held?.());
      await game.context.addInitScript(holdAtAStoreStep);
    };
    // To the table of the old file, and the store's steps counted from there on.
    const toTheTable = async (holdAt) => {
      await game.putFiles({ 'savegame.dat': versions[0] });
      await game.open();
      const run = await playScript(game, readScript(webScriptsDirectory, 'continue_game.script'));
      assert.deepEqual(run.problems, []);
      await game.page.evaluate((step) => { window.twofoldHoldAtStoreStep = step; }, holdAt);
    };
    const end = async (way) => {
      if (way === 'the tab is closed') {
        await game.page.close({ runBeforeUnload: false });
        return;
      }
      process.kill(browser.processId(), 'SIGKILL');
      await browser.close().catch(() => {});
      game.context = await browser.open();
      await GamePage.prepare(game.context);
      await prepare();
    };
    const expectSaved = async (expected, what) => {
      const saved = (await game.storedFiles()).get('savegame.dat') ?? Buffer.alloc(0);
      assert.ok(saved.equals(expected), `${what}: savegame.dat is ` +
        (saved.equals(versions[0]) ? 'the old file' : saved.equals(versions[1]) ? 'the new file'
          : `neither the old file nor the new one (${saved.length} bytes)`));
    };
    await prepare();

    // How many steps the save of a move takes.
    await toTheTable(Infinity);
    assert.deepEqual((await playScript(game, move)).problems, []);
    const steps = await game.page.evaluate(() => window.twofoldStoreSteps);
    assert.ok(steps >= 2, `the save took ${steps} steps`);
    await game.close();

    for (const way of ['the tab is closed', 'the browser is killed']) {
      for (let step = 1; step <= steps; ++step) {
        await toTheTable(step);
        const saving = new Promise((resolve) => { held = resolve; });
        assert.deepEqual((await playScript(game, move.filter((c) => c.kind !== 'idle'))).problems, []);
        await saving;
        await end(way);
        await expectSaved(versions[0], `${way} at step ${step} of the save`);
      }
      // Once the game waits for the next click, the save has been stored.
      await toTheTable(undefined);
      assert.deepEqual((await playScript(game, move)).problems, []);
      await end(way);
      await expectSaved(versions[1], `${way} once the game waits again`);
    }
  });
});

// Where the page draws the game's arrow, in page pixels; null while it draws none.
function gamePointer(game) {
  return game.page.evaluate(() => window.twofoldTrace.arrow);
}

describe('the page', () => {
  // The window read back in device pixels: the page where the trace says it lies, as
  // large as the issue asks (at least 95 % of the largest 4:3 rectangle that fits, one
  // way), centred, every device pixel of the page's colour or a seam's mix, the bars
  // black, the buttons beside the page.
  async function expectScaledPage(game, { integer = false } = {}) {
    const ratio = await game.page.evaluate(() => window.devicePixelRatio);
    const shot = decodePng(await game.page.screenshot());
    const css = await game.pageBox();
    const rect = {
      left: Math.round(css.left * ratio),
      top: Math.round(css.top * ratio),
      width: Math.round((css.right - css.left) * ratio),
      height: Math.round((css.bottom - css.top) * ratio),
    };
    const where = `${shot.width} x ${shot.height}: the page at ${JSON.stringify(rect)}`;
    const fit = largestFourByThree(shot.width, shot.height);
    if (shot.width < 640 || shot.height < 480) {
      // A window smaller than the page shows its top-left part.
      assert.deepEqual(rect, { left: 0, top: 0, width: 640, height: 480 }, where);
    } else if (integer) {
      const scale = Math.max(1, Math.min(Math.floor(shot.width / 640), Math.floor(shot.height / 480)));
      assert.deepEqual([rect.width, rect.height], [640 * scale, 480 * scale], where);
    } else {
      assert.ok(rect.width >= 0.95 * fit.width || rect.height >= 0.95 * fit.height, where);
      assert.ok(rect.width <= shot.width && rect.height <= shot.height, where);
    }
    assert.ok(Math.abs(rect.left - Math.max(0, (shot.width - rect.width) / 2)) <= 1, where);
    assert.ok(Math.abs(rect.top - Math.max(0, (shot.height - rect.height) / 2)) <= 1, where);

    const buttons = await game.page.evaluate((r) => {
      const box = document.getElementById('controls').getBoundingClientRect();
      return { left: Math.floor(box.left * r), top: Math.floor(box.top * r),
               right: Math.ceil(box.right * r), bottom: Math.ceil(box.bottom * r) };
    }, ratio);
    const overlaps = buttons.left < rect.left + rect.width && buttons.right > rect.left &&
      buttons.top < rect.top + rect.height && buttons.bottom > rect.top;
    const shown = await game.page.evaluate(() =>
      !document.getElementById('controls').classList.contains('over-page'));
    assert.ok(!shown || !overlaps, `${where}: the buttons cover it (${JSON.stringify(buttons)})`);

    const arrow = await gamePointer(game);
    const pageX = (x) => Math.floor(((x - rect.left) * 640) / rect.width);
    const pageY = (y) => Math.floor(((y - rect.top) * 480) / rect.height);
    const skip = (x, y) => {
      if (shown && x >= buttons.left && x < buttons.right && y >= buttons.top && y < buttons.bottom) return true;
      return arrow !== null && pageX(x) >= arrow[0] - 1 && pageX(x) <= arrow[0] + 16 &&
        pageY(y) >= arrow[1] - 1 && pageY(y) <= arrow[1] + 24;
    };
    const problem = checkScaledPage(shot, await game.capturePage(), rect, skip);
    assert.equal(problem, '', where);
    return rect;
  }

  // The table of the unshuffled deck, the mouse on the bar below the page.
  async function toTheTable(game, query = '') {
    await game.open(query);
    const run = await playScript(game, readScript(scriptsDirectory, 'unshuffled_table.script'));
    assert.deepEqual(run.problems, []);
    await restOnABar(game);
  }

  async function restOnABar(game) {
    const size = game.page.viewportSize();
    await game.page.mouse.move(size.width - 1, size.height - 1);
    await game.waitForStillPicture();
  }

  test('fills a laptop\'s window by the desktop\'s sharp scaling, centred on black, and follows a resize', async () => {
    await withBrowser(async (game) => {
      await toTheTable(game);
      assert.deepEqual(await expectScaledPage(game), { left: 171, top: 0, width: 1024, height: 768 });
      for (const [width, height] of [[1920, 1080], [1280, 960], [700, 500], [600, 400]]) {
        await game.page.setViewportSize({ width, height });
        await restOnABar(game);
        await expectScaledPage(game);
      }
    }, { viewport: { width: 1366, height: 768 } });
  });

  test('fills a phone\'s screen at 3 device pixels a CSS pixel, upright and turned', async () => {
    await withBrowser(async (game) => {
      await toTheTable(game);
      const upright = await expectScaledPage(game);
      assert.equal(upright.width, 1168);
      await game.page.setViewportSize({ width: 844, height: 390 });
      await restOnABar(game);
      const turned = await expectScaledPage(game);
      assert.equal(turned.height, 1170);
    }, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  });

  test('keeps whole scales with "?integer"', async () => {
    await withBrowser(async (game) => {
      await toTheTable(game, '&integer');
      await expectScaledPage(game, { integer: true });
      await game.page.setViewportSize({ width: 1920, height: 1080 });
      await restOnABar(game);
      assert.equal((await expectScaledPage(game, { integer: true })).width, 1280);
    }, { viewport: { width: 1366, height: 768 } });
  });

  test('maps the pointer to the page pixel under it, the bars to the nearest edge', async () => {
    await withBrowser(async (game) => {
      await game.open();
      const run = await playScript(game, readScript(scriptsDirectory, 'to_game_menu.script'));
      assert.deepEqual(run.problems, []);
      // 1366 x 768: the page sharp-scaled to 1024 x 768 from x = 171, 1.6 device pixels
      // a page pixel; a device pixel shows the page pixel its centre lies in.
      for (const [cssX, cssY, pageX, pageY] of [[171, 0, 0, 0], [172, 1, 0, 0], [173, 2, 1, 1],
        [1194, 767, 639, 479], [0, 0, 0, 0], [1365, 767, 639, 479], [683, 5, 320, 3], [10, 400, 0, 250]]) {
        await game.page.mouse.move(cssX + 0.5, cssY + 0.5);
        await game.waitForStillPicture();
        assert.deepEqual(await gamePointer(game), [pageX, pageY], `pointer at (${cssX}, ${cssY})`);
      }
    }, { viewport: { width: 1366, height: 768 } });
  });
});

describe('the page\'s controls', () => {
  test('the locked pointer moves the game\'s pointer by its own motion, and Esc gives it back', async () => {
    await withBrowser(async (game) => {
      await game.open();
      const run = await playScript(game, readScript(scriptsDirectory, 'to_game_menu.script'));
      assert.deepEqual(run.problems, []);
      const button = await game.page.locator('#lock-pointer').boundingBox();
      const [x, y] = [button.x + button.width / 2, button.y + button.height / 2];
      const lockIs = (on, label) => game.page.waitForFunction(([wanted, text]) =>
        (document.pointerLockElement !== null) === wanted &&
        document.getElementById('lock-pointer').textContent === text, [on, label]);
      await game.page.click('#lock-pointer');
      await lockIs(true, 'Esc gives the pointer back');
      await game.waitForStillPicture();
      const before = await gamePointer(game);
      // 100 CSS pixels to the left: at the shipped sensitivity, 100 page pixels (the page
      // is at 2x; the pointer's place under the mouse would be 50 to the left).
      await game.page.mouse.move(x - 100, y);
      await game.waitForStillPicture();
      assert.deepEqual(await gamePointer(game), [before[0] - 100, before[1]]);
      await game.page.keyboard.press('Escape');
      await lockIs(false, 'Lock pointer');
    }, { viewport: { width: 1300, height: 1040 } });
  });

  test('the fullscreen button and Alt+Enter switch fullscreen; the buttons cover no part of the page', async () => {
    await withBrowser(async (game) => {
      await game.open();
      // A bar of 20 CSS pixels above the page has no room for them.
      assert.equal(await game.page.isVisible('#fullscreen'), false);
      await game.page.setViewportSize({ width: 1300, height: 1040 });
      await game.page.waitForFunction(() =>
        !document.getElementById('controls').classList.contains('over-page'));
      // The button says what it will do next once the page has gone fullscreen.
      const fullscreenIs = (on, label) => game.page.waitForFunction(([wanted, text]) =>
        (document.fullscreenElement !== null) === wanted &&
        document.getElementById('fullscreen').textContent === text, [on, label]);
      await game.page.click('#fullscreen');
      await fullscreenIs(true, 'Leave fullscreen');
      await game.page.keyboard.press('Alt+Enter');
      await fullscreenIs(false, 'Fullscreen');
    });
  });
});

describe('touch', () => {
  // A finger put down, moved and lifted, by the browser's own touch events (CSS pixels).
  async function drag(game, from, to, steps = 10) {
    const session = await game.context.newCDPSession(game.page);
    const touch = (type, [x, y]) => session.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    await touch('touchStart', from);
    for (let i = 1; i <= steps; ++i) {
      await touch('touchMove', [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
    }
    await touch('touchEnd', to);
    await session.detach();
  }

  test('taps play a game\'s first moves as the replay tool plays the clicks; no arrow stays, a drag does nothing', async (t) => {
    await withBrowser(async (game) => {
      await expectPageAgreesWithReplay(t, game, webScriptsDirectory, 'taps.script', {}, async () => {
        assert.equal(await gamePointer(game), null, 'the arrow is drawn where the finger lifted');
        assert.equal(await game.page.isVisible('#escape-key'), true);
        assert.equal(await game.page.isVisible('#lock-pointer'), false);
        // A card dragged to another column, and a swipe across the table: neither a click
        // nor a pan or a zoom of the page.
        const before = { waits: (await game.trace()).inputWaits, page: await game.capturePage() };
        await drag(game, await game.cssPointOf(73, 300), await game.cssPointOf(25, 300));
        await drag(game, await game.cssPointOf(600, 50), await game.cssPointOf(40, 430), 30);
        await game.waitForStillPicture();
        const after = await game.page.evaluate(() => ({
          scroll: [window.scrollX, window.scrollY], zoom: window.visualViewport.scale,
        }));
        assert.deepEqual(after, { scroll: [0, 0], zoom: 1 });
        assert.equal((await game.trace()).inputWaits, before.waits, 'the drag was taken for a click');
        assert.equal(compareImages(await game.capturePage(), before.page), '');
      });
    }, { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, touch: true });
  });
});

test('without a mouse: Tab reaches every control, Enter and Space press it, its focus shows, and all is named', async () => {
  await withBrowser(async (game) => {
    await game.open();
    const run = await playScript(game, readScript(scriptsDirectory, 'unshuffled_table.script'));
    assert.deepEqual(run.problems, []);
    await game.waitForStillPicture();

    // The accessibility tree, as assistive software reads it.
    const tree = await game.page.locator('body').ariaSnapshot();
    const named = (role, name, more = {}) => game.page.getByRole(role, { name, exact: true, ...more }).count();
    assert.equal(await named('application', 'Twofold card table'), 1, tree);
    for (const name of ['Can this deal be won?', 'Record of games', 'Lock pointer', 'Fullscreen']) {
      assert.equal(await named('button', name), 1, `${name} in\n${tree}`);
    }
    assert.equal(await named('button', 'Keys: off', { pressed: false }), 1, tree);
    const live = await game.page.$$eval('[role=status]', (all) => all.map((element) => element.id));
    assert.deepEqual(live.sort(), ['answer', 'notice', 'record-state']);

    // From the table, Tab goes from control to control (the game never gets it).
    await game.page.focus('#screen');
    const reached = [];
    for (let i = 0; i < 5; ++i) {
      await game.page.keyboard.press('Tab');
      reached.push(await game.page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(reached, ['deal-question', 'show-record', 'keyboard-play', 'lock-pointer', 'fullscreen']);
    await game.page.keyboard.press('Shift+Tab');
    await game.page.keyboard.press('Shift+Tab');
    const focused = await game.page.evaluate(() => {
      const button = document.activeElement;
      const style = getComputedStyle(button);
      return { id: button.id, outline: style.outlineStyle, width: style.outlineWidth };
    });
    assert.deepEqual(focused, { id: 'keyboard-play', outline: 'solid', width: '2px' });

    // Space and Enter press the focused button, and reach the game no more than Tab did.
    const waits = (await game.trace()).inputWaits;
    const page = await game.capturePage();
    await game.page.keyboard.press('Space');
    assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: on');
    await game.page.keyboard.press('Enter');
    assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: off');
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'keyboard-play');
    await game.waitForStillPicture();
    assert.equal((await game.trace()).inputWaits, waits);
    assert.equal(compareImages(await game.capturePage(), page), '');
  }, { viewport: { width: 1366, height: 768 } });
});

describe('keyboard play on the page', () => {
  const replaysDirectory = path.join(topDirectory, 'tests', 'replays');

  // The keys of the golden keyboard game up to its nth command, then a shot, as a script
  // file for the replay tool.
  function keyboardGame(count) {
    const text = readFileSync(path.join(replaysDirectory, 'keyboard_whole_game.script'), 'utf8');
    const commands = parseScript(text).slice(0, count);
    const lines = text.split('\n');
    const kept = commands.length === 0 ? [] : lines.slice(0, commands[commands.length - 1].line);
    return kept.join('\n') + '\nidle\nshot keys.png\n';
  }

  async function expectKeysAgreeWithReplay(t, game, scriptText) {
    const replayDirectory = layOutAsTheLauncherDoes();
    try {
      const scriptPath = path.join(path.dirname(replayDirectory), 'keys.script');
      writeFileSync(scriptPath, scriptText);
      const replay = runReplay(scriptPath, replayDirectory, ['--keyboard']);
      const commands = parseScript(scriptText);
      const run = await playScript(game, commands, { keyboardPlay: true });
      assert.deepEqual(run.problems, [], `${run.problems.join('; ')}\n${game.log.join('\n')}`);
      const status = await endGame(game);
      assert.equal(status ?? 0, replay.status, replay.output);
      expectSameShots(t, run, replayDirectory);
      assert.equal(compareFiles(await game.storedFiles(),
        filesIn(replayDirectory, snapshotNames(commands))), '');
    } finally {
      removeDirectory(path.dirname(replayDirectory));
    }
  }

  // The whole game is played with keys in the window and by the replay tool; here its
  // first deals and moves, which pass through the title, the help viewer, the game menu
  // and the table.
  test('with "?keyboard" the game is played with keys alone from the start, as the replay tool plays it', async (t) => {
    await withBrowser(async (game) => {
      await game.open('&keyboard');
      assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: on');
      await expectKeysAgreeWithReplay(t, game, keyboardGame(60));
    });
  });

  test('the switch turns keyboard play on while the game runs, and is kept for the next visit', async (t) => {
    await withBrowser(async (game) => {
      await game.open();
      assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: off');
      // Off, the arrows are the game's keys: the title ends, the pointer stays.
      const run = await playScript(game, readScript(scriptsDirectory, 'to_game_menu.script'));
      assert.deepEqual(run.problems, []);
      const before = await gamePointer(game);
      await game.page.keyboard.press('ArrowDown');
      await game.waitForStillPicture();
      assert.deepEqual(await gamePointer(game), before);
      await game.close();

      // The switch, then the first deals and moves of the keyboard game.
      await game.open();
      await game.page.click('#keyboard-play');
      assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: on');
      await expectKeysAgreeWithReplay(t, game, keyboardGame(40));
      await game.open();
      assert.equal(await game.page.textContent('#keyboard-play'), 'Keys: on');
      await game.close();
    }, { viewport: { width: 1300, height: 1040 } });
  });
});

test('where the browser keeps no IndexedDB, the game plays with its files in memory and says so', async () => {
  await withBrowser(async (game) => {
    await game.context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission.', 'SecurityError'); },
      });
    });
    await game.open();
    // The table is saved at its first turn: in memory, without a problem.
    const run = await playScript(game, readScript(scriptsDirectory, 'unshuffled_table.script'));
    assert.deepEqual(run.problems, []);
    assert.deepEqual((await game.trace()).problems, []);
    assert.match(await game.page.textContent('#notice'), /nothing it saves outlasts the page/);
  });
});

describe('storage that never strands a player', () => {
  test('with the site\'s data blocked, the game starts and plays without saves, and says so in one line', async () => {
    await withBrowser(async (game) => {
      await game.open();
      const run = await playScript(game, readScript(webScriptsDirectory, 'moves_on_the_table.script'));
      assert.deepEqual(run.problems, []);
      const trace = await game.trace();
      assert.deepEqual(trace.problems, []);
      assert.equal(trace.storeKept, 'memory');
      const lines = await game.page.$$eval('#notice > *', (all) => all.map((line) => line.textContent));
      assert.deepEqual(lines, ['This browser keeps no files for the page (its site data is blocked): ' +
        'the game runs, but nothing it saves outlasts the page.']);
    }, { blockSiteData: true });
  });

  test('data cleared while the game plays: it goes on with the files it holds, and says that nothing more is kept', async (t) => {
    await withBrowser(async (game) => {
      await game.open();
      let run = await playScript(game, readScript(webScriptsDirectory, 'moves_on_the_table.script'));
      assert.deepEqual(run.problems, []);
      const session = await game.context.newCDPSession(game.page);
      await session.send('Storage.clearDataForOrigin', { origin: new URL(site.url).origin, storageTypes: 'all' });
      await session.detach();
      // The next move is saved at the turn that follows: in memory now.
      run = await playScript(game, readScript(webScriptsDirectory, 'one_more_move.script').concat(
        parseScript('idle\nshot two-moves.png\n')));
      assert.deepEqual(run.problems, []);
      const trace = await game.trace();
      assert.deepEqual(trace.problems, []);
      assert.equal(trace.storeKept, 'cleared');
      assert.match(await game.page.textContent('#notice'),
        /data for this page was cleared: the game goes on, but nothing more is kept until the page is opened again/);
      // The table is the replay tool's after the same two moves.
      const replayDirectory = layOutAsTheLauncherDoes();
      try {
        const both = path.join(path.dirname(replayDirectory), 'both.script');
        writeFileSync(both, ['moves_on_the_table.script', 'one_more_move.script']
          .map((name) => readFileSync(path.join(webScriptsDirectory, name), 'utf8')).join('\n') +
          '\nidle\nshot two-moves.png\n');
        assert.equal(runReplay(both, replayDirectory).status, 0);
        expectSameShots(t, { shots: run.shots }, replayDirectory);
      } finally {
        removeDirectory(path.dirname(replayDirectory));
      }
    });
  });
});
