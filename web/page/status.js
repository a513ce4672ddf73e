// Status lines for screen readers (polite live regions): each message is said once. A line is
// emptied a while after its message, and every line at once when a dialog opens over the page,
// so that nothing old is read again when the page changes around it (the error box closing
// makes a browser read the page's live regions anew).
const CLEAR_AFTER = 5000; // ms
const lines = new Set();

export function statusLine(element) {
  let lastSaid = '';
  let clearing = 0;
  const line = {
    say(text) {
      // The same text twice in a row still counts as new.
      lastSaid = text === lastSaid ? `${text}\u00a0` : text;
      element.textContent = lastSaid;
      clearTimeout(clearing);
      clearing = setTimeout(line.clear, CLEAR_AFTER);
    },
    clear() {
      clearTimeout(clearing);
      element.textContent = '';
    },
  };
  lines.add(line);
  return line;
}

export function clearStatusLines() {
  for (const line of lines) line.clear();
}
