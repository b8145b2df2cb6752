// The page around the program (the web host's half in the browser): the canvas at the
// largest whole scale that fits, the pointer and the keys turned into the program's
// input, the speaker through Web Audio, and the play directory in IndexedDB. It runs
// nothing by itself: everything it does answers the program or the player, so a page
// that waits for a click costs what a blank page costs.
//
// With "?trace" in the address it also keeps counts for tests and benchmarks in
// window.twofoldTrace: the frames presented, the settlings in the input wait, when the
// program could start (its files read), when the first frame and the first picture came, the store's transactions begun and done, the
// program's end, the samples given to the audio graph with the frame each starts at,
// and what the graph played (taken from it by an audio worklet).
var TwofoldPage = (function () {
  const kPageWidth = 640;
  const kPageHeight = 480;

  // The input records' kinds, as in host/web/web_bridge.h.
  const kPosition = 0;
  const kMotion = 1;
  const kButtonDown = 2;
  const kButtonUp = 3;
  const kKey = 4;
  const kKeyboardPlay = 5;

  const trace = new URLSearchParams(window.location.search).has('trace') ? {
    frames: 0,
    inputWaits: 0,
    readyAt: null,
    firstFrameAt: null,
    lastFrameAt: null,
    pictureAt: null,
    pictureShownAt: null,
    status: null,
    alreadyRunning: false,
    storeCommits: 0,
    storeCommitted: 0,
    problems: [],
    heard: [],
    scheduled: [],
  } : null;
  if (trace) window.twofoldTrace = trace;

  const pageBox = document.getElementById('page');
  const canvas = document.getElementById('screen');
  const pointerCanvas = document.getElementById('pointer');
  const notice = document.getElementById('notice');
  const controls = document.getElementById('controls');
  const drawing = canvas.getContext('2d', { alpha: false });

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // A line over the page with a button that loads it anew.
  function showMessage(text, button) {
    const message = document.getElementById('message');
    message.querySelector('p').textContent = text;
    message.querySelector('button').textContent = button;
    message.hidden = false;
    document.body.classList.add('ended');
  }

  // --- The screen ---------------------------------------------------------------------

  const screen = (function () {
    let pagePixelCss = 1;  // CSS pixels a page pixel
    let pointerWidth = 0;
    let pointerHeight = 0;
    let pointerVisible = false;
    let pointerX = 0;
    let pointerY = 0;

    function placePointer() {
      pointerCanvas.style.display = pointerVisible ? 'block' : 'none';
      pointerCanvas.style.transform =
        'translate(' + pointerX * pagePixelCss + 'px, ' + pointerY * pagePixelCss + 'px)';
    }

    // The largest whole number of device pixels a page pixel that fits the window,
    // centred; a window smaller than the page shows its top-left part.
    function layOut() {
      const ratio = window.devicePixelRatio || 1;
      const width = Math.floor(window.innerWidth * ratio);
      const height = Math.floor(window.innerHeight * ratio);
      const scale = Math.max(1, Math.min(Math.floor(width / kPageWidth),
                                         Math.floor(height / kPageHeight)));
      const left = Math.max(0, Math.floor((width - kPageWidth * scale) / 2));
      const top = Math.max(0, Math.floor((height - kPageHeight * scale) / 2));
      pagePixelCss = scale / ratio;
      pageBox.style.left = left / ratio + 'px';
      pageBox.style.top = top / ratio + 'px';
      pageBox.style.width = kPageWidth * pagePixelCss + 'px';
      pageBox.style.height = kPageHeight * pagePixelCss + 'px';
      pointerCanvas.style.width = pointerWidth * pagePixelCss + 'px';
      pointerCanvas.style.height = pointerHeight * pagePixelCss + 'px';
      placePointer();
      const buttons = controls.getBoundingClientRect();
      const page = pageBox.getBoundingClientRect();
      controls.classList.toggle('over-page', buttons.bottom > page.top && buttons.left < page.right);
    }

    function showsAPicture(rgba) {
      const pixels = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length / 4);
      const first = pixels[0];
      for (let i = 1; i < pixels.length; ++i) {
        if (pixels[i] !== first) return true;
      }
      return false;
    }

    function tracePresent(rgba) {
      const now = performance.now();
      trace.frames += 1;
      trace.lastFrameAt = now;
      if (trace.firstFrameAt === null) trace.firstFrameAt = now;
      if (trace.pictureAt === null && rgba && showsAPicture(rgba)) {
        trace.pictureAt = now;
        requestAnimationFrame(function (shownAt) {
          trace.pictureShownAt = shownAt;
        });
      }
    }

    window.addEventListener('resize', layOut);
    layOut();

    return {
      setPointerPicture: function (rgba, width, height) {
        pointerWidth = width;
        pointerHeight = height;
        pointerCanvas.width = width;
        pointerCanvas.height = height;
        pointerCanvas.getContext('2d').putImageData(
          new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
        layOut();
      },
      present: function (rgba, visible, x, y) {
        if (rgba) {
          const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
          drawing.putImageData(new ImageData(pixels, kPageWidth, kPageHeight), 0, 0);
        }
        if (visible !== pointerVisible || x !== pointerX || y !== pointerY) {
          pointerVisible = visible;
          pointerX = x;
          pointerY = y;
          placePointer();
        }
        if (trace) tracePresent(rgba);
      },
    };
  })();

  // The display's refresh, measured from a few animation frames at the start; until
  // then, and where the browser gives none (a hidden tab), 60 Hz.
  let refreshMilliseconds = 1000 / 60;
  (function measureRefresh() {
    const stamps = [];
    function step(time) {
      stamps.push(time);
      if (stamps.length < 12) {
        requestAnimationFrame(step);
        return;
      }
      const gaps = stamps.slice(1).map(function (t, i) { return t - stamps[i]; });
      gaps.sort(function (a, b) { return a - b; });
      const hz = Math.round(1000 / gaps[gaps.length >> 1]);
      if (hz >= 20 && hz <= 360) refreshMilliseconds = 1000 / hz;
    }
    requestAnimationFrame(step);
  })();

  // --- The speaker --------------------------------------------------------------------

  const sound = (function () {
    const kSampleRateHz = 48000;
    // The first tone of a stretch starts this far ahead, so that its samples are there
    // before the audio thread wants them.
    const kLeadSeconds = 0.03;
    // An AudioContext that runs costs CPU even when silent: it is suspended after this
    // long without sound and resumed by the next tone.
    const kQuietBeforeSuspendMilliseconds = 3000;

    let context = null;
    let output = null;
    let failed = false;
    let stretch = null;  // the tones played back to back since the speaker last fell silent
    let endFrame = 0;  // where on the audio clock the last samples scheduled end
    let suspendTimer = 0;

    function tapForTrace() {
      // Only a secure context (https, or the loopback address) has audio worklets.
      if (!context.audioWorklet) return;
      // Blocks of 40 render quanta, the samples only of those that sounded; the audio
      // thread allocates only when it sends one.
      const source =
        'class TwofoldTap extends AudioWorkletProcessor {' +
        '  constructor() {' +
        '    super();' +
        '    this.block = new Float32Array(128 * 40);' +
        '    this.start = 0;' +
        '    this.filled = 0;' +
        '    this.sounded = false;' +
        '  }' +
        '  send() {' +
        '    if (this.filled === 0) return;' +
        '    const samples = this.sounded ? this.block.slice(0, this.filled) : new Float32Array(0);' +
        '    this.port.postMessage({ frame: this.start, frames: this.filled, samples: samples });' +
        '    this.filled = 0;' +
        '    this.sounded = false;' +
        '  }' +
        '  process(inputs) {' +
        '    if (this.filled > 0 && currentFrame !== this.start + this.filled) this.send();' +
        '    if (this.filled === 0) this.start = currentFrame;' +
        '    const channel = inputs[0] && inputs[0][0];' +
        '    if (channel) {' +
        '      this.block.set(channel, this.filled);' +
        '      for (let i = 0; i < channel.length; ++i) if (channel[i] !== 0) this.sounded = true;' +
        '    } else {' +
        '      this.block.fill(0, this.filled, this.filled + 128);' +
        '    }' +
        '    this.filled += 128;' +
        '    if (this.filled === this.block.length) this.send();' +
        '    return true;' +
        '  }' +
        '}' +
        'registerProcessor("twofold-tap", TwofoldTap);';
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      context.audioWorklet.addModule(url).then(function () {
        const tap = new AudioWorkletNode(context, 'twofold-tap');
        tap.port.onmessage = function (message) {
          trace.heard.push(message.data);
        };
        output.connect(tap);
        tap.connect(context.destination);
        trace.audioTapped = true;
      });
    }

    function suspendWhenQuiet(endSeconds) {
      clearTimeout(suspendTimer);
      const delay = Math.max(0, endSeconds - context.currentTime) * 1000 +
        kQuietBeforeSuspendMilliseconds;
      suspendTimer = setTimeout(function () { context.suspend(); }, delay);
    }

    function schedule(current, samples) {
      const buffer = context.createBuffer(1, samples.length, kSampleRateHz);
      const data = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) data[i] = samples[i] / 32768;
      const player = context.createBufferSource();
      player.buffer = buffer;
      player.connect(output);
      player.start((current.startFrame + current.frames) / kSampleRateHz);
      if (trace) trace.scheduled.push({ frame: current.startFrame + current.frames, samples: samples });
      current.frames += samples.length;
      endFrame = current.startFrame + current.frames;
      suspendWhenQuiet(endFrame / kSampleRateHz);
    }

    // A stretch starts as soon as it can, but, like samples queued on a sound device,
    // never before the samples of the last one have all been played.
    function begin(current) {
      current.startFrame = Math.max(
        Math.ceil((context.currentTime + kLeadSeconds) * kSampleRateHz), endFrame);
      const waiting = current.waiting;
      current.waiting = [];
      waiting.forEach(function (samples) { schedule(current, samples); });
    }

    return {
      // At the player's first click or key: browsers allow no sound before.
      unlock: function () {
        if (context || failed) return;
        try {
          context = new AudioContext({ sampleRate: kSampleRateHz, latencyHint: 'interactive' });
        } catch (error) {
          failed = true;
          return;
        }
        output = context.createGain();
        output.connect(context.destination);
        if (trace) tapForTrace();
        suspendWhenQuiet(context.currentTime);
      },
      play: function (samples, startsStretch) {
        if (!context) return;  // no sound allowed yet: the timeline runs on silently
        if (startsStretch) stretch = { startFrame: null, frames: 0, waiting: [], resuming: false };
        const current = stretch;
        if (!current) return;  // the stretch began before the sound was allowed
        if (current.startFrame !== null) {
          schedule(current, samples);
          return;
        }
        current.waiting.push(samples);
        if (context.state === 'running') {
          begin(current);
        } else if (!current.resuming) {
          current.resuming = true;
          context.resume().then(function () {
            if (stretch === current) begin(current);
          });
        }
      },
    };
  })();

  // --- Input --------------------------------------------------------------------------

  const input = (function () {
    const records = [];  // four numbers each
    const kMostRecords = 4096;
    let waker = null;
    let wakeTimer = 0;
    let heldButtons = 0;  // as the program has been told: 1 left, 2 right, 4 middle
    let locked = false;
    let lastX = -1;
    let lastY = -1;

    function wake() {
      if (!waker) return;
      const wakeUp = waker;
      waker = null;
      clearTimeout(wakeTimer);
      wakeUp();
    }

    function push(kind, a, b) {
      if (records.length >= kMostRecords * 4) return;
      records.push(kind, a, b, 0);
      // The program goes on after this handler is done, not inside it.
      if (waker) queueMicrotask(wake);
    }

    function pagePoint(event) {
      const box = pageBox.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * kPageWidth / box.width);
      const y = Math.floor((event.clientY - box.top) * kPageHeight / box.height);
      return [Math.min(Math.max(x, 0), kPageWidth - 1), Math.min(Math.max(y, 0), kPageHeight - 1)];
    }

    function buttonsTo(buttons) {
      [1, 2, 4].forEach(function (bit) {
        const down = (buttons & bit) !== 0;
        if (down === ((heldButtons & bit) !== 0)) return;
        heldButtons ^= bit;
        push(down ? kButtonDown : kButtonUp, bit, 0);
      });
    }

    function onControls(event) {
      return event.target instanceof Element && event.target.closest('#controls') !== null;
    }

    function follow(event) {
      if (locked) {
        if (event.movementX || event.movementY) push(kMotion, event.movementX, event.movementY);
      } else {
        const point = pagePoint(event);
        if (point[0] !== lastX || point[1] !== lastY) {
          lastX = point[0];
          lastY = point[1];
          push(kPosition, lastX, lastY);
        }
      }
      buttonsTo(event.buttons & 7);
    }

    document.addEventListener('pointermove', follow);
    document.addEventListener('pointerdown', function (event) {
      if (onControls(event)) return;
      sound.unlock();
      event.preventDefault();
      document.documentElement.setPointerCapture(event.pointerId);
      follow(event);
    });
    document.addEventListener('pointerup', follow);
    document.addEventListener('pointercancel', function () { buttonsTo(0); });
    // A button held while the page lost the focus would otherwise stay down for ever.
    window.addEventListener('blur', function () { buttonsTo(0); });
    // The right button and the middle one are the game's.
    document.addEventListener('contextmenu', function (event) {
      if (!onControls(event)) event.preventDefault();
    });
    document.addEventListener('auxclick', function (event) { event.preventDefault(); });

    window.addEventListener('keydown', function (event) {
      sound.unlock();
      // With the pointer locked, Esc is the page's: it gives the pointer back (as the
      // browser's own Esc does), and the game does not get it.
      if (locked && event.key === 'Escape') {
        event.preventDefault();
        document.exitPointerLock();
        return;
      }
      if (TwofoldKeys.shortcutFor(event) === 'fullscreen') {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
      }
      const key = TwofoldKeys.keyFor(event);
      if (!key) return;
      event.preventDefault();
      push(kKey, key[0], key[1]);
    });

    document.addEventListener('pointerlockchange', function () {
      locked = document.pointerLockElement === pageBox;
      lockButton.textContent = locked ? 'Esc gives the pointer back' : 'Lock pointer';
    });

    return {
      // The page's switch of keyboard play, which the program takes with its input.
      switchKeyboardPlay: function (on) {
        push(kKeyboardPlay, on ? 1 : 0, 0);
      },
      take: function (heap, index, capacity) {
        const count = Math.min(capacity, records.length / 4);
        for (let i = 0; i < count * 4; ++i) heap[index + i] = records[i];
        records.splice(0, count * 4);
        return count;
      },
      waitUntil: function (deadlineMilliseconds, wakeUp) {
        if (records.length > 0) {
          wakeUp();
          return;
        }
        waker = wakeUp;
        // No deadline: only the next input ends this wait.
        if (deadlineMilliseconds === Infinity) return;
        wakeTimer = setTimeout(wake, Math.max(0, Math.ceil(deadlineMilliseconds - performance.now())));
      },
    };
  })();

  // --- The controls -------------------------------------------------------------------

  const lockButton = document.getElementById('lock-pointer');
  const fullscreenButton = document.getElementById('fullscreen');

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  lockButton.addEventListener('click', function () {
    if (document.pointerLockElement === pageBox) {
      document.exitPointerLock();
    } else {
      pageBox.requestPointerLock();
    }
  });
  fullscreenButton.addEventListener('click', toggleFullscreen);

  // Keyboard play: off unless the player switches it on here (the browser keeps the
  // choice for the next visit) or the address asks for it with "?keyboard".
  const keyboardButton = document.getElementById('keyboard-play');
  const kKeyboardPlaySetting = 'twofold-keyboard-play';
  function keptKeyboardPlay() {
    try {
      return window.localStorage.getItem(kKeyboardPlaySetting) === 'on';
    } catch (error) {
      return false;
    }
  }
  let keyboardPlay = new URLSearchParams(window.location.search).has('keyboard') ||
    keptKeyboardPlay();
  function showKeyboardPlay() {
    keyboardButton.textContent = keyboardPlay ? 'Keys: on' : 'Keys: off';
    keyboardButton.setAttribute('aria-pressed', String(keyboardPlay));
  }
  showKeyboardPlay();
  if (keyboardPlay) input.switchKeyboardPlay(true);
  keyboardButton.addEventListener('click', function () {
    keyboardPlay = !keyboardPlay;
    try {
      window.localStorage.setItem(kKeyboardPlaySetting, keyboardPlay ? 'on' : 'off');
    } catch (error) {
      // A browser that keeps nothing for the page: the switch holds for this visit.
    }
    showKeyboardPlay();
    input.switchKeyboardPlay(keyboardPlay);
    // Enter and Space go to the game, not to this button again.
    keyboardButton.blur();
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  });

  // --- The play directory -------------------------------------------------------------

  const store = (function () {
    const kDatabase = 'twofold';
    const kFiles = 'play-directory';
    const kFailed = 0;
    const kCommitted = 1;
    const kFull = 2;
    let database = null;
    let memoryOnly = false;
    let puts = new Map();
    let removals = new Set();

    function keepInMemoryOnly(reason) {
      memoryOnly = true;
      showNotice('This browser keeps no files for the page (' + reason +
                 '): the game runs, but nothing it saves outlasts the page.');
    }

    function readAll() {
      return new Promise(function (resolve) {
        const transaction = database.transaction(kFiles, 'readonly');
        const files = transaction.objectStore(kFiles);
        const names = files.getAllKeys();
        const contents = files.getAll();
        transaction.oncomplete = function () {
          const found = new Map();
          names.result.forEach(function (name, i) {
            found.set(String(name), new Uint8Array(contents.result[i]));
          });
          resolve(found);
        };
        transaction.onabort = function () {
          keepInMemoryOnly('it could not read them');
          resolve(new Map());
        };
      });
    }

    return {
      // Every file kept for the page, by name.
      open: function () {
        return new Promise(function (resolve) {
          let request;
          try {
            request = indexedDB.open(kDatabase, 1);
          } catch (error) {
            keepInMemoryOnly(String(error));
            resolve(new Map());
            return;
          }
          request.onupgradeneeded = function () { request.result.createObjectStore(kFiles); };
          request.onsuccess = function () {
            database = request.result;
            readAll().then(resolve);
          };
          request.onerror = function () {
            keepInMemoryOnly(String(request.error));
            resolve(new Map());
          };
        });
      },
      put: function (name, bytes) {
        removals.delete(name);
        puts.set(name, bytes);
      },
      remove: function (name) {
        puts.delete(name);
        removals.add(name);
      },
      // All changes since the last commit in one transaction: each file is the old one
      // or the new one, whenever the page is closed. Resolves to what the web host's
      // bridge expects: 1 stored, 2 the quota used up, 0 failed otherwise.
      commit: function () {
        const writes = puts;
        const removes = removals;
        puts = new Map();
        removals = new Set();
        if (memoryOnly) return Promise.resolve(kCommitted);
        if (trace) trace.storeCommits += 1;
        return new Promise(function (resolve) {
          let transaction;
          try {
            transaction = database.transaction(kFiles, 'readwrite', { durability: 'strict' });
          } catch (error) {
            resolve(kFailed);
            return;
          }
          const files = transaction.objectStore(kFiles);
          writes.forEach(function (bytes, name) { files.put(bytes, name); });
          removes.forEach(function (name) { files.delete(name); });
          transaction.oncomplete = function () {
            if (trace) trace.storeCommitted += 1;
            resolve(kCommitted);
          };
          transaction.onabort = function () {
            const full = transaction.error && transaction.error.name === 'QuotaExceededError';
            resolve(full ? kFull : kFailed);
          };
        });
      },
    };
  })();

  // One game per play directory: a game holds the lock as long as its page lives, and
  // the browser drops it however the page goes. Without locks (a page that is not in a
  // secure context, plain http to another machine) the game plays without one.
  function takeThePlayDirectory() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('twofold-play-directory', { ifAvailable: true }, function (lock) {
        resolve(lock !== null);
        return lock === null ? undefined : new Promise(function () {});
      });
    });
  }

  // The files kept for the page go where the web host reads them at its start.
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency('twofold-play-directory');
    takeThePlayDirectory().then(function (taken) {
      if (taken) return store.open();
      if (trace) trace.alreadyRunning = true;
      showMessage('Twofold is already running in another tab of this browser.', 'Try again');
      return new Promise(function () {});  // the program never starts here
    }).then(function (files) {
      FS.mkdir('/stored');
      files.forEach(function (bytes, name) {
        if (name !== '' && name !== '.' && name !== '..' && name.indexOf('/') < 0 &&
            name.indexOf('\0') < 0) {
          FS.writeFile('/stored/' + name, bytes);
        }
      });
      if (trace) trace.readyAt = performance.now();
      removeRunDependency('twofold-play-directory');
    });
  }]);
  Module.onAbort = function (what) {
    showNotice('The game could not go on: ' + what);
  };

  let inputWaiting = false;
  const yieldChannel = new MessageChannel();
  let yielded = null;
  yieldChannel.port1.onmessage = function () {
    const wakeUp = yielded;
    yielded = null;
    if (wakeUp) wakeUp();
  };

  return {
    screen: screen,
    sound: sound,
    input: input,
    store: store,
    refreshIntervalMilliseconds: function () { return refreshMilliseconds; },
    yieldToBrowser: function (wakeUp) {
      yielded = wakeUp;
      yieldChannel.port2.postMessage(0);
    },
    // The program says so at every pass of its input wait; a settling is counted once.
    noteInputWait: function (waiting) {
      if (trace && waiting && !inputWaiting) trace.inputWaits += 1;
      inputWaiting = waiting;
    },
    reportProblem: function (text) {
      console.error(text);
      if (trace) trace.problems.push(text);
      showNotice(text);
    },
    programEnded: function (status) {
      if (trace) trace.status = status;
      // The page no longer follows the pointer: the browser's own shows again.
      pointerCanvas.style.display = 'none';
      showMessage('The game has ended.', 'Play again');
    },
  };
})();
