// Appended to the core's script (emscripten's --extern-post-js): starts the core the moment the
// script runs, so that the WebAssembly compiles while the page is still being read and set up.
// The page carries the WebAssembly's bytes as characters in a data block before this script
// (web/tools/inline.mjs: a byte b as itself or as the character 0x100 + b), decoded here and
// compiled from memory. core.js waits for the result.
globalThis.zarnockCoreStarted = (() => {
  const text = document.getElementById('CoreWasm').textContent;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  const started = createZarnockCore({ wasmBinary: bytes });
  // A failure is the page's to report, once it asks for the core.
  started.catch(() => {});
  return started;
})();
