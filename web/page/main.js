// The page's front end: the controls of the desktop window, their events and the timer. The
// model, the strip's drawing and the conversion of the entry's text are the C++ core's (core.js).
import { loadCore } from './core.js';
import { Picture, keepOnScreenPixels } from './pictures.js';
import { Ticker } from './ticker.js';
import { registerOfflineCopy } from './offline.js';
import { setupTeach } from './teach.js';
import { copyLink, keepAddress } from './situation.js';
import { prepareForPrint } from './print.js';
import { setupExport } from './export.js';
import { setupLarge } from './large.js';
import { statusLine, clearStatusLines } from './status.js';
import { showWords, withLanguage } from './words.js';

// The core is fetched and compiled while the page sets up its controls; it is waited for below.
performance.mark('zarnock-main');
const coreLoading = loadCore();

const btnStop = document.getElementById('btnStop');
const button1 = document.getElementById('Button1');
const edit1 = document.getElementById('Edit1');
const pb = document.getElementById('Pb');
const pbDescription = document.getElementById('PbDescription');
const status = statusLine(document.getElementById('Status'));
const errorBox = document.getElementById('ErrorBox');
const errorText = document.getElementById('ErrorBoxText');

// The strip's pixels as the core draws them, and the legend picture, at the sizes the core gives
// once it is loaded; both shown on the screen's own pixels. Narrower than the window, the page
// takes the narrow layout (page.css).
const legend = document.getElementById('Legend');
const legendDecoded = legend.decode().then(() => true, () => false);
const narrow = matchMedia('(max-width: 1003.98px)');

// The entry has the focus with its text selected from the start, before the core is loaded.
edit1.focus();
edit1.select();

// Typed characters other than digits are dropped (the core's rule, core.typedDigits), Backspace
// among them, and so are the editing shortcuts that arrive as control characters (Ctrl with A,
// C, V, X, Y or Z). Pasted and dropped text is not typed and passes unfiltered, as do Delete, the
// caret keys, Shift+Insert, Ctrl+Insert, Shift+Delete and the context menu. Until the core is
// loaded, typed text is dropped whole.
const TYPED = new Set(['insertText', 'insertReplacementText']);
let core;
const typedDigits = (text) => (core ? core.typedDigits(text) : '');

// WebKit reports Delete on a selection as a deletion backward, as Backspace is; what the key
// was tells the two apart.
let deleteKeyDown = false;

edit1.addEventListener('keydown', (event) => {
  const controlLetter = event.ctrlKey && !event.altKey && /^[acvxyz]$/i.test(event.key);
  if (controlLetter || event.key === 'Backspace') event.preventDefault();
  deleteKeyDown = event.key === 'Delete';
});
edit1.addEventListener('keyup', () => {
  deleteKeyDown = false;
});

edit1.addEventListener('beforeinput', (event) => {
  if (event.inputType.endsWith('Backward') && !deleteKeyDown) {
    event.preventDefault(); // Backspace on a phone's keyboard
    return;
  }
  if (!TYPED.has(event.inputType) || event.data === null) return;
  const digits = typedDigits(event.data);
  if (digits === event.data) return;
  event.preventDefault();
  if (digits) edit1.setRangeText(digits, edit1.selectionStart, edit1.selectionEnd, 'end');
});

// A pasted text keeps its first line, as a single-line entry of the desktop keeps it (the
// browser would join the lines or keep the line breaks). The paste is made here, in place of the
// browser's own, which also spares a very long text the browser's editing steps. Until the core
// is loaded, the browser pastes.
edit1.addEventListener('paste', (event) => {
  const pasted = event.clipboardData?.getData('text/plain') ?? '';
  if (!core || pasted === '') return;
  event.preventDefault();
  edit1.setRangeText(core.pastedLine(pasted), edit1.selectionStart, edit1.selectionEnd, 'end');
});

