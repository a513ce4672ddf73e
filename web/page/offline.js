// The served page keeps working offline: a service worker (sw.js) keeps a copy of the page and
// its files, one build at a time, and serves it when the network fails or does not answer. Opened
// from disk, the page is one file already and needs none.
const KEEP_RETRY_MS = 2000;

export function registerOfflineCopy() {
  if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
  navigator.serviceWorker.register('sw.js').then(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    // The page without the situation in its address (situation.js), and the files it loaded
    // (icon, manifest): the worker keeps them as this build, each once.
    const page = location.origin + location.pathname;
    const files = [...new Set(performance.getEntriesByType('resource').map((entry) => entry.name))]
      .filter((url) => new URL(url).origin === location.origin);
    // A list the worker could not keep (a file that failed to load again) is asked for twice
    // more; each failure leaves a mark with the worker's reason.
    const keep = (tries) => {
      const answer = new MessageChannel();
      answer.port1.onmessage = ({ data }) => {
        if (data === 'kept') {
          performance.mark('zarnock-offline-ready');
          return;
        }
        performance.mark('zarnock-offline-failed', { detail: String(data) });
        if (tries > 1) setTimeout(() => keep(tries - 1), KEEP_RETRY_MS);
      };
      worker.postMessage({ page, files }, [answer.port2]);
    };
    keep(3);
  }, () => {});
}
