// Serves a folder on 127.0.0.1 only, for the web edition:
//
//   node serve.mjs <folder> [port]      (port 0 or none: any free port; --help prints the usage)
//   node serve.mjs --policy <page.html> (the security policy that goes with the page)
//
// Prints the address once it listens; when the folder is missing or the port is in use it says so
// in one line and ends with status 2. Also usable from the tests: serve(folder, port) resolves to
// the running server.
//
// It serves only regular files inside the folder: a symbolic link is followed only as far as it
// stays inside (a link to another file of the site is served as that file), and a named pipe, a
// socket or a device is never opened, so that no request can leave the folder or hang on a pipe.
//
// Every request gets an answer and the server goes on serving: a target that cannot be decoded,
// CONNECT and an HTTP/1.1 request without Host get 400, a method other than GET and HEAD 405,
// anything that is not a regular file inside the folder 404. What Node's parser refuses before
// the handler sees it gets 431 (a target beyond its header limit of 64 KB, room for the longest
// address the page writes), 408 (a request too slow) or
// 400 (anything else malformed). All of them carry the same security headers as the page.
import { createHash } from 'node:crypto';
import { constants } from 'node:fs';
import { STATUS_CODES, createServer } from 'node:http';
import { lstat, open, readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};
// What is worth compressing: text (the page with its WebAssembly in base64 shrinks to 40 %).
const COMPRESSIBLE = /^(text\/|application\/(json|manifest\+json)|image\/svg\+xml)/;

// What a page may load: its own files, pictures from data addresses, and WebAssembly compiled
// from memory; of inline code only the scripts and style sheets that the HTML file served holds,
// each named by its hash, so that nothing put into the page afterwards runs. No plug-ins. Any
// site may show it in a frame, so that teachers can put it into their learning platform.
// inline.mjs writes the inline scripts and style sheets in just these forms.
const INLINE_SCRIPT = /<script(?: type="module")?>([\s\S]*?)<\/script>/g;
const INLINE_STYLE = /<style(?: media="\w+")?>([\s\S]*?)<\/style>/g;

export function contentSecurityPolicy(html = '') {
  const hashes = (pattern) => [...html.matchAll(pattern)]
    .map(([, text]) => ` 'sha256-${createHash('sha256').update(text).digest('base64')}'`).join('');
  return [
    "default-src 'self'",
    `script-src 'self' 'wasm-unsafe-eval'${hashes(INLINE_SCRIPT)}`,
    `style-src 'self'${hashes(INLINE_STYLE)}`,
    "img-src 'self' data:",
    "object-src 'none'",
    "base-uri 'none'",
    "frame-ancestors *",
  ].join('; ');
}

const COMMON_HEADERS = {
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': contentSecurityPolicy(),
};

