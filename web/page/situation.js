// The page's address carries its situation (web/Situation.h: the waves that came, the loads
// entered, running or not, slow, the window of the figures and the chosen wave), kept current
// with history.replaceState, so that a copied link or a bookmark opens the same situation. The
// address's other parts (a learning platform's, say) stay as they are, in their place.
//
// It is written after what the user does, and at once when the page loses the focus (to the
// address bar, a bookmark, another window) or is left, or a shortcut is pressed (Ctrl+D): a
// running strip does not rewrite it with every tick, which would make the browser report a
// changed address bar to screen readers twice a second. After inputs it is written at most every
// WRITE_PAUSE ms: WebKit refuses more than 100 changes in 30 s.
const WRITE_PAUSE = 400;

// `situation()` gives what the core does not know: the window of the figures and the chosen wave.
export function keepAddress(core, situation) {
  let pending = null;

  function write() {
    clearTimeout(pending);
    pending = null;
    const url = new URL(location.href);
    url.search = core.situationQuery(situation(), url.search);
    if (url.href === location.href) return url.href;
    try {
      history.replaceState(history.state, '', url.href);
    } catch {
      // A browser that refuses (too many changes, an opaque origin) keeps the old address.
    }
    return url.href;
  }

  const schedule = () => {
    pending ??= setTimeout(write, WRITE_PAUSE);
  };
  // Whatever the user does may change the situation.
  for (const type of ['click', 'change', 'keyup']) addEventListener(type, schedule, true);
  addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey) write();
  }, true);
  for (const type of ['blur', 'pagehide']) addEventListener(type, write);
  document.addEventListener('visibilitychange', write);
  write();
  return { write };
}

// "Link kopieren" ("Copy link"): the address as it is now, on the clipboard (`copied` says so); where the browser refuses, the
// link stands in the note to be copied by hand.
export async function copyLink(address, note, copied) {
  const href = address.write();
  try {
    await navigator.clipboard.writeText(href);
    note.textContent = copied;
  } catch {
    note.textContent = `Link: ${href}`;
  }
  note.hidden = false;
}
