// The page's front end: the controls of the desktop window, their events and the timer. The
// model, the strip's drawing and the conversion of the entry's text are the C++ core's (core.js).
import { loadCore } from './core.js';
import { Ticker } from './ticker.js';
import { setupTeach } from './teach.js';

const TICK_INTERVAL = 500; // in ms: one simulated full wave
const WINDOW_WIDTH = 1004; // the window's client area, in CSS pixels

const form = document.getElementById('Form1');
const fit = document.getElementById('Fit');
const btnStop = document.getElementById('btnStop');
const button1 = document.getElementById('Button1');
const edit1 = document.getElementById('Edit1');
const pb = document.getElementById('Pb');
const errorBox = document.getElementById('ErrorBox');
const errorText = document.getElementById('ErrorBoxText');

// On a screen narrower than the window, the whole window shrinks to the width instead of
// scrolling or reflowing. The strip and the legend are shown without smoothing as long as each of
// their pixels gets at least one pixel of the screen; below that, leaving pixels out would drop
// whole marks of the scale, so there they are smoothed instead.
function fitToWidth() {
  const scale = Math.min(1, document.documentElement.clientWidth / WINDOW_WIDTH);
  form.style.transform = scale < 1 ? `scale(${scale})` : '';
  fit.style.height = `${form.offsetHeight * scale}px`;
  form.classList.toggle('below-screen-pixels', scale * devicePixelRatio < 1);
}
addEventListener('resize', fitToWidth);
fitToWidth();

// The entry has the focus with its text selected from the start, before the core is loaded.
edit1.focus();
edit1.select();

// Typed characters other than digits are dropped, Backspace among them, and so are the editing
// shortcuts that arrive as control characters (Ctrl with A, C, V, X, Y or Z). Pasted and dropped
// text is not typed and passes unfiltered, as do Delete, the caret keys, Shift+Insert,
// Ctrl+Insert, Shift+Delete and the context menu.
const DIGITS = /^[0-9]*$/;
const TYPED = new Set(['insertText', 'insertReplacementText']);

edit1.addEventListener('keydown', (event) => {
  const controlLetter = event.ctrlKey && !event.altKey && /^[acvxyz]$/i.test(event.key);
  if (controlLetter || event.key === 'Backspace') event.preventDefault();
});

edit1.addEventListener('beforeinput', (event) => {
  if (event.inputType.endsWith('Backward')) {
    event.preventDefault(); // Backspace on a phone's keyboard
    return;
  }
  if (!TYPED.has(event.inputType) || event.data === null || DIGITS.test(event.data)) return;
  event.preventDefault();
  const digits = event.data.replace(/[^0-9]/g, '');
  if (digits) edit1.setRangeText(digits, edit1.selectionStart, edit1.selectionEnd, 'end');
});

// Text composed by an input method cannot be refused before it lands; its non-digits are taken
// out again as soon as it is committed.
edit1.addEventListener('compositionend', (event) => {
  if (!event.data || DIGITS.test(event.data)) return;
  const end = edit1.selectionStart;
  const start = Math.max(0, end - event.data.length);
  edit1.setRangeText(event.data.replace(/[^0-9]/g, ''), start, end, 'end');
});

// A completed click (or tap) in the entry selects all of its text. When the press landed in a
// selection, the browser puts the caret down only after the click event, so the selection is
// made again once that is done.
edit1.addEventListener('click', () => {
  edit1.select();
  setTimeout(() => {
    if (document.activeElement === edit1) edit1.select();
  });
});

// The error box: modal, with one OK button; the timer goes on behind it. Afterwards the focus
// goes back to where it was.
let focusBeforeError = null;
function showError(text) {
  focusBeforeError = document.activeElement;
  errorText.textContent = text;
  errorBox.showModal();
}
errorBox.addEventListener('close', () => {
  if (focusBeforeError) focusBeforeError.focus();
  focusBeforeError = null;
});

const core = await loadCore();
const context = pb.getContext('2d');
const strip = context.createImageData(core.stripWidth(), core.stripHeight());

function showStrip() {
  core.copyStrip(strip);
  context.putImageData(strip, 0, 0);
}

// The number of ticks drawn so far stands on the strip, for whoever checks it from outside.
let ticks = 0;
let afterTick = () => {}; // the section "So funktioniert es", once it is set up
const ticker = new Ticker(TICK_INTERVAL, () => {
  core.tick();
  showStrip();
  pb.dataset.ticks = String(++ticks);
  if (ticks === 1) performance.mark('zarnock-first-tick');
  afterTick();
});

button1.addEventListener('click', () => {
  const error = core.applyLoad(edit1.value);
  if (error !== null) showError(error);
});

btnStop.addEventListener('click', () => {
  if (btnStop.textContent === 'Stop') {
    btnStop.textContent = 'Start';
    ticker.stop();
  } else {
    btnStop.textContent = 'Stop';
    ticker.start();
  }
});

// The window's creation: the trace is prepared, the start text of the entry is the start load,
// and the timer is switched on last.
const startError = core.create(edit1.defaultValue);
showStrip();
if (startError === null) ticker.start();
else showError(startError);

// The section "So funktioniert es" (teach.js) follows the same session and timer: its step
// forward is one tick of the timer, its step back takes one back on the strip.
afterTick = setupTeach({
  core, ticker, btnStop, button1,
  tick: () => ticker.onTick(),
  stepBack: () => {
    if (!core.stepBack()) return false;
    showStrip();
    pb.dataset.ticks = String(--ticks);
    return true;
  },
});
performance.mark('zarnock-ready');
