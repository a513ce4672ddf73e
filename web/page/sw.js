// The page's service worker: every request of the page goes to the network first, so that a new
// build is taken at the next visit; a copy of each answer is kept, and served when the network
// fails. The page tells the worker which files it loaded before the worker ran.
const CACHE = 'zarnock-web';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('message', (event) => {
  const files = Array.isArray(event.data?.keep) ? event.data.keep : [];
  // The answer says whether the files are kept: the cache takes the whole list or none of it.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(files.filter((url) => new URL(url).origin === self.location.origin)))
    .then(() => 'kept', (error) => `not kept: ${error}`)
    .then((answer) => event.ports[0]?.postMessage(answer)));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      // The copy is written while the page already reads the answer.
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)).catch(() => {}));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(request, { cacheName: CACHE, ignoreSearch: true, ignoreVary: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