// The path that a request target names, decoded; null when the target is not a path (an
// absolute address, "*") or does not decode (a stray "%", an overlong UTF-8 form, a NUL).
function decodedPath(target) {
  if (!target.startsWith('/')) return null;
  try {
    const path = decodeURIComponent(target.replace(/[?#].*$/s, ''));
    return path.includes('\0') ? null : path;
  } catch {
    return null;
  }
}

// Whether an Accept-Encoding header admits gzip: named with a weight above 0, or, not named,
// through "*" with a weight above 0.
export function acceptsGzip(header = '') {
  const weights = new Map();
  for (const part of header.split(',')) {
    const [coding, ...parameters] = part.split(';').map((s) => s.trim().toLowerCase());
    if (!coding) continue;
    const q = parameters.find((p) => p.startsWith('q='));
    weights.set(coding, q === undefined ? 1 : Number(q.slice(2)) || 0);
  }
  return (weights.get('gzip') ?? weights.get('*') ?? 0) > 0;
}

// Each file as last read, and gzipped once when first asked for so, while it stays the same file
// with the same size and time of change: the page's files are read, compressed and hashed once,
// not at every visit.
const files = new Map();

// A file is served when its path, every link resolved, lies inside the folder (itself resolved)
// and names a regular file. That is looked up before anything is opened, since opening a named
// pipe waits for a writer (and lets a waiting writer through). The file is then opened without
// following a link and without waiting, and the opened descriptor must still be a regular file,
// so that a file swapped for a link or a pipe in between is not read either. What remains open
// is a folder on the way swapped for a link between the look and the opening: only someone who
// may write into the site can do that, and such a one can put any file there anyway.
const OPEN_FLAGS = constants.O_RDONLY | (constants.O_NONBLOCK ?? 0) | (constants.O_NOFOLLOW ?? 0);

async function keptFile(root, file) {
  const real = await realpath(file);
  if (!real.startsWith(root) || !(await lstat(real)).isFile()) return null;
  const handle = await open(real, OPEN_FLAGS);
  try {
    const opened = await handle.stat();
    if (!opened.isFile()) return null;
    const { dev, ino, mtimeMs, size } = opened;
    let kept = files.get(real);
    if (!kept || kept.dev !== dev || kept.ino !== ino || kept.mtimeMs !== mtimeMs || kept.size !== size) {
      kept = { dev, ino, mtimeMs, size, body: await handle.readFile(), gzipped: null, policy: null };
      files.set(real, kept);
    }
    return kept;
  } finally {
    await handle.close();
  }
}

function send(request, response, status, body, headers = {}) {
  response.writeHead(status, {
    ...COMMON_HEADERS,
    'Content-Length': body.length,
    ...headers,
  });
  response.end(request.method === 'HEAD' ? undefined : body);
}

function refuse(request, response, status, text, headers = {}) {
  send(request, response, status, Buffer.from(`${text}\n`), { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
}

// An answer written straight onto the connection, for what never reaches the handler (a request
// that Node's parser refuses, CONNECT); it closes the connection.
function answerRaw(socket, status, text) {
  const body = Buffer.from(`${text}\n`);
  const headers = { ...COMMON_HEADERS, 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': body.length, Connection: 'close' };
  const lines = Object.entries(headers).map(([name, value]) => `${name}: ${value}\r\n`).join('');
  socket.end(Buffer.concat([Buffer.from(`HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\n${lines}\r\n`), body]));
}

async function answer(root, request, response) {
  // HTTP/1.1 requires Host (RFC 9112, 3.2); HTTP/1.0 may leave it out.
  if (request.httpVersion === '1.1' && request.headers.host === undefined) {
    refuse(request, response, 400, 'Host fehlt');
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    refuse(request, response, 405, 'Nur GET und HEAD', { Allow: 'GET, HEAD' });
    return;
  }
  const path = decodedPath(request.url);
  if (path === null) {
    refuse(request, response, 400, 'Ungültige Adresse');
    return;
  }
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  const type = TYPES[extname(file)] ?? 'application/octet-stream';
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
  const compressible = COMPRESSIBLE.test(type);
  const gzip = compressible && acceptsGzip(request.headers['accept-encoding']);
  const kept = file.startsWith(root) ? await keptFile(root, file).catch(() => null) : null;
  if (kept === null) {
    refuse(request, response, 404, 'Nicht gefunden');
    return;
  }
  if (type.startsWith('text/html')) {
    kept.policy ??= contentSecurityPolicy(kept.body.toString());
    headers['Content-Security-Policy'] = kept.policy;
  }
  const body = gzip ? (kept.gzipped ??= gzipSync(kept.body)) : kept.body;
  if (compressible) headers.Vary = 'Accept-Encoding';
  if (gzip) headers['Content-Encoding'] = 'gzip';
  send(request, response, 200, body, headers);
}

// The folder as it really is (relative to the working folder, every link resolved), ending in a
// separator, so that a path inside it starts with it; an error that says in one line what is wrong.
async function siteRoot(folder) {
  let real;
  try {
    real = await realpath(resolve(folder));
  } catch (error) {
    throw new Error(error.code === 'ENOENT' ? `no such folder: ${folder}` : `cannot open the folder ${folder}: ${error.message}`);
  }
  if (!(await stat(real)).isDirectory()) throw new Error(`not a folder: ${folder}`);
  return real.endsWith(sep) ? real : real + sep;
}

export async function serve(folder, port = 0) {
  const root = await siteRoot(folder);
  // Host is checked by answer(), so that its 400 carries the headers every answer carries.
  const server = createServer({ requireHostHeader: false, maxHeaderSize: 64 * 1024 }, (request, response) => {
    answer(root, request, response).catch((error) => {
      // Nothing above should throw; if it does, this request fails and the server goes on.
      console.error(`serve.mjs: ${request.method} ${request.url.slice(0, 200)}: ${error.message}`);
      if (response.headersSent) response.destroy();
      else refuse(request, response, 500, 'Interner Fehler');
    });
  });
  server.on('clientError', (error, socket) => {
    if (!socket.writable || error.code === 'ECONNRESET') {
      socket.destroy();
      return;
    }
    const status = { HPE_HEADER_OVERFLOW: 431, ERR_HTTP_REQUEST_TIMEOUT: 408 }[error.code] ?? 400;
    answerRaw(socket, status, STATUS_CODES[status]);
  });
  // Node hands a CONNECT's connection over without an answer; it is ours from here on, errors
  // included.
  server.on('connect', (request, socket) => {
    socket.on('error', () => socket.destroy());
    answerRaw(socket, 400, 'Ungültige Adresse');
  });
  return new Promise((done, fail) => {
    server.once('error', (error) => {
      fail(error.code === 'EADDRINUSE' ? new Error(`port ${port} is in use`) : new Error(`cannot listen on 127.0.0.1:${port}: ${error.message}`));
    });
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

export const USAGE = `Usage: node serve.mjs <folder> [port]
       node serve.mjs --policy <page.html>

Serves the folder on 127.0.0.1 only and prints the address once it listens.
  <folder>    the built site, e.g. build-web/web/site
  [port]      a port from 0 to 65535; 0 or none: any free port
  --policy    prints the Content-Security-Policy header that this server sends with the page,
              for another web server to send
  -h, --help  prints this text`;

// What the command line asks for, or what is wrong with it. Anything starting with "-" is a flag:
// only --help and -h, and --policy in front, are known, so no folder or port can be taken for one.
export function parseArguments(args) {
  if (args.some((a) => a === '--help' || a === '-h')) return { help: true };
  const policy = args[0] === '--policy';
  const rest = policy ? args.slice(1) : args;
  const flag = rest.find((a) => a.startsWith('-') && a !== '-');
  if (flag !== undefined) return { error: `unknown option ${flag}` };
  if (policy) {
    if (rest.length !== 1) return { error: rest.length ? `too many arguments: ${rest.slice(1).join(' ')}` : 'no page given' };
    return { policy: rest[0] };
  }
  if (args.length === 0) return { error: 'no folder given' };
  if (args.length > 2) return { error: `too many arguments: ${args.slice(2).join(' ')}` };
  const [folder, port = '0'] = args;
  if (!/^[0-9]{1,5}$/.test(port) || Number(port) > 65535) return { error: `not a port: ${port}` };
  return { folder, port: Number(port) };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const parsed = parseArguments(process.argv.slice(2));
  if (parsed.help) {
    console.log(USAGE);
  } else if (parsed.error) {
    console.error(`serve.mjs: ${parsed.error}\n\n${USAGE}`);
    process.exitCode = 2;
  } else if (parsed.policy !== undefined) {
    try {
      console.log(`Content-Security-Policy: ${contentSecurityPolicy(await readFile(parsed.policy, 'utf8'))}`);
    } catch (error) {
      console.error(`serve.mjs: ${error.message}`);
      process.exitCode = 2;
    }
  } else {
    try {
      const server = await serve(parsed.folder, parsed.port);
      console.log(`Serving the web edition at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
    } catch (error) {
      console.error(`serve.mjs: ${error.message}`);
      process.exitCode = 2;
    }
  }
}
