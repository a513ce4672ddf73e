// The web edition's server (web/tools/serve.mjs) with requests as they come over the wire, bad
// ones included: each gets an answer, and the server goes on serving the page afterwards.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { execFileSync, spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { SITE } from './browser.mjs';
import { contentSecurityPolicy, serve } from '../../web/tools/serve.mjs';

// The built site, copied beside a folder outside it, with what must not be served put in: a named
// pipe (reading it would wait for a writer for good), links to a file and a folder outside, and a
// link to the page inside, which is served as the page.
const TEMP = mkdtempSync(join(tmpdir(), 'zarnock-served-'));
const FOLDER = join(TEMP, 'site');
const SECRET = 'nur außerhalb der Seite\n';
cpSync(SITE, FOLDER, { recursive: true });
mkdirSync(join(TEMP, 'draussen'));
writeFileSync(join(TEMP, 'draussen', 'geheim.txt'), SECRET);
execFileSync('mkfifo', [join(FOLDER, 'rohr')]);
symlinkSync(join(TEMP, 'draussen', 'geheim.txt'), join(FOLDER, 'raus.txt'));
symlinkSync('../draussen', join(FOLDER, 'raus'));
symlinkSync('index.html', join(FOLDER, 'innen.html'));

let server;
let port;
before(async () => {
  server = await serve(FOLDER);
  port = server.address().port;
});
after(async () => {
  await new Promise((resolve) => server?.close(resolve));
  rmSync(TEMP, { recursive: true, force: true });
});

// Sends the raw bytes of a request and returns the whole answer once the server has closed the
// connection: status, headers (lower-case names) and body.
function exchange(raw, to = port) {
  return new Promise((resolve, reject) => {
    const socket = connect(to, '127.0.0.1');
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => {
      const all = Buffer.concat(chunks);
      const end = all.indexOf('\r\n\r\n');
      if (end < 0) {
        reject(new Error(`no answer: ${JSON.stringify(all.toString('latin1').slice(0, 200))}`));
        return;
      }
      const [statusLine, ...lines] = all.subarray(0, end).toString('latin1').split('\r\n');
      const headers = Object.fromEntries(lines.map((line) => {
        const colon = line.indexOf(':');
        return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
      }));
      resolve({ status: Number(statusLine.split(' ')[1]), headers, body: all.subarray(end + 4) });
    });
    socket.setTimeout(60000, () => socket.destroy(new Error('no answer within 60 s')));
    socket.write(raw);
  });
}

