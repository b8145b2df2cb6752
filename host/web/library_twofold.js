// The web host's imports (host/web/web_bridge.h). Each hands over to the page's script
// (host/web/page.js), which owns the canvas, the input, the audio and the store.
mergeInto(LibraryManager.library, {
  twofold_now_milliseconds: function () {
    return performance.now();
  },

  twofold_local_time_of_day_milliseconds: function () {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
      now.getMilliseconds();
  },

  twofold_refresh_interval_milliseconds: function () {
    return TwofoldPage.refreshIntervalMilliseconds();
  },

  twofold_take_events: function (records, capacity) {
    return TwofoldPage.input.take(HEAP32, records >> 2, capacity);
  },

  twofold_wait_until: function (deadlineMilliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      TwofoldPage.input.waitUntil(deadlineMilliseconds, wakeUp);
    });
  },

  twofold_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      TwofoldPage.yieldToBrowser(wakeUp);
    });
  },

  twofold_note_input_wait: function (waiting) {
    TwofoldPage.noteInputWait(waiting !== 0);
  },

  twofold_register_host: function (host) {
    TwofoldPage.registerHost(host);
  },

  twofold_register_game: function (deal, record) {
    TwofoldPage.registerGame(deal, record);
  },

  twofold_record_keep: function (name, bytes, size) {
    TwofoldPage.store.keepRecord(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },

  twofold_record_problem: function (text) {
    TwofoldPage.recordProblem(UTF8ToString(text));
  },

  twofold_show_canvas: function (rgba, width, height, left, top, dirtyX, dirtyY, dirtyWidth,
                                 dirtyHeight, arrowDrawn, arrowX, arrowY) {
    TwofoldPage.screen.show(rgba, width, height, left, top, dirtyX, dirtyY, dirtyWidth,
                            dirtyHeight, arrowDrawn !== 0, arrowX, arrowY);
  },

  twofold_note_present: function (firstPicture) {
    TwofoldPage.screen.notePresent(firstPicture !== 0);
  },

  twofold_play_samples: function (samples, count, startsStretch) {
    TwofoldPage.sound.play(HEAP16.slice(samples >> 1, (samples >> 1) + count), startsStretch !== 0);
  },

  twofold_store_put: function (name, bytes, size) {
    TwofoldPage.store.put(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },

  twofold_store_remove: function (name) {
    TwofoldPage.store.remove(UTF8ToString(name));
  },

  twofold_store_commit: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      TwofoldPage.store.commit().then(wakeUp);
    });
  },

  twofold_report_problem: function (text) {
    TwofoldPage.reportProblem(UTF8ToString(text));
  },

  twofold_program_ended: function (status) {
    TwofoldPage.programEnded(status);
  },
});
