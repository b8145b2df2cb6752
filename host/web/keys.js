// The keys as the desktop host gives them to the program: a printable character as it
// is typed (the keyboard layout respected), Enter 13, Backspace 8, Tab 9 and Esc 27, and
// the arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F10 and F12 as character 0 with the
// PC scan code. The keypad without Num Lock reports the same key names, so it gives the
// same codes. Alt+Enter switches fullscreen (F11 is the browser's own); any other key
// held with Ctrl, Alt or Meta belongs to the browser.
var TwofoldKeys = (function () {
  const withCharacter = {
    Enter: [13, 28],
    Backspace: [8, 14],
    Tab: [9, 15],
    Escape: [27, 1],
  };
  const scanCodes = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F12: 134, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79,
    ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };

  // 'fullscreen' for the page's own key, or null. F11 is the browser's, which makes the
  // page fill the screen too.
  function shortcutFor(event) {
    if (event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey) {
      return 'fullscreen';
    }
    return null;
  }

  // [character, scan code] for the program, or null for a key it does not get.
  function keyFor(event) {
    const altGraph = typeof event.getModifierState === 'function' &&
      event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
    const key = event.key;
    if (Object.prototype.hasOwnProperty.call(withCharacter, key)) return withCharacter[key];
    if (Object.prototype.hasOwnProperty.call(scanCodes, key)) return [0, scanCodes[key]];
    if (key.length === 1) {
      const code = key.charCodeAt(0);
      if (code >= 32 && code <= 126) return [code, 0];
    }
    return null;
  }

  return { keyFor: keyFor, shortcutFor: shortcutFor };
})();

if (typeof module !== 'undefined' && module.exports) module.exports = TwofoldKeys;
