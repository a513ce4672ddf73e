// The C++ core compiled to WebAssembly: the burst-fire model, the strip chart and the text-to-
// integer conversion of the desktop program, behind the few functions of web/Binding.cpp. The
// module's factory, createZarnockCore, comes from the script that emscripten writes.

const encoder = new TextEncoder();

// The numbers of the pictures beside the strip (web/SectionPictures.h).
export const PICTURE = {
  phase: 0, burstSpectrum: 1, phaseSpectrum: 2, lane: 3, mains: 4, largeStrip: 5, largeLane: 6, largeMains: 7,
};

// The core's script, inside the page before this module, starts the core as soon as it runs
// (web/core-start.js).
export async function loadCore() {
  if (globalThis.zarnockCoreStarted === undefined) throw new Error('the core\'s script did not run');
  const module = await globalThis.zarnockCoreStarted;

  // Passes a text as a NUL-terminated UTF-8 string on the module's heap for one call. The memory
  // grows as needed, so the length is bounded only by what the browser grants.
  function withText(text, call) {
    const bytes = encoder.encode(text);
    const address = module._malloc(bytes.length + 1);
    if (address === 0) throw new RangeError(`no memory for a text of ${bytes.length} bytes`);
    try {
      module.HEAPU8.set(bytes, address); // the view after any growth of the memory
      module.HEAPU8[address + bytes.length] = 0;
      return call(address);
    } finally {
      module._free(address);
    }
  }

  const error = () => module.UTF8ToString(module._zarnock_error());
  const images = new WeakMap(); // a canvas's ImageData, kept for the next picture
  const lastCanvas = []; // the canvas each picture was copied into last
  // The pace, the legend's size and the page's short words (web/Binding.cpp), read once.
  // The page's facts and words, read again after a change of language.
  let facts = null;
  const readFacts = () => {
    facts = JSON.parse(module.UTF8ToString(module._zarnock_page_facts()));
  };

  return {
    // The window's creation with the entry's start text; null, or the error box's text.
    create: (startText) => (withText(startText, (t) => module._zarnock_create(t)) ? null : error()),
    // One timer tick: step the wave, draw it.
    tick: () => module._zarnock_tick(),
    // "Setze Wert": null when applied, else the error box's text.
    applyLoad: (text) => (withText(text, (t) => module._zarnock_apply_load(t)) ? null : error()),
    // The strip's description for screen readers, in the desktop's words.
    describe: () => module.UTF8ToString(module._zarnock_strip_description()),
    // The animation's playback, which the session keeps: { running, slow, interval (ms a
    // wave), waves (that have come) }; and a change of running or slow.
    playback() {
      const bits = module._zarnock_playback();
      return {
        running: (bits & 1) !== 0, slow: (bits & 2) !== 0, interval: module._zarnock_interval(), waves: module._zarnock_waves(),
      };
    },
    setPlayback({ running, slow }) {
      const now = this.playback();
      module._zarnock_set_playback((running ?? now.running) ? 1 : 0, (slow ?? now.slow) ? 1 : 0);
    },
    facts() {
      if (facts === null) readFacts();
      return facts;
    },
    // The page's language from its address's query and the browser's languages (most preferred
    // first); returns its code.
    chooseLanguage(query, languages) {
      const code = withText(query, (q) => withText(languages.join(','),
        (l) => module.UTF8ToString(module._zarnock_choose_language(q, l))));
      facts = null;
      return code;
    },
    // Switches the language; false for one the page does not have.
    setLanguage(code) {
      if (!withText(code, (c) => module._zarnock_set_language(c))) return false;
      facts = null;
      return true;
    },
    // What the entry keeps of typed text: its digits.
    typedDigits: (text) => withText(text, (t) => module.UTF8ToString(module._zarnock_typed_digits(t))),
    // What the entry keeps of a pasted text: its first line.
    pastedLine: (text) => withText(text, (t) => module.UTF8ToString(module._zarnock_pasted_line(t))),
    stripWidth: () => module._zarnock_strip_width(),
    stripHeight: () => module._zarnock_strip_height(),
    // Copies the strip into an ImageData of its size. The surface's words are 0xAARRGGBB, so
    // B, G, R, A in memory; a canvas wants R, G, B, A.
    copyStrip(image) {
      const count = image.width * image.height;
      const words = new Uint32Array(module.HEAPU8.buffer, module._zarnock_strip_pixels(), count);
      const out = new Uint32Array(image.data.buffer);
      for (let i = 0; i < count; ++i) {
        const w = words[i];
        out[i] = (w & 0xff00ff00) | ((w >>> 16) & 0xff) | ((w & 0xff) << 16);
      }
    },
    // The teaching section: take back the latest tick (false when none is left), and all the
    // section shows for windows of `window` waves (web/TeachingState.h).
    stepBack: () => module._zarnock_step_back() === 1,
    teaching(window) {
      const state = JSON.parse(module.UTF8ToString(module._zarnock_teaching(window)));
      state.waves = state.waves.map(([n, seg, before, load, sum, after, on, adopted, newLoad, change, changeText]) => ({
        n, seg, before, load, sum, after, on: on === 1, adopted: adopted === 1, newLoad, change, changeText,
      }));
      return state;
    },
    waveReading: (wave, mains = false) => module.UTF8ToString(module._zarnock_wave_reading(wave, mains ? 1 : 0)),
    // The situation in the page's address (web/Situation.h): a new session with the start text,
    // replayed to what the query names; and the query for the session as it is now, in place of
    // the page's parts of the address's query `address`.
    openSituation: (startText, query) => withText(startText, (t) => withText(query,
      (q) => JSON.parse(module.UTF8ToString(module._zarnock_open_situation(t, q))))),
    situationQuery: ({ window, chosen }, address) => withText(address,
      (a) => module.UTF8ToString(module._zarnock_situation_query(window, chosen, a))),
    startError: error,
    // The strip's columns that the large view shows: { first, count } (web/LargeView.h).
    largeColumns() {
      const packed = module._zarnock_large_columns();
      return { first: Math.floor(packed / 65536), count: packed % 65536 };
    },
    // The latest 100 waves as CSV, for German spreadsheet programs (web/TableExport.h).
    // Its bytes as they are: a decoder would drop the byte order mark that those programs need.
    wavesCsv() {
      const start = module._zarnock_waves_csv();
      return module.HEAPU8.slice(start, module.HEAPU8.indexOf(0, start));
    },
    // The tasks, [{question, unit}], and the check of an answer: {verdict, text}.
    tasks: () => JSON.parse(module.UTF8ToString(module._zarnock_tasks())),
    checkTask: (index, answer) =>
      JSON.parse(withText(answer, (t) => module.UTF8ToString(module._zarnock_check_task(index, t)))),
    // One of the pictures beside the strip, drawn by the core (web/SectionPictures.h: the phase
    // drawing, the spectra, the lane, the mains view, the large view's three), with the wave
    // `chosen` framed (0: none) and, with `contrast`, in the colours of more contrast; copied
    // into the canvas at the picture's own size.
    // Only the columns that the core drew anew are copied, when the canvas had the picture's
    // previous drawing.
    drawPicture(which, canvas, { chosen = 0, contrast = false } = {}) {
      const width = module._zarnock_picture_width(which);
      const height = module._zarnock_picture_height(which);
      const start = module._zarnock_picture(which, chosen, contrast ? 1 : 0);
      const changed = module._zarnock_picture_changed();
      let image = images.get(canvas);
      let from = Math.floor(changed / 65536);
      let to = changed % 65536;
      if (image?.width !== width || image?.height !== height || lastCanvas[which] !== canvas
        || canvas.width !== width || canvas.height !== height) {
        images.set(canvas, image = new ImageData(width, height));
        from = 0;
        to = width;
      }
      lastCanvas[which] = canvas;
      if (from >= to) return;
      const pixels = module.HEAPU8;
      for (let row = 0, at = start; row < height; ++row, at += width * 4) {
        image.data.set(pixels.subarray(at + from * 4, at + to * 4), row * width * 4 + from * 4);
      }
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      canvas.getContext('2d').putImageData(image, 0, 0, from, 0, to - from, height);
    },
    pictureSize: (which) => ({ width: module._zarnock_picture_width(which), height: module._zarnock_picture_height(which) }),
    // The number of the wave whose segment holds column `column` of the lane and the mains view
    // (0: none).
    waveAt: (column) => module._zarnock_wave_at(column),
  };
}
