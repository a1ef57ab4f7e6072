// Serves the page's folder over HTTP, offline: only files inside it, read-only, with the types
// a browser needs (application/wasm for the module). Binds to 127.0.0.1 unless told another
// address, so nothing outside this machine reaches it by default.
// Usage: node serve.js FOLDER [--host ADDRESS] [--port N]   (port 0: any free one)
// As a module: serve(folder, {host, port}) resolves to the listening server.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
};

// The file a request path names inside the folder, or null for one outside it or not a file.
function fileOf(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const wanted = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const file = decoded.endsWith('/') ? path.join(wanted, 'index.html') : wanted;
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return null;
  }
  const realRoot = fs.realpathSync(root);
  if (real !== realRoot && !real.startsWith(realRoot + path.sep)) return null;
  return fs.statSync(real).isFile() ? real : null;
}

function serve(folder, {host = '127.0.0.1', port = 8080} = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    const file = fileOf(root, request.url || '/');
    if (!file) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(file).on('error', () => response.destroy()).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const folder = args[0];
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const port = Number(option('--port', '8080'));
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.js FOLDER [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  serve(folder, {host, port}).then((server) => {
    const shown = host.includes(':') ? `[${host}]` : host;
    console.log(`Tarrowden is at http://${shown}:${server.address().port}/ (Ctrl+C stops it)`);
  }, (error) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
