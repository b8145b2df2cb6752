// The keys the page gives the program, against the desktop host's (host/sdl/sdl_keys.cpp).
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

const TwofoldKeys = createRequire(import.meta.url)('../../host/web/keys.js');

function event(key, modifiers = {}) {
  return {
    key,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    ...modifiers,
    getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
  };
}

test('keys reach the program as the BIOS gives them', () => {
  const cases = [
    ['a', [97, 0]], ['A', [65, 0]], [' ', [32, 0]], ['~', [126, 0]], ['7', [55, 0]],
    ['Enter', [13, 28]], ['Backspace', [8, 14]], ['Tab', [9, 15]], ['Escape', [27, 1]],
    ['F1', [0, 59]], ['F10', [0, 68]], ['F12', [0, 134]],
    ['Home', [0, 71]], ['ArrowUp', [0, 72]], ['PageUp', [0, 73]], ['ArrowLeft', [0, 75]],
    ['ArrowRight', [0, 77]], ['End', [0, 79]], ['ArrowDown', [0, 80]], ['PageDown', [0, 81]],
    ['Insert', [0, 82]], ['Delete', [0, 83]],
    // Not the program's: the browser's fullscreen key, keys of no code, dead keys.
    ['F11', null], ['é', null], ['Dead', null], ['Shift', null], ['Unidentified', null],
  ];
  for (const [key, expected] of cases) {
    assert.deepEqual(TwofoldKeys.keyFor(event(key)), expected, key);
  }
});

test('keys held with Ctrl, Alt or Meta belong to the browser, AltGr characters to the game', () => {
  assert.equal(TwofoldKeys.keyFor(event('r', { ctrlKey: true })), null);
  assert.equal(TwofoldKeys.keyFor(event('ArrowLeft', { altKey: true })), null);
  assert.equal(TwofoldKeys.keyFor(event('c', { metaKey: true })), null);
  assert.deepEqual(TwofoldKeys.keyFor(event('@', { ctrlKey: true, altKey: true, altGraph: true })),
    [64, 0]);
});

test('Alt+Enter switches fullscreen', () => {
  assert.equal(TwofoldKeys.shortcutFor(event('Enter', { altKey: true })), 'fullscreen');
  assert.equal(TwofoldKeys.shortcutFor(event('Enter')), null);
  assert.equal(TwofoldKeys.shortcutFor(event('Enter', { altKey: true, ctrlKey: true })), null);
});
