// The web build's figures, in Debian's headless chromium beside a blank page of the
// same server:
//
//   ready          from the start of the navigation to the moment the program can start:
//                  the page, its script, the wasm and the data package loaded, the files
//                  kept in IndexedDB read
//   first frame    to the page's first frame
//   picture        to the title animation's first picture (the first frame with more
//                  than one colour), and to the start of the animation frame that draws
//                  it
//   first paint    the blank page's first paint, for comparison
//   idle CPU       the CPU time of all of chromium's processes over IDLE seconds, as a
//                  share of one core: the game at the table of the unshuffled deck,
//                  waiting for a click, and the blank page; each window starts 4 s after
//                  the page settled, when the game's audio has been suspended
//
// Each run starts a fresh browser with an empty profile (a first visit); runs of the
// game and the blank page alternate, so that a change of load on the machine touches
// both alike. Figures are medians with the range in brackets.
//
//   node bench/web_page.mjs [--quick] [--runs N] [--idle-seconds S]
//
// --quick   one run with 1 s idle windows: checks that the harness still works (the
//           test suite's smoke mode); the figures mean little
// The site is build-web/site/ (scripts/build-web), or TWOFOLD_WEB_SITE.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { GamePage, playScript } from '../tests/web/game_page.mjs';
import { parseScript } from '../tests/web/replay_script.mjs';
import { Browser, serveSite, topDirectory } from '../tests/web/site.mjs';

let runs = 5;
let idleSeconds = 20;
let settleSeconds = 4;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--quick') {
    runs = 1;
    idleSeconds = 1;
    settleSeconds = 0.3;
  } else if (args[i] === '--runs') {
    runs = Number(args[++i]);
  } else if (args[i] === '--idle-seconds') {
    idleSeconds = Number(args[++i]);
  } else {
    console.error('usage: node bench/web_page.mjs [--quick] [--runs N] [--idle-seconds S]');
    process.exit(2);
  }
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Every process that descends from `root`, and root itself.
function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'latin1');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const tree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree];
}

// Nanoseconds on a CPU of every thread of every process of the tree.
function cpuNanoseconds(root) {
  let total = 0;
  for (const pid of processTree(root)) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'latin1').split(' ')[0]);
      } catch {
        // ended meanwhile
      }
    }
  }
  return total;
}

async function idleShare(browser) {
  await sleep(settleSeconds);
  const root = browser.processId();
  const before = cpuNanoseconds(root);
  const startedAt = process.hrtime.bigint();
  await sleep(idleSeconds);
  const used = cpuNanoseconds(root) - before;
  const elapsed = Number(process.hrtime.bigint() - startedAt);
  return (100 * used) / elapsed;
}

async function measureGame(site) {
  const browser = new Browser();
  try {
    const context = await browser.open({ width: 1300, height: 1000 });
    const game = new GamePage(context, site.url);
    await game.open();
    await game.page.waitForFunction(() => window.twofoldTrace.pictureShownAt !== null, null,
      { polling: 20, timeout: 30000 });
    const trace = await game.trace();
    const script = parseScript(readFileSync(
      path.join(topDirectory, 'tests/e2e/scripts/unshuffled_table.script'), 'utf8'));
    const run = await playScript(game, script);
    if (run.problems.length > 0) throw new Error(run.problems.join('; '));
    return {
      ready: trace.readyAt,
      firstFrame: trace.firstFrameAt,
      picture: trace.pictureAt,
      pictureShown: trace.pictureShownAt,
      idle: await idleShare(browser),
    };
  } finally {
    await browser.dispose();
  }
}

async function measureBlank(site) {
  const browser = new Browser();
  try {
    const context = await browser.open({ width: 1300, height: 1000 });
    const page = await context.newPage();
    await page.goto(site.url + 'blank.html');
    const firstPaint = await page.evaluate(() => new Promise((resolve) => {
      const found = () => performance.getEntriesByName('first-paint')[0]?.startTime;
      if (found() !== undefined) {
        resolve(found());
        return;
      }
      new PerformanceObserver(() => {
        if (found() !== undefined) resolve(found());
      }).observe({ type: 'paint', buffered: true });
    }));
    return { firstPaint, idle: await idleShare(browser) };
  } finally {
    await browser.dispose();
  }
}

function summary(values, digits, unit) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[sorted.length >> 1];
  const text = `${median.toFixed(digits)}${unit}`;
  return sorted.length === 1 ? text
    : `${text} (${sorted[0].toFixed(digits)}-${sorted[sorted.length - 1].toFixed(digits)})`;
}

const site = await serveSite();
const games = [];
const blanks = [];
try {
  for (let run = 0; run < runs; ++run) {
    games.push(await measureGame(site));
    blanks.push(await measureBlank(site));
    console.error(`run ${run + 1} of ${runs}: game ${JSON.stringify(games.at(-1))}, ` +
      `blank ${JSON.stringify(blanks.at(-1))}`);
  }
} finally {
  await site.close();
}

console.log(`web page, ${runs} run(s), idle windows of ${idleSeconds} s`);
console.log(`  ready to start        ${summary(games.map((g) => g.ready), 1, ' ms')}`);
console.log(`  first frame           ${summary(games.map((g) => g.firstFrame), 1, ' ms')}`);
console.log(`  first picture         ${summary(games.map((g) => g.picture), 1, ' ms')}`);
console.log(`  its animation frame   ${summary(games.map((g) => g.pictureShown), 1, ' ms')}`);
console.log(`  blank page painted    ${summary(blanks.map((b) => b.firstPaint), 1, ' ms')}`);
console.log(`  idle CPU at the table ${summary(games.map((g) => g.idle), 3, ' %')}`);
console.log(`  idle CPU, blank page  ${summary(blanks.map((b) => b.idle), 3, ' %')}`);
