// The page as an app: its manifest and icons, and its service worker, which plays the
// game with the server gone and takes a new build on the next visit.
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { playScript, withGamePage } from './game_page.mjs';
import { compareImages, decodePng } from './png.mjs';
import { parseScript } from './replay_script.mjs';
import {
  layOutShippedData, removeDirectory, runReplay, scratchDirectory, scriptsDirectory, webScriptsDirectory,
} from './replay_tool.mjs';
import { serveSite, siteDirectory } from './site.mjs';

function readScript(name) {
  return parseScript(readFileSync(path.join(webScriptsDirectory, name), 'utf8'));
}

function withGame(siteUrl, body) {
  return withGamePage(siteUrl, body, { width: 1024, height: 768 });
}

// Once the page's service worker controls it, with this build's files cached.
function controlled(game) {
  return game.waitUntil(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return navigator.serviceWorker.controller !== null && registration?.active?.state === 'activated';
  });
}

test('the manifest names the app, its colours and icons of the sizes installers ask for, drawn by the icon tool', () => {
  const manifest = JSON.parse(readFileSync(path.join(siteDirectory, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Twofold');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  assert.equal(manifest.start_url, './');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  const sizes = new Map(manifest.icons.map((icon) => [icon.sizes, icon.src]));
  for (const size of [192, 512]) {
    const icon = decodePng(readFileSync(path.join(siteDirectory, sizes.get(`${size}x${size}`))));
    assert.deepEqual([icon.width, icon.height], [size, size]);
  }
  const html = readFileSync(path.join(siteDirectory, 'index.html'), 'utf8');
  assert.match(html, /<link rel="manifest" href="manifest.webmanifest">/);
});

test('with the server gone, a reload opens the game from the service worker and continues the saved game', async (t) => {
  const site = await serveSite();
  const replayDirectory = scratchDirectory('twofold-web-offline');
  let served = true;
  try {
    layOutShippedData(replayDirectory);
    await withGame(site.url, async (game) => {
      await game.open();
      // The worker is registered once the game first waits for a click.
      const before = await playScript(game, readScript('moves_on_the_table.script'));
      assert.deepEqual(before.problems, []);
      await controlled(game);
      await site.close();
      served = false;
      assert.equal(await fetch(site.url).then(() => 'served', () => 'gone'), 'gone');

      await game.reload();
      const continued = await playScript(game, readScript('continue_game.script'));
      assert.deepEqual(continued.problems, [], game.log.join('\n'));
      assert.deepEqual((await game.trace()).problems, []);
      // The table as it stood, and as the replay tool continues it.
      assert.equal(compareImages(continued.shots[0].page, before.shots[0].page), '');
      for (const name of ['moves_on_the_table.script', 'continue_game.script']) {
        assert.equal(runReplay(path.join(webScriptsDirectory, name), replayDirectory).status, 0);
      }
      const expected = decodePng(readFileSync(path.join(replayDirectory, 'continued.png')));
      assert.equal(compareImages(continued.shots[0].page, expected), '', t.name);
    });
  } finally {
    if (served) await site.close();
    removeDirectory(replayDirectory);
  }
});

test('a new build served is taken at the next visit, whole, and the old one\'s cache goes', async () => {
  const directory = scratchDirectory('twofold-web-builds');
  cpSync(siteDirectory, directory, { recursive: true });
  const site = await serveSite(directory);
  try {
    await withGame(site.url, async (game) => {
      const build = () => game.page.evaluate(() => document.documentElement.outerHTML.includes('<!-- build 2 -->') ? 2 : 1);
      const caches = () => game.page.evaluate(() => window.caches.keys());
      const toTheMenu = parseScript(readFileSync(path.join(scriptsDirectory, 'to_game_menu.script'), 'utf8'));
      await game.open();
      assert.deepEqual((await playScript(game, toTheMenu)).problems, []);
      await controlled(game);
      assert.equal(await build(), 1);
      const [first] = await caches();

      // The next build: another page and another version of the worker.
      const worker = readFileSync(path.join(directory, 'sw.js'), 'utf8');
      const version = /const kVersion = '([0-9a-f]+)'/.exec(worker)[1];
      writeFileSync(path.join(directory, 'index.html'),
        readFileSync(path.join(directory, 'index.html'), 'utf8').replace('</body>', '<!-- build 2 --></body>'));
      writeFileSync(path.join(directory, 'sw.js'), worker.replace(version, '2'.repeat(version.length)));

      // The visit that finds it still plays the build it opened with, then tells the new
      // worker to take over.
      await game.reload();
      assert.equal(await build(), 1);
      assert.deepEqual((await playScript(game, toTheMenu)).problems, []);
      await game.page.waitForFunction(() => window.twofoldTrace.updateTaken, null, { timeout: 30000 });
      await game.waitUntil(async (old) => !(await window.caches.keys()).includes(old), first);
      assert.match(await game.page.textContent('#notice'), /A new version of Twofold is ready/);

      await game.reload();
      assert.equal(await build(), 2);
      assert.deepEqual(await caches(), [`twofold-${'2'.repeat(version.length)}`]);
      const run = await playScript(game, readScript('moves_on_the_table.script'));
      assert.deepEqual(run.problems, []);
    });
  } finally {
    await site.close();
    removeDirectory(directory);
  }
});
