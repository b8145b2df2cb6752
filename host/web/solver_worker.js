// twofold-solve in a Web Worker of the page (host/web/page.js): the worker answers one
// question and is then let go. The page posts the command line, as twofold-solve takes
// it, and the files it names, which are put into /work first; the worker posts back the
// exit status (0 winnable, 1 not winnable, 3 unknown, 2 a bad file or option) with what
// the solver printed. The game's data is built into the program at /data.
(function () {
  const printed = [];
  let question = null;
  let started = false;
  let answered = false;

  function answer(status) {
    if (answered) return;
    answered = true;
    postMessage({ status: status, output: printed.join('\n') });
  }

  function ask() {
    if (!started || question === null) return;
    FS.mkdirTree('/work');
    Object.keys(question.files || {}).forEach(function (name) {
      if (/^[A-Za-z0-9._-]+$/.test(name)) FS.writeFile('/work/' + name, question.files[name]);
    });
    try {
      callMain(question.arguments);
    } catch (error) {
      // exit() ends the program by throwing; onExit has answered by then.
      if (!(error instanceof ExitStatus)) {
        printed.push(String(error));
        answer(2);
      }
    }
  }

  Module.print = function (line) { printed.push(line); };
  Module.printErr = function (line) { printed.push(line); };
  Module.onExit = answer;
  Module.onAbort = function (what) {
    printed.push('the solver stopped: ' + what);
    answer(2);
  };
  Module.onRuntimeInitialized = function () {
    started = true;
    ask();
  };
  self.onmessage = function (message) {
    if (question !== null) return;  // one question a worker
    question = message.data;
    ask();
  };
})();
