// The served page keeps working offline: a service worker (sw.js) keeps a copy of every file of
// the page and serves it when the network fails. Opened from disk, the page is one file already
// and needs none.
export function registerOfflineCopy() {
  if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
  navigator.serviceWorker.register('sw.js').then(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    // The files this page loaded before the worker ran: the worker keeps them from now on.
    const files = [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)]
      .filter((url) => new URL(url).origin === location.origin);
    const kept = new MessageChannel();
    kept.port1.onmessage = () => performance.mark('zarnock-offline-ready');
    worker.postMessage({ keep: files }, [kept.port2]);
  }, () => {});
}