// Text composed by an input method cannot be refused before it lands; its non-digits are taken
// out again as soon as it is committed.
edit1.addEventListener('compositionend', (event) => {
  if (!event.data) return;
  const digits = typedDigits(event.data);
  if (digits === event.data) return;
  const end = edit1.selectionStart;
  const start = Math.max(0, end - event.data.length);
  edit1.setRangeText(digits, start, end, 'end');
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
  clearStatusLines();
  errorBox.showModal();
}
errorBox.addEventListener('close', () => {
  if (focusBeforeError) focusBeforeError.focus();
  focusBeforeError = null;
});

// A core that does not load leaves a message in place of the strip and the controls disabled.
try {
  core = await coreLoading;
  performance.mark('zarnock-core-loaded');
} catch (error) {
  pb.hidden = true;
  document.getElementById('CoreFailed').hidden = false;
  for (const control of [edit1, button1, btnStop]) control.disabled = true;
  throw error;
}

// The teaching's language: the address's, else the browser's first that the page has, else
// German (web/Situation.h). The main window's words stay German in every language.
core.chooseLanguage(location.search, navigator.languages ?? [navigator.language]);
showWords(core.facts());
const { words, legend: [legendWidth, legendHeight] } = core.facts();
const strip = Picture.ofCanvas(pb, core.stripWidth(), core.stripHeight(), { bottom: true });
const legendPicture = new Picture(document.getElementById('Image1'), legend, legendWidth, legendHeight);
keepOnScreenPixels([strip, legendPicture], narrow);
legendDecoded.then((decoded) => {
  legendPicture.ready = decoded;
  legendPicture.draw();
});

const context = strip.source.getContext('2d');
const image = context.createImageData(core.stripWidth(), core.stripHeight());

function showStrip() {
  core.copyStrip(image);
  context.putImageData(image, 0, 0);
  strip.ready = true;
  strip.draw();
}

// The strip's description for screen readers, in the core's words; kept up to date with every
// change, read when asked for, never announced (it is no live region). Written only when its
// words change, so that a tick that keeps them leaves the accessibility tree alone.
function describeStrip() {
  const text = core.describe();
  if (pbDescription.textContent !== text) pbDescription.textContent = text;
}

// The number of waves that have come stands on the strip, for whoever checks it from outside.
const showWaves = () => {
  pb.dataset.ticks = String(core.playback().waves);
};
let afterTick = () => {}; // the section "So funktioniert es", once it is set up
const ticker = new Ticker(core.playback().interval, () => {
  core.tick();
  showStrip();
  describeStrip();
  showWaves();
  if (pb.dataset.ticks === '1') performance.mark('zarnock-first-tick');
  afterTick();
});

// The timer follows the session's playback: it runs while the session runs, at the session's
// interval (a new interval starts a new period), and "Stop" reads "Start" while it stands.
function followPlayback() {
  const { running, interval } = core.playback();
  if (ticker.interval !== interval) {
    ticker.interval = interval;
    ticker.stop();
  }
  if (running && !ticker.running) ticker.start();
  if (!running && ticker.running) ticker.stop();
  btnStop.textContent = running ? words.stop : words.start;
}

button1.addEventListener('click', () => {
  const error = core.applyLoad(edit1.value);
  describeStrip();
  if (error !== null) showError(error);
});

// "Stop" becomes "Start" and back; the new caption is announced once through the status line.
btnStop.addEventListener('click', () => {
  core.setPlayback({ running: !core.playback().running });
  followPlayback();
  status.say(btnStop.textContent);
  describeStrip();
});

// The window's creation: the trace is prepared, the start text of the entry is the start load,
// and the timer is switched on last. The address may name a situation to replay first
// (situation.js); what it names wrongly is left out, and the note says so.
const opened = core.openSituation(edit1.defaultValue, location.search);
if (opened.entered >= 0) edit1.value = opened.entered;
const startError = opened.created ? null : core.startError();
showWaves();
showStrip();
performance.mark('zarnock-strip-drawn');
followPlayback();
describeStrip();
if (startError !== null) showError(startError);

// The section "So funktioniert es" (teach.js) follows the same session and timer: its step
// forward is one tick of the timer, its step back takes one back on the strip.
const teach = setupTeach({
  core, btnStop, button1, narrow, followPlayback,
  tick: () => ticker.onTick(),
  stepBack: () => {
    if (!core.stepBack()) return false;
    showStrip();
    describeStrip();
    showWaves();
    return true;
  },
});
const lane = document.getElementById('TeachLane');
const slowBox = document.getElementById('TeachSlow');
const windowRadio = (size) => document.querySelector(`input[name="TeachWindow"][value="${size}"]`);
if (opened.slow) slowBox.click();
const [firstWindow] = core.facts().windows;
if (opened.window !== firstWindow) windowRadio(opened.window)?.click();
if (opened.chosen > 0) lane.chooseWave(opened.chosen);

const address = keepAddress(core, () => ({
  window: Number(document.querySelector('input[name="TeachWindow"]:checked')?.value ?? firstWindow),
  chosen: lane.chosenWave(),
}));
const drawLarge = setupLarge(core);
afterTick = () => {
  teach.refresh();
  drawLarge();
};
// Steps, new loads and "Von vorn" redraw the pictures too.
addEventListener('click', () => setTimeout(drawLarge), true);

// What the address left out, and what "Link kopieren" did.
const lessonNote = document.getElementById('LessonNote');
if (opened.note) {
  lessonNote.textContent = opened.note;
  lessonNote.hidden = false;
}
document.getElementById('LessonLink').addEventListener('click',
  () => copyLink(address, lessonNote, core.facts().words.linkCopied));

// "Deutsch | English": the teaching in the other language, the situation as it is (the session
// stays; only the words change); the address keeps the language.
for (const button of document.querySelectorAll('[data-language]')) {
  button.addEventListener('click', () => {
    if (!core.setLanguage(button.dataset.language)) return;
    showWords(core.facts());
    teach.relabel();
    drawLarge();
    try {
      history.replaceState(history.state, '', withLanguage(location.search, core.facts().language) + location.hash);
    } catch {
      // A browser that refuses keeps the old address.
    }
    address.write();
  });
}

// "Von vorn": back to the start, load 10, running.
document.getElementById('LessonRestart').addEventListener('click', () => {
  const { running, slow } = core.playback();
  core.openSituation(edit1.defaultValue, '');
  core.setPlayback({ running, slow });
  showWaves();
  edit1.value = edit1.defaultValue;
  showStrip();
  if (!running) btnStop.click();
  describeStrip();
  lane.chooseWave(0);
  // The section forgets the old run at once, not at the next tick.
  afterTick();
  address.write();
});
prepareForPrint();
setupExport(core, () => [strip.source, ...lane.pictureSources()]);
performance.mark('zarnock-ready');
registerOfflineCopy();
