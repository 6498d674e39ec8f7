// A static server for build-web/ on 127.0.0.1 (the browser tests and
// benchmark start it; `node tests/web/serve.mjs [DIR] [PORT]` serves by hand).
// It serves only files below the folder, with the types a browser wants, and
// can be told to stop answering (the "network cut" of the offline test).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.json': 'application/json',
};

// Each file compressed once, as a server with precompressed files sends it.
const compressed = new Map();
function gzipped(file) {
  const key = `${file}:${fs.statSync(file).mtimeMs}`;
  if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
  return compressed.get(key);
}

export function serve(root, port = 0) {
  root = path.resolve(root);
  const state = { cut: false, requests: [] };
  const server = http.createServer((req, res) => {
    state.requests.push(req.url);
    if (state.cut) { req.socket.destroy(); return; }
    let file = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(root, file);
    if (!full.startsWith(root + path.sep) || file.includes('/deps/') || file.includes('/stage/') ||
        !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const type = TYPES[path.extname(full)] || 'application/octet-stream';
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !type.startsWith('image/png');
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache', ...(gzip ? { 'Content-Encoding': 'gzip' } : {}) });
    res.end(gzip ? gzipped(full) : fs.readFileSync(full));
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    state.url = `http://127.0.0.1:${server.address().port}/`;
    state.close = () => new Promise((r) => { server.closeAllConnections(); server.close(r); });
    resolve(state);
  }));
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const s = await serve(process.argv[2] || 'build-web', Number(process.argv[3] || 8080));
  console.log(`serving on ${s.url}`);
}
