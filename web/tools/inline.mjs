// Writes the page as one self-contained HTML file that works opened straight from disk: the core's
// script with its wasm inside, the page's modules joined into one inline module, its style sheets
// inline, the legend picture as a data address.
//
//   node inline.mjs <page folder> <core script with wasm inside> <legend.png> <output.html>
//
// The page's modules import one another only by `import { ... } from './x.js';` lines and export
// only by `export` before a declaration; joining them in dependency order drops both.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [pageDir, coreScript, legendPng, output] = process.argv.slice(2);
const read = (file) => readFileSync(join(pageDir, file), 'utf8');

// Each module once, after the modules it imports.
function joinModules(entry) {
  const done = new Set();
  const parts = [];
  const visit = (file) => {
    if (done.has(file)) return;
    done.add(file);
    const body = [];
    for (const line of read(file).split('\n')) {
      const imported = /^import\s.*\sfrom\s+'\.\/([\w.-]+\.js)';\s*$/.exec(line);
      if (imported) visit(imported[1]);
      // Lines that hold only a comment are left out: the file is handed out, not read.
      else if (!/^\s*\/\//.test(line)) body.push(line.replace(/^export\s+/, ''));
    }
    parts.push(`// ${file}\n${body.join('\n')}`);
  };
  visit(entry);
  return parts.join('\n');
}

// An inline script ends at the first "</script" in it.
const inlineScript = (text) => text.replace(/<\/script/gi, '<\\/script');

let html = read('index.html');
const replaceOnce = (pattern, replacement) => {
  if (!pattern.test(html)) throw new Error(`inline.mjs: ${pattern} not found in index.html`);
  html = html.replace(pattern, () => replacement);
};
replaceOnce(/<script defer src="zarnock-core.js"><\/script>/,
  `<script>\n${inlineScript(readFileSync(coreScript, 'utf8'))}\n</script>`);
replaceOnce(/<script type="module" src="main.js"><\/script>/,
  `<script type="module">\n${inlineScript(joinModules('main.js'))}\n</script>`);
// Nothing to fetch ahead: every module and the WebAssembly are inside.
html = html.replace(/<!-- Fetched at once[\s\S]*?-->\n/, '').replace(/<link rel="(module)?preload"[^>]*>\n?/g, '');
// The file is no installable site: no manifest, no icon files.
html = html.replace(/<link rel="manifest"[^>]*>\n?/, '').replace(/<link rel="icon"[^>]*>/, '<link rel="icon" href="data:,">');
// Every style sheet of the page, in its place.
html = html.replace(/<link rel="stylesheet" href="([\w.-]+\.css)"( media="\w+")?>/g,
  (_, file, media = '') => `<style${media}>\n${read(file)}</style>`);
replaceOnce(/src="legend.png"/,
  `src="data:image/png;base64,${readFileSync(legendPng).toString('base64')}"`);
writeFileSync(output, html);
