// Joins the page's ES modules into one module, which inline.mjs puts inside the page.
//
// The page's modules import one another only by `import { ... } from './x.js';` lines and export
// only by `export` before a declaration, and no two of them declare the same top-level name;
// joining them in dependency order drops both. Lines that hold only a comment are left out, and
// the others' indentation (a text literal that runs over lines is refused): the file is read
// by browsers, not by people.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const IMPORT = /^import\s.*\sfrom\s+'\.\/([\w.-]+\.js)';\s*$/;

// Each module once, after the modules it imports.
export function joinModules(pageDir, entry) {
  const done = new Set();
  const parts = [];
  const visit = (file) => {
    if (done.has(file)) return;
    done.add(file);
    const body = [];
    for (const line of readFileSync(join(pageDir, file), 'utf8').split('\n')) {
      const imported = IMPORT.exec(line);
      if ((line.match(/`/g)?.length ?? 0) % 2 === 1) {
        throw new Error(`bundle.mjs: ${file}: a text literal runs over lines, whose indentation would be lost: ${line}`);
      }
      if (imported) visit(imported[1]);
      else if (/^\s*import\s/.test(line)) throw new Error(`bundle.mjs: ${file}: an import it cannot join: ${line}`);
      else if (!/^\s*\/\//.test(line)) body.push(line.trimStart().replace(/^export\s+/, ''));
    }
    parts.push(`// ${file}\n${body.join('\n')}`);
  };
  visit(entry);
  return parts.join('\n');
}
