// The served page keeps working offline: a service worker (sw.js) keeps a copy of every file of
// the page and serves it when the network fails. Opened from disk, the page is one file already
// and needs none.
const KEEP_RETRY_MS = 2000;

export function registerOfflineCopy() {
  if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
  navigator.serviceWorker.register('sw.js').then(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    // The files this page loaded before the worker ran: the worker keeps them from now on.
    // Each once: the worker's cache refuses the whole list when a file stands in it twice (an
    // icon that the page and its manifest both ask for). The page without the situation in its
    // address (situation.js), which the worker's later copies of the page would not replace.
    const page = location.origin + location.pathname;
    const files = [...new Set([page, ...performance.getEntriesByType('resource').map((entry) => entry.name)])]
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
      worker.postMessage({ keep: files }, [answer.port2]);
    };
    keep(3);
  }, () => {});
}
