// The game's page in a real chromium, driven as a player drives it: the pointer moved,
// buttons and keys pressed through the browser's own input, the canvas read back, and
// the play directory read from the page's IndexedDB. The page's trace ("?trace") says
// when it has drawn a frame and when the game waits for a click.
import { kStartTime } from './replay_tool.mjs';
import { Browser } from './site.mjs';

// Far longer than any step of the game takes, short enough that a lost click fails soon.
const kLongestWaitMilliseconds = 30000;

// The page's store of files, as host/web/page.js keeps it.
const kFiles = 'play-directory';

// Makes the page's local time read the replay tool's start time at the first reading of
// it (the web host's start: a Date made without a value), and run on in real time from
// there. The runtime's own timestamps (Date.now()) are left alone.
function fixedClockScript(start) {
  const origin = new Date(2026, 0, 1, start.hours, start.minutes, start.seconds,
    start.milliseconds).getTime();
  const RealDate = Date;
  let firstReadAt = null;
  class StartedDate extends RealDate {
    constructor(...values) {
      if (values.length > 0) {
        super(...values);
        return;
      }
      if (firstReadAt === null) firstReadAt = performance.now();
      super(origin + (performance.now() - firstReadAt));
    }
  }
  globalThis.Date = StartedDate;
}

// Runs in a page: the page's store, as host/web/page.js lays it out (whichever version
// it is at).
function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('twofold');
    request.onupgradeneeded = () => {
      request.result.createObjectStore('play-directory');
      request.result.createObjectStore('record');
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

const kKeyNames = { 8: 'Backspace', 9: 'Tab', 13: 'Enter', 27: 'Escape', 32: 'Space' };
const kArrowNames = { 72: 'ArrowUp', 80: 'ArrowDown', 75: 'ArrowLeft', 77: 'ArrowRight' };
// The keys keyboard play turns into a click: Enter and Space.
const kClickingCodes = new Set([13, 32]);

export class GamePage {
  // A page of the browser's context, with the clock fixed for every page of it.
  static async prepare(context) {
    await context.addInitScript(fixedClockScript, kStartTime);
  }

  // With `touch`, the left button is a finger: a press and its release one tap where the
  // pointer was last moved, and Esc the page's own button (a touch screen has no keys).
  constructor(context, siteUrl, { touch = false } = {}) {
    this.context = context;
    this.siteUrl = siteUrl;
    this.page = null;
    this.log = [];
    this.usedInputWaits = 0;
    this.touch = touch;
    this.lastPoint = [0, 0];
  }

  // A page of the site beside the game, with the page's store opened in it.
  async storePage() {
    const page = await this.context.newPage();
    await page.goto(this.siteUrl + 'blank.html');
    await page.addScriptTag({ content: `window.openStore = ${openStore.toString()};` });
    return page;
  }

  // Files put into the page's store before the game's first start, as a player's
  // earlier visits would have left them ({ name: Buffer }).
  async putFiles(files, store = kFiles) {
    const page = await this.storePage();
    const encoded = Object.fromEntries(Object.entries(files).map(([n, b]) => [n, b.toString('base64')]));
    await page.evaluate(async ({ entries, store }) => {
      const database = await window.openStore();
      await new Promise((resolve, reject) => {
        const transaction = database.transaction(store, 'readwrite');
        for (const [name, base64] of Object.entries(entries)) {
          transaction.objectStore(store).put(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)), name);
        }
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(transaction.error);
      });
      database.close();
    }, { entries: encoded, store });
    await page.close();
  }

  // The play directory as the page's store holds it, read from a page of the same site
  // (or another of its stores: 'record').
  async storedFiles(store = kFiles) {
    const page = await this.storePage();
    const encoded = await page.evaluate(async (store) => {
      const database = await window.openStore();
      const found = await new Promise((resolve, reject) => {
        const transaction = database.transaction(store, 'readonly');
        const keys = transaction.objectStore(store).getAllKeys();
        const values = transaction.objectStore(store).getAll();
        transaction.oncomplete = () => {
          const result = {};
          keys.result.forEach((key, i) => {
            let text = '';
            for (const byte of new Uint8Array(values.result[i])) text += String.fromCharCode(byte);
            result[key] = btoa(text);
          });
          resolve(result);
        };
        transaction.onabort = () => reject(transaction.error);
      });
      database.close();
      return found;
    }, store);
    await page.close();
    return new Map(Object.entries(encoded).map(([n, b]) => [n, Buffer.from(b, 'base64')]));
  }

  // Opens the game and waits for its first frame; `query` adds to the page's address.
  async open(query = '') {
    this.page = await this.context.newPage();
    this.usedInputWaits = 0;
    this.page.on('console', (message) => this.log.push(`${message.type()}: ${message.text()}`));
    this.page.on('pageerror', (error) => this.log.push(`page error: ${error.message}`));
    await this.page.goto(this.siteUrl + '?trace' + query);
    await this.page.waitForFunction(() => window.twofoldTrace !== undefined && window.twofoldTrace.firstFrameAt !== null, null,
      { polling: 20, timeout: kLongestWaitMilliseconds });
  }

  async reload() {
    this.usedInputWaits = 0;
    await this.page.reload();
    await this.page.waitForFunction(() => window.twofoldTrace !== undefined && window.twofoldTrace.firstFrameAt !== null, null,
      { polling: 20, timeout: kLongestWaitMilliseconds });
  }

  async close() {
    if (this.page && !this.page.isClosed()) await this.page.close();
  }

  trace() {
    return this.page.evaluate(() => {
      const { heard, scheduled, ...counts } = window.twofoldTrace;
      return counts;
    });
  }

  // The speaker: what the page gave the audio graph, and what the graph played, both as
  // blocks of { frame, frames, samples } on the audio clock (the samples only of blocks
  // that sounded).
  sound() {
    return this.page.evaluate(() => {
      const block = (frame, frames, samples) => ({ frame, frames, samples: Array.from(samples) });
      return {
        scheduled: window.twofoldTrace.scheduled.map((s) => block(s.frame, s.samples.length, s.samples)),
        heard: window.twofoldTrace.heard.map((h) => block(h.frame, h.frames, h.samples)),
      };
    });
  }

  // Polls `predicate` (run in the page; it may be async, which waitForFunction would not
  // wait for) until it gives a truthy value.
  async waitUntil(predicate, argument, timeoutMilliseconds = kLongestWaitMilliseconds) {
    const deadline = Date.now() + timeoutMilliseconds;
    for (;;) {
      if (await this.page.evaluate(predicate, argument)) return;
      if (Date.now() > deadline) throw new Error(`the page never came to ${predicate}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async ended() {
    return (await this.trace()).status !== null;
  }

  async waitForInputWait(after) {
    try {
      await this.page.waitForFunction((n) => window.twofoldTrace.inputWaits > n, after,
        { polling: 10, timeout: kLongestWaitMilliseconds });
      return true;
    } catch {
      return false;
    }
  }

  // Returns once no frame has been presented for `quietMilliseconds`.
  async waitForStillPicture(quietMilliseconds = 250) {
    const deadline = Date.now() + kLongestWaitMilliseconds;
    let frames = (await this.trace()).frames;
    let quietUntil = Date.now() + quietMilliseconds;
    while (Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 10));
      const now = (await this.trace()).frames;
      if (now !== frames) {
        frames = now;
        quietUntil = Date.now() + quietMilliseconds;
      } else if (Date.now() >= quietUntil) {
        return true;
      }
    }
    return false;
  }

  // The page as the program last presented it, at one pixel a page pixel, three bytes a
  // pixel (the canvas holds it scaled; the scaling has tests of its own).
  async capturePage() {
    const base64 = await this.page.evaluate(() => {
      const rgba = window.twofoldPagePixels();
      let text = '';
      for (let i = 0; i < rgba.length; i += 4) {
        text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
      return btoa(text);
    });
    return { width: 640, height: 480, rgb: Buffer.from(base64, 'base64') };
  }

  // Where the page lies in the window, in CSS pixels.
  pageBox() {
    return this.page.evaluate(() => window.twofoldTrace.viewport);
  }

  // The centre of a page pixel, in the page's CSS pixels.
  async cssPointOf(x, y) {
    const box = await this.pageBox();
    const width = box.right - box.left;
    const height = box.bottom - box.top;
    return [box.left + ((x + 0.5) * width) / 640, box.top + ((y + 0.5) * height) / 480];
  }

  async movePointerToPage(x, y) {
    const [cssX, cssY] = await this.cssPointOf(x, y);
    this.lastPoint = [cssX, cssY];
    if (!this.touch) await this.page.mouse.move(cssX, cssY);
  }

  async press(button) {
    if (this.touch && button === 'left') return;
    await this.page.mouse.down({ button });
  }

  async release(button) {
    if (this.touch && button === 'left') {
      await this.page.touchscreen.tap(...this.lastPoint);
      return;
    }
    await this.page.mouse.up({ button });
  }

  // A character code (or an arrow's scan code) as the replay tool's `key` gives it; false
  // for one no key types.
  async key(code, scanCode = 0) {
    if (code === 0) {
      if (!kArrowNames[scanCode]) return false;
      await this.page.keyboard.press(kArrowNames[scanCode]);
      return true;
    }
    if (this.touch && code === 27) {
      await this.page.tap('#escape-key');
      return true;
    }
    if (kKeyNames[code]) {
      await this.page.keyboard.press(kKeyNames[code]);
      return true;
    }
    if (code < 33 || code > 126) return false;
    await this.page.keyboard.type(String.fromCharCode(code));
    return true;
  }
}

// Plays a replay script on the page as the window tests play it on the window: `click`
// and `idle` wait for the game's next unused settling in its input wait, `wait` passes
// in real time (cut short when the game ends), a `shot` follows an `idle` and is taken
// once the picture stands still, `text` has no page counterpart. Returns the shots and
// every problem met; stops at the first problem. With `keyboardPlay` (the page's switch
// on) Enter and Space are clicks, and use the settling they land in as a click does.
export async function playScript(game, commands, { keyboardPlay = false } = {}) {
  const run = { shots: [], problems: [] };
  let lastWasIdle = false;
  const fail = (command, problem) => {
    run.problems.push(`line ${command.line}: ${problem}`);
    return false;
  };
  const awaitInputWait = async (command) => {
    if (await game.waitForInputWait(game.usedInputWaits)) return true;
    const ended = await game.ended();
    return fail(command, `the game did not wait for a click${ended ? ' (it had ended)' : ''}`);
  };
  const step = async (command) => {
    const followsIdle = lastWasIdle;
    lastWasIdle = false;
    switch (command.kind) {
      case 'move':
        await game.movePointerToPage(command.x, command.y);
        return true;
      case 'down':
        if (command.button === 'left') game.usedInputWaits = (await game.trace()).inputWaits;
        await game.press(command.button);
        return true;
      case 'up':
        await game.release(command.button);
        return true;
      case 'key':
        if (keyboardPlay && kClickingCodes.has(command.code)) {
          game.usedInputWaits = (await game.trace()).inputWaits;
        }
        return (await game.key(command.code, command.scanCode)) || fail(command, 'no key for that code');
      case 'wait': {
        const end = Date.now() + command.seconds * 1000;
        while (Date.now() < end && !(await game.ended())) {
          await new Promise((resolve) => setTimeout(resolve, Math.min(50, end - Date.now())));
        }
        return true;
      }
      case 'idle':
        lastWasIdle = true;
        return awaitInputWait(command);
      case 'click':
        if (!(await awaitInputWait(command))) return false;
        game.usedInputWaits = (await game.trace()).inputWaits;
        await game.movePointerToPage(command.x, command.y);
        await game.press('left');
        await game.release('left');
        return true;
      case 'shot':
        if (!followsIdle) return fail(command, 'a shot on the page must follow idle');
        if (!(await game.waitForStillPicture())) return fail(command, 'the picture never stood still');
        run.shots.push({ path: command.path, page: await game.capturePage() });
        return true;
      case 'text':
        return true;
      default:
        return fail(command, `unknown command ${command.kind}`);
    }
  };
  for (const command of commands) {
    if (await game.ended()) break;
    if (!(await step(command))) break;
  }
  return run;
}

// After a script: the game is given a moment to end by itself; a game still running is
// closed with its tab, which, like the replay tool, ends it without letting it write
// anything. Returns its exit status, or null when the tab was closed.
export async function endGame(game) {
  const deadline = Date.now() + 2000;
  while (Date.now() < deadline) {
    const { status } = await game.trace();
    if (status !== null) {
      await game.close();
      return status;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await game.close();
  return null;
}

// A browser of its own (an empty profile, removed afterwards) with the game's page of
// the site at `siteUrl`, its clock fixed; the page is not opened yet.
export async function withGamePage(siteUrl, body, viewport = { width: 1366, height: 768 }) {
  const browser = new Browser();
  try {
    const context = await browser.open(viewport);
    await GamePage.prepare(context);
    return await body(new GamePage(context, siteUrl));
  } finally {
    await browser.dispose();
  }
}
