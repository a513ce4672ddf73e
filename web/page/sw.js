// The page's service worker: every request of the page goes to the network first, so that a new
// build is taken at the next visit. Offline, or when the network has not answered within a few
// seconds, the newest kept build answers instead.
//
// What a build is: the page, which carries the core and all its scripts and style sheets inside
// (inline.mjs), with its icon and manifest beside it. The worker knows a build by the page's
// bytes: the SHA-256 of the page as the server sent it names the cache that holds that build.
// So the build needs no number of its own, and this file stays the same from build to build: it
// changes, and the browser installs the worker anew, only when the worker itself changes.
//
// A build's cache holds the page once, under the worker's scope, whatever address it was opened
// with (the query carries the page's situation, situation.js, not another page), and the page's
// other files under their own addresses. A page the network answers is kept at once; once it
// runs, the page asks the worker to keep it with its files (offline.js). When a build is kept,
// every older one is removed.
const SCOPE = self.registration.scope;
// The caches of this site; others on the same origin (another copy of the site in another
// folder, say) are left alone.
const PREFIX = `zarnock-web ${SCOPE} `;
// How long a request waits for the network before a kept copy answers it; without a kept copy it
// waits for the network as long as that takes.
const NETWORK_WAIT_MS = 3000;

self.addEventListener('install', () => self.skipWaiting());
// The earlier worker's cache, which held every address on its own, goes.
self.addEventListener('activate', (event) => event.waitUntil(
  caches.delete('zarnock-web').then(() => self.clients.claim())));

// This site's kept builds, the newest last (the browser lists caches in the order they were made).
const builds = async () => (await caches.keys()).filter((name) => name.startsWith(PREFIX));

// Keeps a build: the page's answer, and the answers of its other files as [address, answer].
async function store(page, files = []) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', await page.clone().arrayBuffer()));
  const name = PREFIX + [...hash.slice(0, 8)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  const cache = await caches.open(name);
  await Promise.all([cache.put(SCOPE, page), ...files.map(([url, answer]) => cache.put(url, answer))]);
  for (const older of await builds()) if (older !== name) await caches.delete(older);
}

// What the page asks to keep: it and its files, fetched again, whole or not at all.
async function keep(page, files) {
  const own = (url) => typeof url === 'string' && new URL(url).origin === self.location.origin;
  if (!own(page)) throw new Error('no page of this site');
  const urls = [page, ...new Set(files.filter((url) => own(url) && url !== page))];
  const answers = await Promise.all(urls.map(async (url) => {
    const answer = await fetch(url);
    if (!answer.ok) throw new Error(`${url} answered ${answer.status}`);
    return answer;
  }));
  await store(answers[0], answers.slice(1).map((answer, i) => [urls[i + 1], answer]));
}

self.addEventListener('message', (event) => {
  const { page, files } = event.data ?? {};
  // The answer says whether the build is kept.
  event.waitUntil(keep(page, Array.isArray(files) ? files : [])
    .then(() => 'kept', (error) => `not kept: ${error}`)
    .then((answer) => event.ports[0]?.postMessage(answer)));
});

// The newest kept copy for a request: for any page address the page, else the file itself.
async function kept(request) {
  for (const name of (await builds()).reverse()) {
    const cache = await caches.open(name);
    const copy = request.mode === 'navigate'
      ? await cache.match(SCOPE, { ignoreVary: true })
      : await cache.match(request, { ignoreSearch: true, ignoreVary: true });
    if (copy) return copy;
  }
  return undefined;
}

// The network's answer, or the kept copy when the network fails or has not answered in time.
// A page that the network answers is kept at once, as its build, so that the visit alone keeps
// it: the site's one HTML file is the page.
function answer(event) {
  const { request } = event;
  return new Promise((resolve, reject) => {
    let settled = false;
    const settle = (how, value) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      how(value);
    };
    const fromCopy = () => kept(request).catch(() => undefined);
    const timer = setTimeout(() => fromCopy().then((copy) => copy && settle(resolve, copy)), NETWORK_WAIT_MS);
    fetch(request).then((response) => {
      if (request.mode === 'navigate' && response.ok && response.headers.get('Content-Type')?.startsWith('text/html')) {
        const keeping = store(response.clone()).catch(() => {});
        // An answer that comes after the copy has answered comes after the event, too; the
        // page is kept all the same, as long as the browser keeps the worker running.
        if (!settled) event.waitUntil(keeping);
      }
      settle(resolve, response);
    }, (error) => fromCopy().then((copy) => settle(copy ? resolve : reject, copy ?? error)));
  });
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
