// The section "So funktioniert es" ("How it works"): the accumulator behind the strip, wave by wave. Every number,
// sentence and picture comes from the C++ core (core.teaching, web/TeachingState.h; the pictures
// web/SectionPictures.h); this module only lays it out and shows it: the lane of sums and the
// mains view under the strip's segments, the spread of on-waves, the phase angle of the same
// power, the step controls and the table.

import { statusLine } from './status.js';
import { Picture, keepOnScreenPixels } from './pictures.js';
import { PICTURE } from './core.js';

// The section's drawings take the colours of more contrast when the reader asks for it.
const moreContrast = matchMedia('(prefers-contrast: more)');

// A picture of the strip's width that the core draws, shown as the strip is (pictures.js): on
// the screen's pixels, as many per picture pixel as fit, at the same place in a box of the
// strip's width, so that each wave's bar and sine period lie over the wave's segment at any
// pixel ratio.
function picture(core, view, which) {
  const { width, height } = core.pictureSize(which);
  const shown = Picture.ofCanvas(view, width, height);
  shown.ready = true;
  return shown;
}

// `tick` is the window's timer's handler, so that a step forward is exactly one tick; `stepBack`
// takes one back on the strip; `followPlayback` has the timer follow the session's playback
// (running, slow) after a change. Returns the function to call after every tick (refresh) and the
// one to call after a change of language (relabel).
export function setupTeach({ core, tick, stepBack, followPlayback, btnStop, button1, narrow }) {
  const $ = (id) => document.getElementById(id);
  // The section's static words are the page's (words.js); these are read again after a change of
  // language (relabel below).
  let { words, notes } = core.facts();
  const { windows } = core.facts();
  const running = () => core.playback().running;
  // The sizes of window the figures offer, the first chosen.
  const windowChoice = $('TeachWindowChoice');
  for (const size of windows) {
    const choice = document.createElement('span');
    choice.className = 'teach-radio';
    const radio = Object.assign(document.createElement('input'), {
      type: 'radio', id: `TeachWindow${size}`, name: 'TeachWindow', value: String(size), checked: size === windows[0],
    });
    const label = Object.assign(document.createElement('label'), { htmlFor: radio.id });
    choice.append(radio, label);
    windowChoice.append(choice);
  }
  const labelWindows = () => {
    for (const size of windows) {
      windowChoice.querySelector(`label[for="TeachWindow${size}"]`).textContent =
        size === windows[windows.length - 1] ? words.largestWindow : String(size);
    }
  };
  labelWindows();
  const back = $('TeachBack');
  const step = $('TeachStep');
  const slow = $('TeachSlow');
  const tableButton = $('TeachTableButton');
  const tableBox = $('TeachTableBox');
  const tableBody = $('TeachTable').tBodies[0];
  const sentence = $('TeachSentence');
  const waiting = $('TeachWaiting');
  const effect = $('TeachEffect');
  const live = $('TeachLive');
  const lane = $('TeachLane');
  const mains = $('TeachMains');
  const lanePicture = picture(core, lane, PICTURE.lane);
  const mainsPicture = picture(core, mains, PICTURE.mains);
  keepOnScreenPixels([lanePicture, mainsPicture], narrow);
  const note = $('TeachMainsNote');
  note.textContent = notes[core.playback().interval];
  const readout = $('TeachReadout');

  let windowSize = windows[0];
  let state = null;
  let cursor = null; // the number of the wave chosen with the keys

  const stripWaves = () => state.waves.filter((wave) => wave.seg >= 0);

  // Short messages for screen readers: step results and pause or run, never a tick.
  const say = statusLine(live).say;

  // The lane and the mains view of the strip's waves, with the chosen wave framed.
  function drawPictures() {
    const options = { chosen: cursor ?? 0, contrast: moreContrast.matches };
    core.drawPicture(PICTURE.lane, lanePicture.source, options);
    core.drawPicture(PICTURE.mains, mainsPicture.source, options);
    lanePicture.draw();
    mainsPicture.draw();
  }

  // The spectrum of both methods as a table: frequency, burst fire, phase-angle control.
  function showSpectrum(spectrum) {
    const body = $('TeachSpectrumTable').tBodies[0];
    body.replaceChildren(...spectrum.rows.map(([hz, burst, phaseAngle]) => {
      const row = document.createElement('tr');
      const head = document.createElement('th');
      head.scope = 'row';
      head.textContent = hz;
      row.append(head, ...[burst, phaseAngle].map((text) => {
        const td = document.createElement('td');
        td.textContent = text;
        return td;
      }));
      return row;
    }));
    setText($('TeachThd'), spectrum.thd);
    setText($('TeachBurstText'), spectrum.burstText);
    setText($('TeachPhaseText'), spectrum.phaseText);
  }

  // The table, latest wave first. A tick adds one row and drops one, so rows are kept by what
  // they show and only the changed ones are made.
  function showTable() {
    if (tableBox.hidden) return;
    const cells = (w) => [w.before, w.load, w.sum, w.on ? words.on : words.off, w.after, w.changeText];
    const wanted = state.waves.map((w) => ({ w, key: `${w.n}:${cells(w).join(':')}` })).reverse();
    const keys = new Set(wanted.map((r) => r.key));
    for (const row of [...tableBody.rows]) if (!keys.has(row.dataset.key)) row.remove();
    let next = tableBody.firstElementChild;
    for (const { w, key } of wanted) {
      if (next && next.dataset.key === key) {
        next = next.nextElementSibling;
        continue;
      }
      const row = document.createElement('tr');
      row.dataset.key = key;
      const head = document.createElement('th');
      head.scope = 'row';
      head.textContent = w.n;
      row.append(head, ...cells(w).map((value) => {
        const cell = document.createElement('td');
        cell.textContent = value;
        return cell;
      }));
      tableBody.insertBefore(row, next);
    }
  }

  // Texts are written only when they change: most ticks change none of the figures.
  const setText = (element, value) => {
    if (element.textContent !== value) element.textContent = value;
  };
  let phaseDrawn = null;
  const drawCharts = () => {
    for (const [id, which] of [['TeachPhase', PICTURE.phase], ['TeachBurstSpectrum', PICTURE.burstSpectrum],
      ['TeachPhaseSpectrum', PICTURE.phaseSpectrum]]) core.drawPicture(which, $(id), { contrast: moreContrast.matches });
  };
  moreContrast.addEventListener('change', () => {
    drawCharts();
    drawPictures();
  });

  function showFigures() {
    const f = state.figures;
    for (const id of ['TeachSpreadLoad', 'TeachPhaseLoad', 'TeachWhyLoad']) setText($(id), state.forLoad);
    for (const [id, text] of [['TeachLatest', f.latest], ['TeachWindows', f.windows], ['TeachIdeal', f.ideal],
      ['TeachBlockPattern', f.blockPattern], ['TeachBlock', f.block], ['TeachAngle', f.angle],
      ['TeachSwitching', f.switching]]) setText($(id), text);
    // The core's pictures and the spectrum change only with the load or its pattern.
    const pictures = JSON.stringify(state.spectrum);
    if (phaseDrawn !== pictures) {
      phaseDrawn = pictures;
      drawCharts();
      showSpectrum(state.spectrum);
    }
  }

  function showControls() {
    const runs = running();
    step.disabled = runs;
    const backFocused = document.activeElement === back;
    back.disabled = runs || !state.back;
    // A button that disables itself would drop the focus to the page without a word.
    if (backFocused && back.disabled && !step.disabled) step.focus();
  }

  // The main-thread time spent here, in ms, for whoever measures the section from outside.
  const cost = { refreshes: 0, ms: 0 };
  $('Teach').cost = cost;

  function refresh() {
    const start = performance.now();
    state = core.teaching(windowSize);
    const waves = stripWaves();
    setText(sentence, state.sentence || words.noWave);
    for (const [element, text] of [[waiting, state.waiting], [effect, state.effect]]) {
      setText(element, text);
      element.hidden = text === '';
    }
    // Until a wave is chosen on a focused view, the views stand on the latest wave, so that
    // focus reads the current one.
    if (![lane, mains].includes(document.activeElement) || !waves.some((w) => w.n === cursor)) {
      cursor = waves.length ? waves[waves.length - 1].n : null;
      if (cursor !== null) show(waves);
    }
    drawPictures();
    lane.drawn = waves; // what the lane shows, for whoever checks it from outside
    showFigures();
    showControls();
    showTable();
    cost.refreshes += 1;
    cost.ms += performance.now() - start;
  }

  // The chosen wave, on the lane and the mains view (as a slider each) and in the readout beside
  // them: the sentence that a screen reader hears.
  function show(waves) {
    const index = waves.findIndex((w) => w.n === cursor);
    const reading = core.waveReading(cursor);
    for (const canvas of [lane, mains]) {
      canvas.setAttribute('aria-valuemax', String(waves.length));
      canvas.setAttribute('aria-valuenow', String(index + 1));
      canvas.setAttribute('aria-valuetext', canvas === lane ? reading : core.waveReading(cursor, true));
    }
    setText(readout, reading);
  }

  // The keys on the lane and the mains view: one wave left or right (also up and down), ten
  // with Page Up and Page Down, the first or the latest on the strip; each reads the chosen wave.
  const STEPS = { ArrowLeft: -1, ArrowRight: 1, ArrowDown: -1, ArrowUp: 1, PageDown: -10, PageUp: 10 };
  function choose(key) {
    const waves = stripWaves();
    if (waves.length === 0) {
      for (const canvas of [lane, mains]) canvas.setAttribute('aria-valuetext', words.noWaveOnStrip);
      return;
    }
    let index = waves.findIndex((w) => w.n === cursor);
    if (index < 0) index = waves.length - 1;
    else if (key in STEPS) index = Math.min(waves.length - 1, Math.max(0, index + STEPS[key]));
    if (key === 'Home') index = 0;
    if (key === 'End') index = waves.length - 1;
    cursor = waves[index].n;
    show(waves);
    drawPictures();
  }
  // A click or tap on a bar or a sine period chooses that wave.
  function chooseAt(canvas, clientX) {
    const box = canvas.getBoundingClientRect();
    const wave = core.waveAt(Math.floor(((clientX - box.left) / box.width) * lanePicture.width));
    if (wave === 0) return;
    cursor = wave;
    show(stripWaves());
    drawPictures();
  }
  for (const canvas of [lane, mains]) {
    canvas.addEventListener('keydown', (event) => {
      if (!(event.key in STEPS) && event.key !== 'Home' && event.key !== 'End') return;
      event.preventDefault();
      choose(event.key);
    });
    canvas.addEventListener('click', (event) => chooseAt(canvas, event.clientX));
  }

  step.addEventListener('click', () => {
    if (running()) return;
    tick();
    say(state.spoken);
  });
  back.addEventListener('click', () => {
    if (running() || !stepBack()) return;
    refresh();
    say(state.spoken ? `${words.back} ${state.spoken}` : words.backAtStart);
  });
  btnStop.addEventListener('click', () => {
    showControls();
    say(running() ? words.running : words.stopped);
  });
  button1.addEventListener('click', refresh);
  slow.addEventListener('change', () => {
    core.setPlayback({ slow: slow.checked });
    followPlayback();
    note.textContent = notes[core.playback().interval];
  });
  for (const radio of document.querySelectorAll('input[name="TeachWindow"]')) {
    radio.addEventListener('change', () => {
      windowSize = Number(radio.value);
      refresh();
    });
  }
  tableButton.addEventListener('click', () => {
    tableBox.hidden = !tableBox.hidden;
    tableButton.setAttribute('aria-expanded', String(!tableBox.hidden));
    showTable();
  });

  // The chosen wave for the page's address (situation.js): 0 while it is the latest; and the
  // wave to stand on (the latest when that one is not on the strip).
  lane.chosenWave = () => {
    const waves = stripWaves();
    return waves.length > 0 && cursor !== waves[waves.length - 1].n ? cursor : 0;
  };
  // The wave that the lane frames (0: none), for the large view (large.js).
  lane.framedWave = () => cursor ?? 0;
  // The lane's and the mains view's own pixels, for "Bild speichern" (export.js).
  lane.pictureSources = () => [lanePicture.source, mainsPicture.source];
  lane.chooseWave = (wave) => {
    const waves = stripWaves();
    cursor = waves.some((w) => w.n === wave) ? wave : (waves[waves.length - 1]?.n ?? null);
    if (cursor !== null) show(waves);
    drawPictures();
  };

  // The tasks: each answer is checked by the core; the verdict shows under it and is spoken. After
  // a change of language they are made again, with the answers typed so far.
  const showTasks = () => {
    const typed = [...$('TeachTaskList').querySelectorAll('input')].map((input) => input.value);
    $('TeachTaskList').replaceChildren();
    core.tasks().forEach((task, index) => showTask(task, index, typed[index] ?? ''));
  };
  function showTask({ question, unit }, index, answer) {
    const id = (part) => `TeachTask${part}${index + 1}`;
    const item = document.createElement('li');
    const text = document.createElement('p');
    text.id = id('Q');
    text.textContent = question;
    const line = document.createElement('div');
    line.className = 'teach-task-answer';
    const label = document.createElement('label');
    label.htmlFor = id('A');
    label.textContent = words.answer;
    const input = document.createElement('input');
    Object.assign(input, { id: id('A'), type: 'text', autocomplete: 'off', spellcheck: false, value: answer });
    input.setAttribute('aria-describedby', `${id('Q')} ${id('F')}`);
    const unitText = document.createElement('span');
    unitText.textContent = unit;
    const check = document.createElement('button');
    Object.assign(check, { id: id('B'), type: 'button', textContent: words.check });
    const feedback = document.createElement('p');
    feedback.id = id('F');
    feedback.className = 'teach-feedback';
    line.append(label, input, unitText, check);
    item.append(text, line, feedback);
    $('TeachTaskList').append(item);
    const run = () => {
      const result = core.checkTask(index, input.value);
      feedback.dataset.verdict = result.verdict;
      feedback.textContent = result.text;
      say(result.text);
    };
    check.addEventListener('click', run);
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') run();
    });
  }
  showTasks();

  // After a change of language (the page's static words are shown again by words.js): the words
  // that this section makes, then everything the core says.
  function relabel() {
    ({ words, notes } = core.facts());
    labelWindows();
    note.textContent = notes[core.playback().interval];
    showTasks();
    phaseDrawn = null;
    // The chosen wave stays chosen, as the address has it.
    const chosen = cursor;
    refresh();
    lane.chooseWave(chosen);
    if (stripWaves().length === 0) for (const canvas of [lane, mains]) canvas.setAttribute('aria-valuetext', words.noWaveOnStrip);
  }

  refresh();
  if (stripWaves().length === 0) for (const canvas of [lane, mains]) canvas.setAttribute('aria-valuetext', words.noWaveOnStrip);
  return { refresh, relabel };
}
