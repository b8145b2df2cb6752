// The page around the program (the web host's half in the browser): the canvas in the
// window's device pixels with the page scaled into it as the desktop scales it, the
// pointer, touch and the keys turned into the program's input, the speaker through Web
// Audio, and the play directory in IndexedDB. It runs nothing by itself: everything it
// does answers the program or the player, so a page that waits for a click costs what a
// blank page costs.
//
// With "?trace" in the address it also keeps counts for tests and benchmarks in
// window.twofoldTrace: the frames presented, the settlings in the input wait, when the
// program could start (its files read), when the first frame and the first picture
// came, the store's transactions begun and done, the program's end, where the arrow is
// drawn and where the page lies on the canvas, the samples given to the audio graph with
// the frame each starts at, and what the graph played (taken from it by an audio
// worklet); window.twofoldPagePixels() gives the page at one pixel a page pixel.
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

  const address = new URLSearchParams(window.location.search);
  const integerScale = address.has('integer');

  const trace = address.has('trace') ? {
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
    storeKept: 'indexeddb',
    serviceWorker: 'none',
    updateTaken: false,
    arrow: null,
    viewport: null,
    problems: [],
    recordProblems: [],
    heard: [],
    scheduled: [],
  } : null;
  if (trace) window.twofoldTrace = trace;

  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const controls = document.getElementById('controls');
  const drawing = canvas.getContext('2d', { alpha: false });

  // The web host and the game's listener, while they live: the handles the page's calls
  // into them take.
  let host = 0;
  let game = 0;
  let record = 0;

  // Calls `use` with the text in the program's memory, for as long as the call lasts.
  function withText(text, use) {
    const length = lengthBytesUTF8(text) + 1;
    const at = _malloc(length);
    stringToUTF8(text, at, length);
    try {
      return use(at);
    } finally {
      _free(at);
    }
  }

  // The lines below the page, each said once: problems the program reports, how the
  // files are kept, a new version ready.
  function showNotice(text) {
    const said = Array.prototype.some.call(notice.children, function (line) {
      return line.textContent === text;
    });
    if (said) return;
    const line = document.createElement('div');
    line.textContent = text;
    notice.appendChild(line);
  }

  // A line over the page with a button that loads it anew.
  function showMessage(text, button) {
    const message = document.getElementById('message');
    message.querySelector('p').textContent = text;
    message.querySelector('button').textContent = button;
    message.hidden = false;
    document.body.classList.add('ended');
    message.querySelector('button').focus();
  }

  // --- The screen ---------------------------------------------------------------------

  const screen = (function () {
    let drawableWidth = 0;  // the canvas in device pixels
    let drawableHeight = 0;
    let pageBox = null;  // where the page lies, in device pixels

    function sizeCanvas(width, height) {
      if (width < 1 || height < 1) return;
      if (width === drawableWidth && height === drawableHeight) return;
      drawableWidth = width;
      drawableHeight = height;
      canvas.width = width;
      canvas.height = height;
      if (host) Module._twofold_host_resize(host, width, height, integerScale ? 1 : 0);
    }

    // The canvas's size in whole device pixels, as the browser lays it out: where it
    // says so itself, exactly (no page pixel is then split between two of the display's);
    // elsewhere from the CSS size and the device pixel ratio.
    const observer = new ResizeObserver(function (entries) {
      const entry = entries[entries.length - 1];
      const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (exact) {
        sizeCanvas(exact.inlineSize, exact.blockSize);
      } else {
        const ratio = window.devicePixelRatio || 1;
        sizeCanvas(Math.round(entry.contentRect.width * ratio),
                   Math.round(entry.contentRect.height * ratio));
      }
    });
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) {
      observer.observe(canvas);
    }

    // The buttons go into a bar beside the page where one holds them: as a column in
    // the bar to its right, else as a row in the bar above it, else nowhere.
    function placeControls() {
      if (!pageBox) return;
      const ratio = drawableWidth / canvas.getBoundingClientRect().width || 1;
      const page = {
        left: pageBox.left / ratio,
        top: pageBox.top / ratio,
        right: (pageBox.left + pageBox.width) / ratio,
        bottom: (pageBox.top + pageBox.height) / ratio,
      };
      if (trace) trace.viewport = page;
      const rightBar = window.innerWidth - page.right;
      controls.classList.remove('over-page');
      controls.classList.add('column');
      controls.style.maxWidth = rightBar + 'px';
      let box = controls.getBoundingClientRect();
      if (box.width <= rightBar && box.bottom <= window.innerHeight) return;
      controls.classList.remove('column');
      controls.style.maxWidth = '';
      box = controls.getBoundingClientRect();
      if (box.bottom <= page.top) return;
      controls.classList.add('over-page');
    }
    window.addEventListener('resize', placeControls);

    return {
      // The host has come: it fits the page to the canvas as it is now.
      hostStarted: function () {
        if (drawableWidth > 0) Module._twofold_host_resize(host, drawableWidth, drawableHeight,
                                                           integerScale ? 1 : 0);
      },
      show: function (rgba, width, height, left, top, dirtyX, dirtyY, dirtyWidth, dirtyHeight,
                      arrowDrawn, arrowX, arrowY) {
        if (width > 0 && height > 0 && dirtyWidth > 0 && dirtyHeight > 0) {
          const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
          drawing.putImageData(new ImageData(pixels, width, height), left, top, dirtyX, dirtyY,
                               dirtyWidth, dirtyHeight);
        }
        if (!pageBox || pageBox.left !== left || pageBox.top !== top || pageBox.width !== width ||
            pageBox.height !== height) {
          pageBox = { left: left, top: top, width: width, height: height };
          placeControls();
        }
        if (trace) trace.arrow = arrowDrawn ? [arrowX, arrowY] : null;
      },
      // The program presented a frame; firstPicture when it is the first with more than
      // one colour.
      notePresent: function (firstPicture) {
        if (!trace) return;
        const now = performance.now();
        trace.frames += 1;
        trace.lastFrameAt = now;
        if (trace.firstFrameAt === null) trace.firstFrameAt = now;
        if (firstPicture && trace.pictureAt === null) {
          trace.pictureAt = now;
          requestAnimationFrame(function (shownAt) {
            trace.pictureShownAt = shownAt;
          });
        }
      },
      // A position on the canvas, in its device pixels.
      devicePoint: function (event) {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) * drawableWidth / box.width);
        const y = Math.floor((event.clientY - box.top) * drawableHeight / box.height);
        return [Math.min(Math.max(x, 0), drawableWidth - 1),
                Math.min(Math.max(y, 0), drawableHeight - 1)];
      },
      // Whether the host draws the game's arrow where the mouse driver shows it.
      showArrow: function (shown) {
        if (host) Module._twofold_host_show_arrow(host, shown ? 1 : 0);
      },
    };
  })();

  if (trace) {
    window.twofoldPagePixels = function () {
      if (!host) return null;
      const at = Module._twofold_host_page_rgba(host);
      return HEAPU8.slice(at, at + kPageWidth * kPageHeight * 4);
    };
  }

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
    // A finger that moves less than this far (in CSS pixels) before it lifts taps; one
    // held still this long presses the button until it lifts.
    const kTapSlopCss = 12;
    const kHoldMilliseconds = 500;
    let waker = null;
    let wakeTimer = 0;
    let heldButtons = 0;  // as the program has been told: 1 left, 2 right, 4 middle
    let locked = false;
    let lastX = -1;
    let lastY = -1;
    let finger = null;  // the touch being followed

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

    function moveTo(point) {
      if (point[0] === lastX && point[1] === lastY) return;
      lastX = point[0];
      lastY = point[1];
      push(kPosition, lastX, lastY);
    }

    function buttonsTo(buttons) {
      [1, 2, 4].forEach(function (bit) {
        const down = (buttons & bit) !== 0;
        if (down === ((heldButtons & bit) !== 0)) return;
        heldButtons ^= bit;
        push(down ? kButtonDown : kButtonUp, bit, 0);
      });
    }

    function onPageChrome(event) {
      return event.target instanceof Element && event.target.closest('#page') === null;
    }

    function follow(event) {
      if (event.pointerType === 'touch') return;
      if (locked) {
        if (event.movementX || event.movementY) push(kMotion, event.movementX, event.movementY);
      } else {
        moveTo(screen.devicePoint(event));
      }
      buttonsTo(event.buttons & 7);
    }

    // A touch is a click where the finger came down, given when it lifts, unless it
    // moved first (a drag is nothing); a finger held still presses until it lifts.
    const touch = {
      down: function (event) {
        if (finger !== null) return;  // one finger plays; others are ignored
        screen.showArrow(false);
        finger = { id: event.pointerId, x: event.clientX, y: event.clientY,
                   point: screen.devicePoint(event), moved: false, held: false, timer: 0 };
        const current = finger;
        current.timer = setTimeout(function () {
          if (finger !== current || current.moved) return;
          current.held = true;
          moveTo(current.point);
          buttonsTo(1);
        }, kHoldMilliseconds);
      },
      move: function (event) {
        if (finger === null || event.pointerId !== finger.id) return;
        if (finger.held) {
          moveTo(screen.devicePoint(event));
        } else if (Math.hypot(event.clientX - finger.x, event.clientY - finger.y) > kTapSlopCss) {
          finger.moved = true;
        }
      },
      up: function (event, cancelled) {
        if (finger === null || event.pointerId !== finger.id) return;
        const ended = finger;
        finger = null;
        clearTimeout(ended.timer);
        if (ended.held) {
          buttonsTo(0);
        } else if (!ended.moved && !cancelled) {
          moveTo(ended.point);
          buttonsTo(1);
          buttonsTo(0);
        }
      },
    };

    document.addEventListener('pointermove', function (event) {
      if (event.pointerType === 'touch') {
        touch.move(event);
        return;
      }
      screen.showArrow(true);
      follow(event);
    });
    document.addEventListener('pointerdown', function (event) {
      if (onPageChrome(event)) return;
      event.preventDefault();
      // A control that had the focus gives it back to the table.
      if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
      if (event.pointerType === 'touch') {
        touch.down(event);
        return;
      }
      sound.unlock();
      screen.showArrow(true);
      document.documentElement.setPointerCapture(event.pointerId);
      follow(event);
    });
    document.addEventListener('pointerup', function (event) {
      if (event.pointerType === 'touch') {
        // A touch allows sound only once it lifts.
        if (finger !== null && event.pointerId === finger.id) sound.unlock();
        touch.up(event, false);
        return;
      }
      follow(event);
    });
    document.addEventListener('pointercancel', function (event) {
      if (event.pointerType === 'touch') {
        touch.up(event, true);
        return;
      }
      buttonsTo(0);
    });
    // A button held while the page lost the focus would otherwise stay down for ever.
    window.addEventListener('blur', function () { buttonsTo(0); });
    // The right button and the middle one are the game's.
    document.addEventListener('contextmenu', function (event) {
      if (!onPageChrome(event)) event.preventDefault();
    });
    document.addEventListener('auxclick', function (event) { event.preventDefault(); });

    // The keys a focused control acts on are its own: Tab moves between the controls
    // (the game is never given it), Enter and Space press the control; every key
    // pressed in a dialog is the dialog's (Esc closes it).
    function keyOfTheFocusedControl(event) {
      if (event.key === 'Tab') return true;
      const target = event.target;
      if (!(target instanceof Element) || target === canvas || target === document.body) return false;
      if (target.closest('dialog') !== null) return true;
      return event.key === 'Enter' || event.key === ' ';
    }

    window.addEventListener('keydown', function (event) {
      if (keyOfTheFocusedControl(event)) return;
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
      locked = document.pointerLockElement === canvas;
      lockButton.textContent = locked ? 'Esc gives the pointer back' : 'Lock pointer';
    });

    return {
      // The page's switch of keyboard play, which the program takes with its input.
      switchKeyboardPlay: function (on) {
        push(kKeyboardPlay, on ? 1 : 0, 0);
      },
      // A key given by one of the page's buttons.
      giveKey: function (character, scanCode) {
        sound.unlock();
        push(kKey, character, scanCode);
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
  const escapeButton = document.getElementById('escape-key');

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  // A button clicked with the mouse gives the focus back to the table, so that Enter
  // and Space go to the game rather than to the button again; one pressed from the
  // keyboard keeps it.
  function onButton(button, action) {
    button.addEventListener('click', function (event) {
      action();
      if (event.detail > 0) canvas.focus({ preventScroll: true });
    });
  }

  onButton(lockButton, function () {
    if (document.pointerLockElement === canvas) {
      document.exitPointerLock();
    } else {
      canvas.requestPointerLock();
    }
  });
  onButton(fullscreenButton, toggleFullscreen);
  // Esc for a player without a keyboard: at the start of a game it gives the
  // unshuffled deck, during a move it lets the move skip the tableau rule.
  onButton(escapeButton, function () { input.giveKey(27, 1); });
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  });

  // Only the controls this browser and its pointers can use: no pointer lock without a
  // mouse, no fullscreen where the page may not have it, Esc where a finger plays.
  (function showTheUsableControls() {
    const query = function (media) { return window.matchMedia && window.matchMedia(media).matches; };
    lockButton.hidden = !query('(any-pointer: fine)') || !canvas.requestPointerLock;
    fullscreenButton.hidden = !document.fullscreenEnabled;
    escapeButton.hidden = !query('(any-pointer: coarse)');
    document.addEventListener('pointerdown', function (event) {
      if (event.pointerType === 'touch') escapeButton.hidden = false;
    }, { once: false, passive: true });
  })();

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
  let keyboardPlay = address.has('keyboard') || keptKeyboardPlay();
  function showKeyboardPlay() {
    keyboardButton.textContent = keyboardPlay ? 'Keys: on' : 'Keys: off';
    keyboardButton.setAttribute('aria-pressed', String(keyboardPlay));
  }
  showKeyboardPlay();
  if (keyboardPlay) input.switchKeyboardPlay(true);
  onButton(keyboardButton, function () {
    keyboardPlay = !keyboardPlay;
    try {
      window.localStorage.setItem(kKeyboardPlaySetting, keyboardPlay ? 'on' : 'off');
    } catch (error) {
      // A browser that keeps nothing for the page: the switch holds for this visit.
    }
    showKeyboardPlay();
    input.switchKeyboardPlay(keyboardPlay);
  });

  // --- The play directory -------------------------------------------------------------

  const store = (function () {
    const kDatabase = 'twofold';
    const kDatabaseVersion = 2;
    const kFiles = 'play-directory';
    const kRecord = 'record';  // the record of games (stats/page_record.h)
    const kFailed = 0;
    const kCommitted = 1;
    const kFull = 2;
    let database = null;
    let memoryOnly = false;
    let puts = new Map();
    let removals = new Set();

    function keepInMemoryOnly(reason) {
      memoryOnly = true;
      if (trace) trace.storeKept = 'memory';
      showNotice('This browser keeps no files for the page (' + reason +
                 '): the game runs, but nothing it saves outlasts the page.');
    }

    // The browser let the database go while the game played (the player cleared the
    // site's data): the game goes on with the files it holds.
    function lostTheDatabase() {
      if (memoryOnly) return;
      memoryOnly = true;
      database = null;
      if (trace) trace.storeKept = 'cleared';
      showNotice('The browser\'s data for this page was cleared: the game goes on, but ' +
                 'nothing more is kept until the page is opened again.');
    }

    // Every entry of the database's stores, by store and name, in one transaction.
    function readAll(storeNames) {
      return new Promise(function (resolve) {
        const transaction = database.transaction(storeNames, 'readonly');
        const requests = storeNames.map(function (storeName) {
          const entries = transaction.objectStore(storeName);
          return { names: entries.getAllKeys(), contents: entries.getAll() };
        });
        transaction.oncomplete = function () {
          resolve(requests.map(function (request) {
            const found = new Map();
            request.names.result.forEach(function (name, i) {
              found.set(String(name), new Uint8Array(request.contents.result[i]));
            });
            return found;
          }));
        };
        transaction.onabort = function () {
          keepInMemoryOnly('it could not read them');
          resolve(storeNames.map(function () { return new Map(); }));
        };
      });
    }

    return {
      // Nothing is kept for the page at all (its site data is blocked).
      refuse: function (reason) {
        keepInMemoryOnly(reason);
      },
      // Every file kept for the page, by name: the play directory's and the record's.
      open: function () {
        const none = { files: new Map(), record: new Map() };
        return new Promise(function (resolve) {
          let request;
          try {
            request = indexedDB.open(kDatabase, kDatabaseVersion);
          } catch (error) {
            keepInMemoryOnly(String(error));
            resolve(none);
            return;
          }
          request.onupgradeneeded = function () {
            const names = request.result.objectStoreNames;
            if (!names.contains(kFiles)) request.result.createObjectStore(kFiles);
            if (!names.contains(kRecord)) request.result.createObjectStore(kRecord);
          };
          request.onsuccess = function () {
            database = request.result;
            database.onclose = lostTheDatabase;
            readAll([kFiles, kRecord]).then(function (found) {
              resolve({ files: found[0], record: found[1] });
            });
          };
          request.onerror = function () {
            keepInMemoryOnly(String(request.error));
            resolve(none);
          };
        });
      },
      // A file of the record of games, whole. The record is the game's listener's, not
      // the game's: it is written as it changes, and a tab closed meanwhile keeps the
      // record as it was.
      keepRecord: function (name, bytes) {
        if (memoryOnly || database === null) return;
        try {
          database.transaction(kRecord, 'readwrite').objectStore(kRecord).put(bytes, name);
        } catch (error) {
          if (error.name === 'InvalidStateError') lostTheDatabase();
        }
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
            // Only the browser closes the page's connection.
            if (error.name === 'InvalidStateError') {
              lostTheDatabase();
              resolve(kCommitted);
            } else {
              resolve(kFailed);
            }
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
            const error = transaction.error;
            if (error && error.name === 'QuotaExceededError') {
              resolve(kFull);
              return;
            }
            // A transaction the browser ends by closing the connection is told of before
            // the close itself.
            setTimeout(function () { resolve(memoryOnly ? kCommitted : kFailed); }, 0);
          };
        });
      },
    };
  })();

  // One game per play directory: a game holds the lock as long as its page lives, and
  // the browser drops it however the page goes. Without locks (a page that is not in a
  // secure context, plain http to another machine) the game plays without one; where
  // the browser refuses them (its site data blocked), it plays without saves.
  function takeThePlayDirectory() {
    if (!navigator.locks) return Promise.resolve('taken');
    return new Promise(function (resolve) {
      try {
        navigator.locks.request('twofold-play-directory', { ifAvailable: true }, function (lock) {
          resolve(lock !== null ? 'taken' : 'busy');
          return lock === null ? undefined : new Promise(function () {});
        }).catch(function () { resolve('refused'); });
      } catch (error) {
        resolve('refused');
      }
    });
  }

  // The files kept for the page go where the web host reads them at its start.
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency('twofold-play-directory');
    takeThePlayDirectory().then(function (lock) {
      if (lock === 'taken') return store.open();
      if (lock === 'refused') {
        store.refuse('its site data is blocked');
        return { files: new Map(), record: new Map() };
      }
      if (trace) trace.alreadyRunning = true;
      showMessage('Twofold is already running in another tab of this browser.', 'Try again');
      return new Promise(function () {});  // the program never starts here
    }).then(function (kept) {
      const lay = function (directory, files) {
        FS.mkdir(directory);
        files.forEach(function (bytes, name) {
          if (name !== '' && name !== '.' && name !== '..' && name.indexOf('/') < 0 &&
              name.indexOf('\0') < 0) {
            FS.writeFile(directory + '/' + name, bytes);
          }
        });
      };
      lay('/stored', kept.files);
      lay('/record', kept.record);
      if (trace) trace.readyAt = performance.now();
      removeRunDependency('twofold-play-directory');
    });
  }]);
  Module.onAbort = function (what) {
    showNotice('The game could not go on: ' + what);
  };

  let inputWaiting = false;
  let settledOnce = [];  // what waits for the game's first settling in its input wait
  const yieldChannel = new MessageChannel();
  let yielded = null;
  yieldChannel.port1.onmessage = function () {
    const wakeUp = yielded;
    yielded = null;
    if (wakeUp) wakeUp();
  };

  return {
    trace: trace,
    notify: showNotice,
    screen: screen,
    sound: sound,
    input: input,
    store: store,
    registerHost: function (handle) {
      host = handle;
      if (host) screen.hostStarted();
    },
    registerGame: function (deal, kept) {
      game = deal;
      record = kept;
    },
    // The record of games, as the page's summary asks it (stats/page_record.h).
    record: {
      summary: function () {
        return record ? UTF8ToString(Module._twofold_record_summary(record)) : null;
      },
      // [{ seed, start }] of the deals not judged yet.
      dealsToJudge: function () {
        if (!record) return [];
        const text = UTF8ToString(Module._twofold_record_deals_to_judge(record));
        return text.split('\n').filter(Boolean).map(function (line) {
          const fields = line.split('\t');
          return { seed: Number(fields[0]), start: fields[1] };
        });
      },
      startFile: function (start) {
        return record ? withText(start, function (text) {
          return UTF8ToString(Module._twofold_record_start_file(record, text));
        }) : '';
      },
      keepVerdict: function (start, verdict) {
        if (!record) return;
        withText(start, function (text) {
          withText(verdict, function (word) { Module._twofold_record_keep_verdict(record, text, word); });
        });
      },
    },
    recordProblem: function (text) {
      console.error(text);
      if (trace) trace.recordProblems.push(text);
      showNotice(text);
    },
    // A copy of a file of the play directory as the program holds it, or null.
    programFile: function (name) {
      if (!host) return null;
      return withText(name, function (text) {
        const size = _malloc(4);
        const at = Module._twofold_host_file(host, text, size);
        const bytes = at ? HEAPU8.slice(at, at + HEAP32[size >> 2]) : null;
        _free(size);
        return bytes;
      });
    },
    // The seed value of the first deal the table stands at the start of, or -1.
    firstDealSeed: function () {
      return game ? Module._twofold_game_first_deal_seed(game) : -1;
    },
    refreshIntervalMilliseconds: function () { return refreshMilliseconds; },
    yieldToBrowser: function (wakeUp) {
      yielded = wakeUp;
      yieldChannel.port2.postMessage(0);
    },
    // The program says so at every pass of its input wait; a settling is counted once.
    noteInputWait: function (waiting) {
      if (trace && waiting && !inputWaiting) trace.inputWaits += 1;
      inputWaiting = waiting;
      if (waiting && settledOnce !== null) {
        const queued = settledOnce;
        settledOnce = null;
        queued.forEach(function (then) { then(); });
      }
    },
    // Calls `then` once the game first waits for a click: the start is over.
    whenFirstSettled: function (then) {
      if (settledOnce === null) then(); else settledOnce.push(then);
    },
    reportProblem: function (text) {
      console.error(text);
      if (trace) trace.problems.push(text);
      showNotice(text);
    },
    programEnded: function (status) {
      if (trace) trace.status = status;
      // The page no longer follows the pointer: the browser's own shows again.
      screen.showArrow(false);
      showMessage('The game has ended.', 'Play again');
    },
  };
})();
