// What the browser tests and the benchmark share: the built site served on the loopback
// address, and Debian's chromium, headless, started with a profile of its own.
import {
  accessSync, constants, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const topDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDirectory = process.env.TWOFOLD_WEB_SITE ?? path.join(topDirectory, 'build-web/site');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for the site (and a blank page beside it, for the benchmark), bound
// to 127.0.0.1 on a port the system picks; `replaced` ({ name: bytes }) serves other
// bytes under a file's name, or a file the site lacks (null: none, a 404).
export async function serveSite(directory = siteDirectory, replaced = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name === '/blank.html') {
      response.writeHead(200, { 'Content-Type': contentTypes['.html'] });
      response.end('<!doctype html><title>blank</title><body style="background:#000"></body>');
      return;
    }
    if (Object.hasOwn(replaced, name.slice(1))) {
      if (replaced[name.slice(1)] === null) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': contentTypes[path.extname(name)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(replaced[name.slice(1)]);
      return;
    }
    const file = path.join(directory, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(directory + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let bytes;
    try {
      bytes = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Stops listening and drops the browser's open connections, as a server gone away.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Debian's chromium: TWOFOLD_CHROMIUM when set, or the first of its names on the PATH.
export function chromiumPath() {
  if (process.env.TWOFOLD_CHROMIUM) return process.env.TWOFOLD_CHROMIUM;
  for (const directory of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(directory, name);
      try {
        accessSync(candidate, constants.X_OK);
        if (statSync(candidate).isFile()) return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium is not on the PATH (scripts/install-deps test installs it)');
}

// For a closed network: nothing reaches out on its own.
const kChromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A browser with a profile directory of its own, empty at first: the same profile may
// be opened again (the play directory in IndexedDB outlives the browser).
export class Browser {
  constructor() {
    this.profile = mkdtempSync(path.join(os.tmpdir(), 'twofold-chromium-'));
    this.context = null;
  }

  // A window of `viewport` CSS pixels, `deviceScaleFactor` device pixels each, as a
  // display of that scale has them (emulation alone leaves the page's device-pixel sizes
  // at one a CSS pixel); `hasTouch` for a touch screen.
  // `blockSiteData` starts it with the setting that blocks every site's cookies and
  // data (IndexedDB, localStorage, locks, service workers).
  async open(viewport = { width: 1300, height: 1000 }, deviceScaleFactor = 1,
    { hasTouch = false, blockSiteData = false } = {}) {
    if (blockSiteData) {
      mkdirSync(path.join(this.profile, 'Default'), { recursive: true });
      writeFileSync(path.join(this.profile, 'Default', 'Preferences'),
        JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    }
    // Playwright itself adds --headless, a --user-data-dir (this profile), and
    // --no-sandbox, which the browser needs when it runs as root.
    this.context = await chromium.launchPersistentContext(this.profile, {
      executablePath: chromiumPath(),
      headless: true,
      args: [...kChromiumFlags, `--force-device-scale-factor=${deviceScaleFactor}`],
      viewport,
      deviceScaleFactor,
      hasTouch,
    });
    return this.context;
  }

  // The browser's own process: the one started with this profile that is no helper.
  processId() {
    for (const entry of readdirSync('/proc')) {
      if (!/^[0-9]+$/.test(entry)) continue;
      let argv;
      try {
        argv = readFileSync(`/proc/${entry}/cmdline`, 'latin1').split('\0');
      } catch {
        continue;  // ended meanwhile
      }
      if (argv.includes(`--user-data-dir=${this.profile}`) && !argv.some((a) => a.startsWith('--type='))) {
        return Number(entry);
      }
    }
    return null;
  }

  async close() {
    if (this.context) await this.context.close();
    this.context = null;
  }

  async dispose() {
    await this.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}
