// The replay tool's scripts (docs/hosts.md), read as the tool reads them, for playing
// them on the page.
const kPageWidth = 640;
const kPageHeight = 480;
// The arrows as the keyboard gives them: character 0 and the PC scan code.
const kArrowScanCodes = { up: 72, down: 80, left: 75, right: 77 };

function integer(word, lowest, highest) {
  if (!/^[0-9]{1,9}$/.test(word ?? '')) return null;
  const value = Number(word);
  return value >= lowest && value <= highest ? value : null;
}

function parseLine(words) {
  const [name, ...rest] = words;
  const point = () => {
    const x = integer(rest[0], 0, kPageWidth - 1);
    const y = integer(rest[1], 0, kPageHeight - 1);
    if (rest.length !== 2 || x === null || y === null) throw new Error(`"${name}" takes X Y`);
    return { x, y };
  };
  switch (name) {
    case 'move':
    case 'click':
      return { kind: name, ...point() };
    case 'down':
    case 'up':
      if (rest.length !== 1 || !['left', 'right', 'middle'].includes(rest[0])) {
        throw new Error(`"${name}" takes left, right or middle`);
      }
      return { kind: name, button: rest[0] };
    case 'key': {
      const word = rest[0] ?? '';
      if (rest.length === 1 && Object.hasOwn(kArrowScanCodes, word)) {
        return { kind: 'key', code: 0, scanCode: kArrowScanCodes[word] };
      }
      let code = /^[0-9]+$/.test(word) ? integer(word, 1, 255) : null;
      if (code === null && word.length === 1 && word > ' ' && word < '\x7f') code = word.charCodeAt(0);
      if (rest.length !== 1 || code === null) {
        throw new Error('"key" takes a character code 1-255, one printable character or an arrow');
      }
      return { kind: 'key', code, scanCode: 0 };
    }
    case 'wait':
      if (rest.length !== 1 || !/^([0-9]+(\.[0-9]*)?|\.[0-9]+)$/.test(rest[0])) {
        throw new Error('"wait" takes a number of seconds');
      }
      return { kind: 'wait', seconds: Number(rest[0]) };
    case 'idle':
      if (rest.length !== 0) throw new Error('"idle" takes nothing');
      return { kind: 'idle' };
    case 'shot':
    case 'text':
      if (rest.length !== 1) throw new Error(`"${name}" takes one file name`);
      return { kind: name, path: rest[0] };
    default:
      throw new Error(`unknown command "${name}"`);
  }
}

export function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, index) => {
    const words = raw.split('#')[0].replace(/\r$/, '').split(/[ \t]+/).filter((w) => w !== '');
    if (words.length === 0) return;
    try {
      commands.push({ ...parseLine(words), line: index + 1 });
    } catch (error) {
      throw new Error(`line ${index + 1}: ${error.message}`);
    }
  });
  return commands;
}

// The names a script's shot and text commands write.
export function snapshotNames(commands) {
  return new Set(commands.filter((c) => c.kind === 'shot' || c.kind === 'text').map((c) => c.path));
}
