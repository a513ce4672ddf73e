// Writes the page as one self-contained HTML file: the core's script and its WebAssembly inside
// (the WebAssembly's bytes as characters, which core-start.js decodes), the page's modules joined
// into one inline module (bundle.mjs), its style sheets inline, the legend picture as a data
// address.
// Opened straight from disk it needs nothing else. The served page is the same file with its
// icon and manifest, which make it installable: one answer instead of one for each file, and the
// service worker in the way of only that one.
//
//   node inline.mjs [--served] <page folder> <core script> <core wasm> <legend.png> <output.html>
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { joinModules } from './bundle.mjs';

const served = process.argv[2] === '--served';
const [pageDir, coreScript, coreWasm, legendPng, output] = process.argv.slice(served ? 3 : 2);
const read = (file) => readFileSync(join(pageDir, file), 'utf8');

// Lines that hold only a comment are left out, as bundle.mjs does: the file is handed out, not read.
const withoutComments = (text) => text.split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');

// An inline script ends at the first "</script" in it.
const inlineScript = (text) => text.replace(/<\/script/gi, '<\\/script');

let html = read('index.html');
const replaceOnce = (pattern, replacement) => {
  if (!pattern.test(html)) throw new Error(`inline.mjs: ${pattern} not found in index.html`);
  html = html.replace(pattern, () => replacement);
};
// The WebAssembly's bytes as characters: a printable ASCII byte (a tab, a line feed) as itself,
// any other byte b, and "<", as the character 0x100 + b, which core-start.js takes back with
// & 0xFF. Unlike base64 this leaves the core's texts as text, which gzip packs as text: with the
// teaching's words in two languages the file is about 11 KB smaller gzipped. No "<" can end the
// block, and the HTML parser's changes to a carriage return or a NUL do not apply.
function asCharacters(bytes) {
  let text = '';
  for (const b of bytes) {
    const plain = (b >= 0x20 && b < 0x7f && b !== 0x3c) || b === 0x09 || b === 0x0a;
    text += String.fromCharCode(plain ? b : 0x100 + b);
  }
  return text;
}
// The WebAssembly as a data block, which the browser neither runs nor parses as a script.
replaceOnce(/<script src="zarnock-core.js"><\/script>/,
  `<script type="application/octet-stream" id="CoreWasm">${asCharacters(readFileSync(coreWasm))}</script>\n`
  + `<script>\n${inlineScript(withoutComments(readFileSync(coreScript, 'utf8')))}\n</script>`);
replaceOnce(/<script type="module" src="main.js"><\/script>/,
  `<script type="module">\n${inlineScript(joinModules(pageDir, 'main.js'))}\n</script>`);
// The file from disk is no installable site: no manifest, no icon files.
if (!served) {
  html = html.replace(/<link rel="manifest"[^>]*>\n?/, '').replace(/<link rel="icon"[^>]*>/, '<link rel="icon" href="data:,">');
}
// Every style sheet of the page, in its place, without its comments and indentation.
html = html.replace(/<link rel="stylesheet" href="([\w.-]+\.css)"( media="\w+")?>/g,
  (_, file, media = '') => `<style${media}>\n${read(file).replace(/\/\*[\s\S]*?\*\//g, '').replace(/^[ \t]+/gm, '')
    .replace(/\n\n+/g, '\n')}</style>`);
replaceOnce(/src="legend.png"/,
  `src="data:image/png;base64,${readFileSync(legendPng).toString('base64')}"`);
writeFileSync(output, html);