const request = (method, target, headers = '', to = port) =>
  exchange(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`, to);

test('every request gets an answer and the server keeps serving', async () => {
  const cases = [
    { what: 'a lone percent sign', target: '/%', status: 400 },
    { what: 'a bad escape', target: '/%zz', status: 400 },
    { what: 'an overlong UTF-8 form of "/"', target: '/%C0%AF', status: 400 },
    { what: 'a NUL byte', target: '/index.html%00.png', status: 400 },
    { what: 'a bracket after two slashes', target: '//[', status: 404 },
    { what: 'an absolute address', target: 'http://127.0.0.1/', status: 400 },
    { what: 'an asterisk', method: 'OPTIONS', target: '*', status: 405 },
    { what: 'dot segments out of the folder', target: '/../../../../etc/passwd', status: 404 },
    { what: 'escaped dot segments', target: '/%2e%2e/%2e%2e/%2e%2e/etc/passwd', status: 404 },
    { what: 'a folder without its slash', target: '/..', status: 404 },
    { what: 'a missing file', target: '/nichts.js', status: 404 },
    { what: 'a query and a fragment', target: '/index.html?x=%zz#%', status: 200 },
    { what: 'the longest address the page writes', target: `/?welle=3100&eingaben=${'1000:5,1000:50,'.repeat(2100)}`, status: 200 },
    { what: 'a target of 100,000 characters', target: `/${'a'.repeat(100000)}`, status: 431 },
    { what: 'POST', method: 'POST', target: '/', status: 405 },
    { what: 'DELETE', method: 'DELETE', target: '/index.html', status: 405 },
    { what: 'a method nobody knows', method: 'BREW', target: '/', status: 400 },
    { what: 'HEAD', method: 'HEAD', target: '/', status: 200 },
    { what: 'CONNECT', method: 'CONNECT', target: '127.0.0.1:443', status: 400 },
    { what: 'HTTP/1.1 without Host', raw: 'GET / HTTP/1.1\r\nConnection: close\r\n\r\n', status: 400 },
    { what: 'HTTP/1.0 without Host', raw: 'GET / HTTP/1.0\r\n\r\n', status: 200 },
    { what: 'a named pipe, asked for six times at once', target: '/rohr', times: 6, status: 404 },
    { what: 'a link to a file outside', target: '/raus.txt', status: 404 },
    { what: 'a file through a link to a folder outside', target: '/raus/geheim.txt', status: 404 },
    { what: 'a link to the page inside', target: '/innen.html', status: 200 },
  ];
  for (const c of cases) {
    const answers = await Promise.all(Array.from({ length: c.times ?? 1 },
      () => (c.raw ? exchange(c.raw) : request(c.method ?? 'GET', c.target))));
    for (const answer of answers) {
      assert.equal(answer.status, c.status, c.what);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff', c.what);
      assert.match(answer.headers['content-security-policy'], /^default-src 'self'; /, c.what);
      assert.ok(!answer.body.includes(SECRET), c.what);
    }
    const [answer] = answers;
    if (c.status === 200 && c.method !== 'HEAD') assert.deepEqual(answer.body, readFileSync(join(SITE, 'index.html')), c.what);
    const length = c.method === 'HEAD' ? readFileSync(join(SITE, 'index.html')).length : answer.body.length;
    assert.equal(Number(answer.headers['content-length']), length, c.what);
    const page = await request('GET', '/');
    assert.equal(page.status, 200, `after ${c.what}`);
  }
  // A request line that is not HTTP at all, and a connection that ends halfway.
  assert.equal((await exchange('\x16\x03\x01 not http\r\n\r\n')).status, 400);
  await new Promise((resolve) => connect(port, '127.0.0.1').end('GET /index', resolve));
  assert.equal((await request('GET', '/')).status, 200);
  // CONNECTs whose connections are reset as soon as sent, while the server answers them.
  await Promise.all(Array.from({ length: 20 }, () => new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write('CONNECT 127.0.0.1:443 HTTP/1.1\r\nHost: 127.0.0.1:443\r\n\r\n', () => socket.resetAndDestroy());
    });
    socket.on('error', () => {});
    socket.on('close', resolve);
  })));
  assert.equal((await request('GET', '/')).status, 200);
});

test('answers carry nosniff, the page\'s security policy and their length; text goes out gzipped when asked for', async () => {
  const plain = readFileSync(join(SITE, 'index.html'));
  const cases = [
    { what: 'no Accept-Encoding', headers: '', gzip: false },
    { what: 'gzip among others', headers: 'Accept-Encoding: deflate, gzip, br\r\n', gzip: true },
    { what: 'any coding', headers: 'Accept-Encoding: *\r\n', gzip: true },
    { what: 'gzip refused by weight 0', headers: 'Accept-Encoding: gzip;q=0, *\r\n', gzip: false },
    { what: 'identity only', headers: 'Accept-Encoding: identity\r\n', gzip: false },
  ];
  for (const c of cases) {
    const answer = await request('GET', '/index.html', c.headers);
    assert.equal(answer.status, 200, c.what);
    assert.equal(answer.headers['x-content-type-options'], 'nosniff', c.what);
    assert.equal(answer.headers['content-security-policy'], contentSecurityPolicy(plain.toString()), c.what);
    assert.equal(answer.headers['content-type'], 'text/html; charset=utf-8', c.what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, c.what);
    assert.equal(answer.headers['content-encoding'], c.gzip ? 'gzip' : undefined, c.what);
    assert.deepEqual(c.gzip ? gunzipSync(answer.body) : answer.body, plain, c.what);
  }
  const worker = await request('GET', '/sw.js', 'Accept-Encoding: gzip\r\n');
  assert.equal(worker.headers['content-type'], 'text/javascript; charset=utf-8');
  assert.deepEqual(gunzipSync(worker.body), readFileSync(join(SITE, 'sw.js')));
  const png = await request('GET', '/icons/zarnock-32.png', 'Accept-Encoding: gzip\r\n');
  assert.equal(png.headers['content-encoding'], undefined, 'a PNG is compressed already');
  assert.equal(Number(png.headers['content-length']), readFileSync(join(SITE, 'icons/zarnock-32.png')).length);
});

test('a file changed in place is served as it is now, plain and gzipped, also at the same size', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-served-'));
  const own = await serve(folder);
  const ask = (headers) => exchange(`GET /seite.js HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`, own.address().port);
  try {
    for (const text of ['const build = 1;\n', 'const build = 2;\n', 'const build = 30;\n']) {
      writeFileSync(join(folder, 'seite.js'), text);
      const [plain, gzipped] = [await ask(''), await ask('Accept-Encoding: gzip\r\n')];
      assert.equal(plain.body.toString(), text);
      assert.equal(gunzipSync(gzipped.body).toString(), text);
    }
  } finally {
    await new Promise((resolve) => own.close(resolve));
    rmSync(folder, { recursive: true, force: true });
  }
});

// Runs serve.mjs: what it printed and its exit status, and, if it started serving, its answer
// to a request for its page, after which it is stopped.
function run(args, cwd) {
  const script = fileURLToPath(new URL('../../web/tools/serve.mjs', import.meta.url));
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, ...args], { cwd, timeout: 60000 });
    const result = { stdout: '', stderr: '' };
    child.stdout.setEncoding('utf8').on('data', (text) => {
      result.stdout += text;
      const address = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(result.stdout);
      if (address && !result.asked) {
        result.asked = true;
        request('GET', '/', '', Number(address[1]))
          .then((page) => { result.page = page; }, (error) => { result.page = error; })
          .finally(() => child.kill());
      }
    });
    child.stderr.setEncoding('utf8').on('data', (text) => { result.stderr += text; });
    child.on('error', reject);
    child.on('close', (status) => resolve({ ...result, status }));
  });
}

test('the command line: --help prints the usage, --policy the page\'s policy, the folder as given is served; a flag it does not know, a bad port, a missing folder or a port in use is an error', async () => {
  const page = join(SITE, 'index.html');
  const policy = contentSecurityPolicy(readFileSync(page, 'utf8'));
  const cases = [
    { args: ['.'], cwd: SITE, serves: true },
    { args: [basename(SITE)], cwd: dirname(SITE), serves: true },
    { args: [join(TEMP, 'nichts')], status: 2, err: /^serve\.mjs: no such folder: \S*nichts\n$/, usage: false },
    { args: [page], status: 2, err: /^serve\.mjs: not a folder: \S*index\.html\n$/, usage: false },
    { args: [SITE, String(port)], status: 2, err: new RegExp(`^serve\\.mjs: port ${port} is in use\n$`), usage: false },
    { args: ['--policy', page], status: 0, out: `Content-Security-Policy: ${policy}\n` },
    { args: ['--policy', join(SITE, 'nichts.html')], status: 2, err: /ENOENT/, usage: false },
    { args: ['--policy'], status: 2, err: /no page given/ },
    { args: ['--policy', page, 'more'], status: 2, err: /too many arguments: more/ },
    { args: [SITE, '--policy', page], status: 2, err: /unknown option --policy/ },
    { args: ['--help'], status: 0, out: /^Usage: node serve\.mjs <folder> \[port\]/ },
    { args: ['-h'], status: 0, out: /^Usage: / },
    { args: [SITE, '--help'], status: 0, out: /^Usage: / },
    { args: ['--port', '8000'], status: 2, err: /unknown option --port/ },
    { args: [SITE, '-1'], status: 2, err: /unknown option -1/ },
    { args: [], status: 2, err: /no folder given/ },
    { args: [SITE, '65536'], status: 2, err: /not a port: 65536/ },
    { args: [SITE, '80x'], status: 2, err: /not a port: 80x/ },
    { args: [SITE, '0', 'more'], status: 2, err: /too many arguments: more/ },
  ];
  for (const c of cases) {
    const ran = await run(c.args, c.cwd);
    const what = JSON.stringify(c.args);
    if (c.serves) {
      assert.equal(ran.page.status, 200, what);
      assert.deepEqual(ran.page.body, readFileSync(page), what);
      assert.equal(ran.stderr, '', what);
      continue;
    }
    assert.equal(ran.status, c.status, what);
    if (typeof c.out === 'string') assert.equal(ran.stdout, c.out, what);
    else if (c.out) assert.match(ran.stdout, c.out, what);
    if (c.err) {
      assert.match(ran.stderr, c.err, what);
      if (c.usage !== false) assert.match(ran.stderr, /Usage: /, what);
      assert.equal(ran.stdout, '', what);
    }
  }
});
