// The site's service worker (sw.js): it keeps this build's few files, so that the game
// opens and plays with no network after the first visit. Each build has its version (a
// hash of its files, written in when the site is laid out), so a new build is a new
// worker with a cache of its own. The new one waits until the page that opened with the
// old build has loaded that build's files and tells it to take over (host/web/offline.js);
// the next visit then opens the new build, whole, and the old cache is gone.
const kVersion = '@TWOFOLD_SITE_VERSION@';
const kCache = 'twofold-' + kVersion;
const kFiles = [@TWOFOLD_SITE_FILES@];

self.addEventListener('install', function (event) {
  // Past any copy the browser's own cache holds, so that the cache is this build whole.
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles.map(function (name) {
      return new Request(name, { cache: 'no-cache' });
    }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('twofold-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The site's files from the cache (the page whatever its query: "?keyboard", "?trace");
// anything else from the network.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (found) {
      return found || fetch(request);
    });
  }));
});
