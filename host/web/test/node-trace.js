// Plays every walkthrough through the web build's C interface in node and through the native
// headless host, and fails on the first trace line where they differ: the same game, the same
// shaping of the Persian lines, the same saves written, frame for frame.
// Usage: node host/web/test/node-trace.js BUILD/tarrowden-node.js NATIVE/tarrowden
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [modulePath, nativeHost] = process.argv.slice(2);
if (!modulePath || !nativeHost) {
  console.error('usage: node-trace.js BUILD/tarrowden-node.js NATIVE/tarrowden');
  process.exit(2);
}
const folder = path.join(__dirname, '..', '..', '..', 'content', 'episode1', 'walkthrough');
const Tarrowden = require(path.resolve(modulePath));

function languageOf(file) {
  return file.endsWith('.fa.script') ? 'FA' : 'EN';
}

// The runs of one walkthrough: its file, then its second run when it has one.
function runsOf(file) {
  const second = file.replace(/^([^.]*)\./, '$1-second.');
  return fs.existsSync(path.join(folder, second)) ? [file, second] : [file];
}

// The trace lines, the data directory named DATA so both hosts' paths read alike.
function normalised(trace, dataDir) {
  return trace.split('\n').filter((line) => line !== '' && !line.startsWith('summary: '))
      .map((line) => line.split(dataDir).join('DATA'));
}

function nativeTrace(file, dataDir) {
  const run = childProcess.spawnSync(nativeHost, [
    '--lang', languageOf(file), '--data-dir', dataDir, '--script', path.join(folder, file),
    '--seconds', String(1 / 60), '--trace',
  ], {encoding: 'utf8', maxBuffer: 256 * 1024 * 1024});
  assert.ok(run.status === 0 || run.status === 1, `${file}: the native host failed: ${run.stderr}`);
  return normalised(run.stdout, dataDir);
}

function take(game, pointer) {
  const text = game.UTF8ToString(pointer);
  game._tw_free(pointer);
  return text;
}

function webTrace(game, file, dataDir) {
  const call = (name, types, args) => game.ccall(name, 'number', types, args);
  assert.strictEqual(call('tw_start', ['string', 'number', 'number', 'string'],
                          [languageOf(file), 1920, 1080, dataDir]), 0,
                     `${file}: the game did not start: ${take(game, game._tw_take_errors())}`);
  const script = fs.readFileSync(path.join(folder, file), 'utf8');
  const played = call('tw_script', ['string'], [script]);
  assert.notStrictEqual(played, -1, `${file}: ${take(game, game._tw_take_errors())}`);
  assert.notStrictEqual(game._tw_stop(), -1, `${file}: ${take(game, game._tw_take_errors())}`);
  return normalised(take(game, game._tw_take_trace()), dataDir);
}

function firstDifference(expected, actual) {
  const length = Math.max(expected.length, actual.length);
  for (let i = 0; i < length; ++i) {
    if (expected[i] !== actual[i]) {
      return `line ${i + 1}:\n  native: ${expected[i]}\n  web:    ${actual[i]}`;
    }
  }
  return null;
}

async function main() {
  const game = await Tarrowden();
  const files = fs.readdirSync(folder).filter((name) => name.endsWith('.script') &&
                                                          !name.includes('-second.')).sort();
  assert.ok(files.length > 0, 'no walkthroughs');
  let failed = 0;
  for (const file of files) {
    const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tarrowden-web-'));
    const webDir = `/data-${path.basename(file, '.script')}`;
    game.FS.mkdir(webDir);
    try {
      for (const run of runsOf(file)) {
        const expected = nativeTrace(run, nativeDir);
        const actual = webTrace(game, run, webDir);
        const difference = firstDifference(expected, actual);
        if (difference) {
          ++failed;
          console.log(`FAIL ${run}: the web trace differs at ${difference}`);
          break;
        }
        console.log(`ok ${run}: ${actual.length} trace lines alike`);
      }
    } finally {
      fs.rmSync(nativeDir, {recursive: true, force: true});
    }
  }
  if (failed > 0) {
    console.log(`${failed} of ${files.length} walkthroughs differ`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(String(error && error.stack || error).slice(0, 2000));
  process.exit(1);
});
