// scripts/play --web as a player runs it: the port bound before anything is said, one
// clear line and status 1 for a port it cannot have, the site served as a static host
// serves it, and no link when nothing changed.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { statSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { test } from 'node:test';

import { topDirectory } from './site.mjs';

const kPlay = path.join(topDirectory, 'scripts/play');

// A port the system gives out, and the listener holding it, bound to the loopback
// address.
function holdAPort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => resolve(server));
    server.on('error', reject);
  });
}

// scripts/play --web with TWOFOLD_WEB_PORT, in a process group of its own; `output()`
// is all it has said so far.
function startPlay(port) {
  const play = spawn(kPlay, ['--web'], {
    env: { ...process.env, TWOFOLD_WEB_PORT: String(port) },
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  let said = '';
  play.stdout.on('data', (chunk) => { said += chunk; });
  play.stderr.on('data', (chunk) => { said += chunk; });
  const ended = new Promise((resolve) => play.on('exit', (code) => resolve(code)));
  return {
    output: () => said,
    ended,
    stop: () => {
      try {
        process.kill(-play.pid, 'SIGTERM');
      } catch {
        // already gone
      }
    },
  };
}

for (const [what, port, line] of [
  ['a port in use', null, /^twofold: port \d+ of 127\.0\.0\.1 is in use; TWOFOLD_WEB_PORT picks another\n$/],
  ['a port that is no number', 'eighty', /^twofold: the port \(TWOFOLD_WEB_PORT\) is 'eighty', not a number from 1 to 65535\n$/],
  ['a port out of range', '70000', /^twofold: the port \(TWOFOLD_WEB_PORT\) is '70000', not a number from 1 to 65535\n$/],
]) {
  test(`scripts/play --web says in one line that it cannot have ${what}, and ends with status 1`, async () => {
    const held = port === null ? await holdAPort() : null;
    const play = startPlay(port ?? held.address().port);
    try {
      assert.equal(await play.ended, 1);
      assert.match(play.output(), line);
    } finally {
      play.stop();
      held?.close();
    }
  });
}

test('scripts/play --web binds, then says where it serves, as a static host serves, linking nothing anew', async () => {
  // What the build linked last (scripts/build-web links into build-web/wasm/out/).
  const linkedAt = () => ['twofold.wasm', 'twofold-solve.wasm'].map((name) =>
    statSync(path.join(topDirectory, 'build-web/wasm/out', name)).mtimeMs);
  const linked = linkedAt();
  const held = await holdAPort();
  const port = held.address().port;
  await new Promise((resolve) => held.close(resolve));
  const play = startPlay(port);
  try {
    const address = `http://127.0.0.1:${port}/`;
    const deadline = Date.now() + 240000;
    while (!play.output().includes(address) && Date.now() < deadline) {
      assert.equal(await Promise.race([play.ended, new Promise((resolve) => setTimeout(resolve, 100, 'running'))]),
        'running', play.output());
    }
    assert.ok(play.output().endsWith(`Twofold is served at ${address} - open that address in a browser; ` +
      'Ctrl+C stops the server.\n'), play.output());
    // Said once bound: the first request is answered.
    const page = await fetch(address);
    assert.equal(page.status, 200);
    assert.match(await page.text(), /<canvas id="screen"/);
    assert.equal(page.headers.get('cache-control'), 'no-cache');
    assert.equal(page.headers.get('content-type'), 'text/html; charset=utf-8');

    const wasm = await fetch(address + 'twofold.wasm');
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    assert.deepEqual(new Uint8Array(await wasm.arrayBuffer()).slice(0, 4), new Uint8Array([0, 97, 115, 109]));
    const etag = wasm.headers.get('etag');
    assert.match(etag, /^"[0-9a-f]{32}(-gzip)?"$/);
    assert.ok(wasm.headers.get('last-modified'));
    const again = await fetch(address + 'twofold.wasm', { headers: { 'If-None-Match': etag } });
    assert.equal(again.status, 304);

    // Compressed for a browser that takes it (node's fetch would undo it unseen).
    const raw = await new Promise((resolve, reject) => {
      net.connect(port, '127.0.0.1', function () {
        this.end('GET /twofold.js HTTP/1.0\r\nAccept-Encoding: gzip\r\n\r\n');
        const chunks = [];
        this.on('data', (chunk) => chunks.push(chunk));
        this.on('end', () => resolve(Buffer.concat(chunks)));
      }).on('error', reject);
    });
    const split = raw.indexOf('\r\n\r\n');
    assert.match(raw.subarray(0, split).toString(), /\r\nContent-Encoding: gzip\r\n/);
    assert.match(gunzipSync(raw.subarray(split + 4)).toString(), /TwofoldPage/);

    const manifest = await fetch(address + 'manifest.webmanifest');
    assert.equal(manifest.headers.get('content-type'), 'application/manifest+json');
    assert.equal((await fetch(address + '../README.md')).status, 404);
    assert.equal((await fetch(address + 'missing.js')).status, 404);

    // The site was up to date: nothing was linked again.
    assert.deepEqual(linkedAt(), linked);
  } finally {
    play.stop();
  }
});
