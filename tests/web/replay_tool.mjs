// The replay tool run on the same scripts as the page, in play directories laid out
// from the native build's data, and the comparison of the files two runs leave.
import { spawnSync } from 'node:child_process';
import {
  copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { topDirectory } from './site.mjs';

export const buildDirectory = process.env.TWOFOLD_BUILD_DIR ?? path.join(topDirectory, 'build');
export const scriptsDirectory = path.join(topDirectory, 'tests/e2e/scripts');
export const webScriptsDirectory = path.join(topDirectory, 'tests/web/scripts');

// The time of day both runs start at: just after a step of the 18.2 Hz clock, so that
// the page, which reads the clock for the shuffle's seed some milliseconds after its
// start, still reads the step the replay tool reads at once (54 ms later it steps).
export const kStartTime = { text: '12:00:01.08', hours: 12, minutes: 0, seconds: 1, milliseconds: 80 };

export function scratchDirectory(prefix) {
  return mkdtempSync(path.join(os.tmpdir(), `${prefix}-`));
}

export function removeDirectory(directory) {
  rmSync(directory, { recursive: true, force: true });
}

// Every shipped file, as the launcher lays a play directory out the first time.
export function layOutShippedData(directory) {
  const data = path.join(buildDirectory, 'data');
  for (const name of readdirSync(data)) {
    if (statSync(path.join(data, name)).isFile()) {
      copyFileSync(path.join(data, name), path.join(directory, name));
    }
  }
}

// A play directory holding `earlier` ({ name: bytes }), laid out by the desktop's own
// launcher (scripts/twofold-launch), as it does before every start; it lies in a
// scratch directory of its own, to be removed with it.
export function layOutAsTheLauncherDoes(earlier = {}) {
  const home = scratchDirectory('twofold-web-replay');
  const directory = path.join(home, 'twofold');
  mkdirSync(directory);
  for (const [name, bytes] of Object.entries(earlier)) writeFileSync(path.join(directory, name), bytes);
  const laid = spawnSync(path.join(topDirectory, 'scripts/twofold-launch'),
    ['/bin/true', path.join(buildDirectory, 'data')],
    { env: { ...process.env, XDG_DATA_HOME: home }, encoding: 'utf8' });
  if (laid.status !== 0) throw new Error(`scripts/twofold-launch failed: ${laid.stderr}`);
  return directory;
}

// The replay tool in a directory: its exit status and what it said.
export function runReplay(scriptPath, directory, options = []) {
  const run = spawnSync(path.join(buildDirectory, 'twofold-replay'),
    ['--start', kStartTime.text, ...options, scriptPath],
    { cwd: directory, encoding: 'utf8', timeout: 120000 });
  if (run.error) throw run.error;
  return { status: run.status, output: run.stdout + run.stderr };
}

// The lock a game takes on its play directory (host/files/play_directory_lock.h): the
// game's own, not a file of the player's.
const kPlayDirectoryLockName = '.twofold.lock';

// Every regular file of a directory by name, with its bytes; names in `left` and the
// play directory's lock left out.
export function filesIn(directory, left = new Set()) {
  const files = new Map();
  for (const name of readdirSync(directory)) {
    const file = path.join(directory, name);
    if (left.has(name) || name === kPlayDirectoryLockName) continue;
    if (statSync(file).isFile()) files.set(name, readFileSync(file));
  }
  return files;
}

// Empty when both hold the same files with the same bytes; otherwise what differs.
export function compareFiles(actual, expected) {
  const differences = [];
  for (const [name, bytes] of expected) {
    if (!actual.has(name)) {
      differences.push(`missing: ${name}`);
    } else if (!Buffer.from(actual.get(name)).equals(bytes)) {
      differences.push(`differs: ${name} (${actual.get(name).length} bytes against ${bytes.length})`);
    }
  }
  for (const name of actual.keys()) {
    if (!expected.has(name)) differences.push(`unexpected: ${name}`);
  }
  return differences.join('\n');
}
