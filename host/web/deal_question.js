// "Can this deal be won?", beside the table: for a first deal at its start, the shipped
// table of every first deal (first_deals.txt) answers by the deal's seed value, where it
// has settled it; otherwise the solver (twofold-solve built for the browser) answers in
// a Web Worker on the current savegame.dat, within a time bound, while the game plays on.
// The table is taken only whole and as its own hash says; anything else is refused and
// the solver asked.
var TwofoldDealQuestion = (function () {
  const kSolverSeconds = 10;
  const kSolverMegabytes = 512;
  // The worker also starts and checks a winning line through the game; past this much
  // more it is stopped and the answer is that it could not tell.
  const kWorkerGraceSeconds = 20;
  const kSeedValues = 65536;
  const kFirstLine = 'twofold first deals 1';

  const button = document.getElementById('deal-question');
  const answer = document.getElementById('answer');
  const trace = TwofoldPage.trace;
  let table = null;  // a promise of line 2 of the table, or null where it was refused
  let asking = false;

  function fnv1a32(text) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; ++i) {
      hash ^= text.charCodeAt(i);
      hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return hash;
  }

  // Line 2 of a table in the one format it may have: three lines, each ending in a line
  // feed, the verdicts W, L, U or N one a seed value, and their FNV-1a hash; else null.
  function verdictsOf(text) {
    const lines = text.split('\n');
    if (lines.length !== 4 || lines[3] !== '' || lines[0] !== kFirstLine) return null;
    const verdicts = lines[1];
    if (verdicts.length !== kSeedValues || !/^[WLUN]*$/.test(verdicts)) return null;
    const hash = /^fnv1a32 ([0-9a-f]{8})$/.exec(lines[2]);
    if (!hash || parseInt(hash[1], 16) !== fnv1a32(verdicts)) return null;
    return verdicts;
  }

  function firstDeals() {
    if (table === null) {
      table = fetch('first_deals.txt').then(function (response) {
        return response.ok ? response.text() : '';
      }).then(verdictsOf, function () { return null; });
    }
    return table;
  }

  function say(text, source, verdict) {
    answer.textContent = text;
    controlsAnswering(true);
    if (trace) trace.answer = { text: text, source: source, verdict: verdict };
  }

  function controlsAnswering(on) {
    document.getElementById('controls').classList.toggle('answering', on);
  }

  const kWinnable = 'A player who knew the stock could still win this game.';
  const kLost = 'This game cannot be won from here, whatever the stock holds.';

  function fromTable(verdict) {
    say(verdict === 'W' ? kWinnable : kLost, 'table', verdict);
  }

  // The solver on a game file, in a worker of its own: resolves to its exit status (0
  // winnable, 1 not, 3 unknown, 2 it could not read the file), what it printed, and the
  // seconds it took.
  function solve(gameFile, seconds) {
    return new Promise(function (resolve) {
      let worker;
      try {
        worker = new Worker('twofold-solve.js');
      } catch (error) {
        resolve({ status: 2, output: String(error), seconds: 0 });
        return;
      }
      if (trace) trace.workersStarted = (trace.workersStarted || 0) + 1;
      const started = performance.now();
      const stop = setTimeout(function () { finish(3, ''); }, (seconds + kWorkerGraceSeconds) * 1000);
      function finish(status, output) {
        clearTimeout(stop);
        worker.terminate();
        if (trace) trace.solverOutput = output;
        resolve({ status: status, output: output, seconds: (performance.now() - started) / 1000 });
      }
      worker.onmessage = function (message) { finish(message.data.status, message.data.output); };
      worker.onerror = function (event) {
        event.preventDefault();
        finish(2, String(event.message));
      };
      worker.postMessage({
        arguments: ['--data', '/data', '--seconds', String(seconds), '--memory', String(kSolverMegabytes),
                    '/work/game.dat'],
        files: { 'game.dat': gameFile },
      });
    });
  }

  // The table's verdict on a seed value: W, L, U or N; U where there is no table whole.
  function tableVerdict(seed) {
    if (seed < 0 || seed >= kSeedValues) return Promise.resolve('U');
    return firstDeals().then(function (verdicts) {
      if (trace) trace.firstDealsTable = verdicts !== null;
      return verdicts === null ? 'U' : verdicts[seed];
    });
  }

  function solverSeconds(bound) {
    return trace && trace.solverSeconds ? trace.solverSeconds : bound;
  }

  function askTheSolver() {
    const saved = TwofoldPage.programFile('savegame.dat');
    if (saved === null) {
      say('There is no game in play to ask about yet.', 'none', null);
      return Promise.resolve();
    }
    const seconds = solverSeconds(kSolverSeconds);
    say('Asking the solver (it takes up to ' + seconds + ' s)…', 'solver', null);
    return solve(saved, seconds).then(function (result) {
      if (result.status === 0) {
        say(kWinnable + ' (The solver found a line in ' + result.seconds.toFixed(1) + ' s.)', 'solver', 'W');
      } else if (result.status === 1) {
        say(kLost + ' (The solver searched every line.)', 'solver', 'L');
      } else if (result.status === 3) {
        say('The solver could not tell in ' + seconds + ' s whether this game can still be won.',
            'solver', 'U');
      } else {
        say('The solver could not read this game.', 'solver', 'failed');
      }
    });
  }

  function ask() {
    if (asking) return;
    asking = true;
    button.setAttribute('aria-busy', 'true');
    const seed = TwofoldPage.firstDealSeed();
    const asked = seed < 0 ? askTheSolver() : tableVerdict(seed).then(function (verdict) {
      if (verdict === 'W' || verdict === 'L') {
        fromTable(verdict);
        return null;
      }
      return askTheSolver();
    });
    asked.then(function () {
      asking = false;
      button.removeAttribute('aria-busy');
    });
  }

  button.addEventListener('click', function (event) {
    ask();
    if (event.detail > 0) document.getElementById('screen').focus({ preventScroll: true });
  });

  // The answer holds for the table it was asked about: the next input to the game
  // leaves it behind.
  function forget() {
    if (asking || answer.textContent === '') return;
    answer.textContent = '';
    controlsAnswering(false);
  }
  document.getElementById('page').addEventListener('pointerdown', forget);
  document.addEventListener('keydown', function (event) {
    if (event.target === document.body || event.target.id === 'screen') forget();
  });

  // A deal of the record of games judged as the desktop's summary judges it (within
  // `bound` seconds), the table first: 'yes', 'no', 'unknown', or null where nothing
  // could judge it.
  function judge(deal, gameFile, bound) {
    return tableVerdict(deal.seed).then(function (verdict) {
      if (verdict === 'W') return 'yes';
      if (verdict === 'L') return 'no';
      if (!gameFile) return null;
      return solve(gameFile, solverSeconds(bound)).then(function (result) {
        return ['yes', 'no', null, 'unknown'][result.status] || null;
      });
    });
  }

  return { ask: ask, judge: judge };
})();
