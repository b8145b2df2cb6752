// The page as an app that works offline: its service worker (sw.js, from
// host/web/service_worker.js) is registered once the game first waits for a click (the
// program's own files long loaded, and its start not slowed by the worker's fetches),
// and a new build's worker, which the browser finds on a visit, is told then to take
// over: the page that is open keeps the build it opened with, the next visit opens the
// new one.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;

  function takeOver(worker) {
    if (!worker) return;
    const tell = function () {
      worker.postMessage('take-over');
      if (TwofoldPage.trace) TwofoldPage.trace.updateTaken = true;
      TwofoldPage.notify('A new version of Twofold is ready: it opens the next time this page is opened.');
    };
    if (worker.state === 'installed') {
      tell();
      return;
    }
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed') tell();
    });
  }

  TwofoldPage.whenFirstSettled(function () {
    const hadAWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (TwofoldPage.trace) TwofoldPage.trace.serviceWorker = 'registered';
      // The first visit's worker has no build to replace: it takes over by itself.
      if (!hadAWorker) return;
      takeOver(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', function () {
        takeOver(registration.installing);
      });
    }).catch(function () {
      // A browser that keeps nothing for the page keeps no worker either: the game plays
      // online only.
    });
  });
})();
