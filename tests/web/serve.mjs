// Serves a folder on 127.0.0.1 as a web host would (gzip for browsers that ask; validators, so
// that a browser asking again for a file it has gets "not modified" and no second copy), and
// prints its address. For the game's page: ./run-game.sh --web, the browser tests, the benchmark.
// With LOG, one line a response is appended there: "GET /path STATUS BYTES" (the body's bytes).
// Usage: node serve.mjs FOLDER [PORT] [LOG]   (PORT 0 or none: any free port)
import { appendFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const logFile = process.argv[4] || null;
if (logFile) writeFileSync(logFile, '');
function logged(req, status, bytes) {
  if (logFile) appendFileSync(logFile, `${req.method} ${new URL(req.url, 'http://x').pathname} ${status} ${bytes}\n`);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8',
};
const gzipped = new Map();  // path -> { mtime, body }

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
    let info = await stat(file);
    if (info.isDirectory()) {
      file = join(file, 'index.html');
      info = await stat(file);
    }
    // Always asked again (a new build is seen at once), answered from the browser's copy when
    // that is the file's present state.
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png';
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      ETag: tag, 'Last-Modified': info.mtime.toUTCString(), Vary: 'Accept-Encoding',
    };
    const known = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (known.includes(tag)) {
      res.writeHead(304, headers);
      res.end();
      logged(req, 304, 0);
      return;
    }
    let body;
    if (gzip) {
      let g = gzipped.get(file);
      if (!g || g.mtime !== info.mtimeMs) {
        g = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
        gzipped.set(file, g);
      }
      body = g.body;
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = await readFile(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    logged(req, 200, req.method === 'HEAD' ? 0 : body.length);
  } catch (e) {
    const status = e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500;
    res.writeHead(status, { 'Content-Type': 'text/plain' });
    res.end('not found\n');
    logged(req, status, 0);
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Serving ${root} at http://127.0.0.1:${server.address().port}/`);
});
