// The page in headless Chromium (the machine's, driven by playwright-core): it loads; touch
// taps go through the menu into the intro and room 1, and a mouse drag swings her there; the
// trace the page reports equals the native headless host's for the same input as a script; a
// reload resumes the game from the save the page kept in IndexedDB; the menu in English and
// in Persian and room 1 show what the window's pictures show. Frames advance only when the test
// steps them (?manual), each pointer change on a frame of its own, so the run is deterministic.
// Usage: node host/web/test/page-test.js PAGE_FOLDER NATIVE/tarrowden
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {chromium} = require('playwright-core');
const {serve} = require('../serve.js');

const [pageFolder, nativeHost] = process.argv.slice(2);
if (!pageFolder || !nativeHost) {
  console.error('usage: page-test.js PAGE_FOLDER NATIVE/tarrowden');
  process.exit(2);
}
const WIDTH = 1920;
const HEIGHT = 1080;
const WAIT_MS = 20000;

// --- The native host: a script's trace, and where its tap-objects tapped.
let scripts = 0;
function native(script, dataDir, language = 'EN') {
  const file = `${dataDir}-script-${++scripts}.txt`;
  fs.writeFileSync(file, script);
  const run = childProcess.spawnSync(nativeHost, [
    '--lang', language, '--data-dir', dataDir, '--script', file, '--seconds', String(1 / 60),
    '--trace', '--screen', `${WIDTH}x${HEIGHT}`,
  ], {encoding: 'utf8', maxBuffer: 64 * 1024 * 1024});
  fs.rmSync(file);
  assert.strictEqual(run.status, 0, `the native host failed:\n${run.stderr}`);
  return run.stdout.split('\n').filter((line) => line !== '' && !line.startsWith('summary: '));
}

// Where each tap-object of a script tapped natively (screen points, from the lower left), to
// the pixel: the page's pointer lands on whole pixels.
function tapPoints(trace) {
  return trace.map((line) => / input tap-object (.+) (\S+) (\S+)$/.exec(line))
      .filter((match) => match)
      .map((match) => [Math.round(Number(match[2])), Math.round(Number(match[3]))]);
}

// The trace lines a run gives up to its script's end (the page's run goes on after it).
function played(trace, dataDir) {
  const end = trace.findIndex((line) => / script end$/.test(line));
  return trace.slice(0, end < 0 ? trace.length : end).map((line) => line.split(dataDir).join('DATA'));
}

// --- The input, as steps both hosts play: each is a script line and what the page does.
// A tap: a touch, pressed on one frame and released on the next.
const tap = (x, y) => ({script: `press ${x} ${y}\nrelease\n`, page: ['tap', x, y]});
const wait = (seconds) => ({script: `wait ${seconds}\n`, page: ['wait', seconds]});
// A drag with the mouse through the points, a frame at each.
const drag = (points) => ({
  script: `press ${points[0].join(' ')}\n` +
      points.slice(1).map((p) => `drag ${p.join(' ')}\n`).join('') + 'release\n',
  page: ['drag', points],
});

function script(steps) {
  return steps.map((step) => step.script).join('');
}

async function pointerChange(page, count, action) {
  const before = await page.evaluate(() => window.tarrowden.pointerEvents);
  await action();
  await page.waitForFunction((n) => window.tarrowden.pointerEvents >= n, before + count,
                             {timeout: WAIT_MS});
}

async function play(page, steps) {
  const step = (frames) => page.evaluate((n) => window.tarrowden.step(n), frames);
  for (const {page: [kind, ...args]} of steps) {
    if (kind === 'wait') {
      await step(Math.ceil(args[0] * 60 - 1e-6));
    } else if (kind === 'tap') {
      await pointerChange(page, 2, () => page.touchscreen.tap(args[0], HEIGHT - args[1]));
      await step(2);
    } else {
      const points = args[0];
      await page.mouse.move(points[0][0], HEIGHT - points[0][1]);
      await pointerChange(page, 1, () => page.mouse.down());
      await step(1);
      for (const [x, y] of points.slice(1)) {
        await pointerChange(page, 1, () => page.mouse.move(x, HEIGHT - y));
        await step(1);
      }
      await pointerChange(page, 1, () => page.mouse.up());
      await step(1);
    }
  }
}

async function ready(page) {
  await page.waitForFunction(() => window.tarrowden && window.tarrowden.ready, null,
                             {timeout: WAIT_MS});
  // The fonts are the page's own: texts are measured once they are in.
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
}

async function open(context, base, language) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${base}/?manual&size=${WIDTH}x${HEIGHT}&lang=${language}`);
  await ready(page);
  return page;
}

async function pageTrace(page) {
  const errors = await page.evaluate(() => window.tarrowden.errors);
  assert.deepStrictEqual(errors, [], 'the page told errors');
  return (await page.evaluate(() => window.tarrowden.trace))
      .map((line) => line.split('/data').join('DATA'));
}

function assertSameTrace(expected, actual, what) {
  for (let i = 0; i < Math.max(expected.length, actual.length); ++i) {
    if (expected[i] !== actual[i]) {
      assert.fail(`${what}: the page's trace differs at line ${i + 1}:\n` +
                  `  native: ${expected[i]}\n  page:   ${actual[i]}`);
    }
  }
}

// --- Pixels of the canvas, in boxes as the window's tests give them (screen points from the
// lower left).
async function region(page, [x, y, w, h]) {
  return page.evaluate(([left, top, width, height]) => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(left, top, width, height).data);
  }, [x, HEIGHT - y - h, w, h]);
}

function colours(pixels) {
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += 4) {
    const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return counts;
}

// The region's commonest colour and its share of the pixels.
function dominant(pixels) {
  let best = null;
  let most = 0;
  for (const [key, count] of colours(pixels)) {
    if (count > most) {
      best = key;
      most = count;
    }
  }
  return {colour: best, share: most / (pixels.length / 4)};
}

// Pixels far from the colour (a label's ink on a button).
function inkPixels(pixels, colour) {
  const [r, g, b] = colour.split(',').map(Number);
  let ink = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    const distance = Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) +
                     Math.abs(pixels[i + 2] - b);
    if (distance > 60) ++ink;
  }
  return ink;
}

const inside = ([x, y, w, h], m) => [x + m, y + m, w - 2 * m, h - 2 * m];
const leftHalf = ([x, y, w, h]) => [x, y, Math.floor(w / 2), h];
const rightHalf = ([x, y, w, h]) => [x + Math.floor(w / 2), y, Math.floor(w / 2), h];

// The menu's items in the game's language: each button's face mostly its colour, its label on
// the side the language starts from and nothing on the other; resume hidden without a save.
async function checkMenu(page, language) {
  const item = (row) => [760, 700 - 120 * row, 400, 100];
  const fromTheRight = language === 'FA';
  let fill = null;
  for (const row of [0, 2, 3, 4]) {
    const face = inside(item(row), 4);
    const {colour, share} = dominant(await region(page, face));
    assert.ok(share > 0.5, `${language} menu row ${row}: the button's colour covers ${share}`);
    fill = fill || colour;
    assert.strictEqual(colour, fill, `${language} menu row ${row}: another button colour`);
    const written = await region(page, fromTheRight ? rightHalf(face) : leftHalf(face));
    const blank = await region(page, fromTheRight ? leftHalf(face) : rightHalf(face));
    assert.ok(inkPixels(written, fill) > 100, `${language} menu row ${row}: no label`);
    assert.strictEqual(inkPixels(blank, fill), 0, `${language} menu row ${row}: ink past the label`);
  }
  const resume = dominant(await region(page, inside(item(1), 4)));
  assert.notStrictEqual(resume.colour, fill, `${language} menu: resume shows without a save`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarrowden-page-'));
  const server = await serve(pageFolder, {host: '127.0.0.1', port: 0});
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: process.env.TARROWDEN_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  try {
    const context = await browser.newContext({
      viewport: {width: WIDTH, height: HEIGHT}, deviceScaleFactor: 1, hasTouch: true,
    });

    // Where the walkthroughs tap, as the native host finds it.
    const [newGame] = tapPoints(native('wait 6\ntap-object NewGame_EN\n', path.join(work, 'a')));
    const rope = tapPoints(native('wait 6\ntap-object NewGame_EN\nwait 67\n' +
                                      'swipe 700 1040 1100 1040 1.2\nwait 1\n' +
                                      'tap-object RopeCollider\n',
                                  path.join(work, 'b')))
                     .at(-1);
    const swing = [];
    for (let k = 0; k <= 72; ++k) swing.push([700 + Math.round((400 * k) / 72), 1040]);
    const toRoomOne = [wait(6), tap(...newGame), wait(3), wait(64), drag(swing), wait(1),
                       tap(...rope), wait(3)];

    // The menu in Persian (a page of its own data: no save there either).
    const persian = await open(context, base, 'FA');
    await play(persian, [wait(6)]);
    await checkMenu(persian, 'FA');
    await persian.close();

    // The menu in English, then on into room 1 as the native host's script goes.
    const first = path.join(work, 'first');
    const expected = played(native(script(toRoomOne), first), first);
    const page = await open(context, base, 'EN');
    await play(page, [wait(6)]);
    await checkMenu(page, 'EN');
    await play(page, toRoomOne.slice(1));
    assertSameTrace(expected, await pageTrace(page), 'to room 1');
    assert.ok(expected.some((line) => / save /.test(line)),
              `room 1 wrote no save:\n${expected.slice(-8).join('\n')}`);
    // Room 1 is drawn: its picture fills the view.
    const room = await region(page, [0, 300, 1920, 500]);
    assert.ok(inkPixels(room, '0,0,0') > 20000, 'room 1 is not drawn');
    assert.ok(colours(room).size > 8, 'room 1 shows hardly any picture');
    await page.evaluate(() => window.tarrowden.sync());

    // A reload resumes from the kept save, as the native host's second run does.
    const [resume] = tapPoints(native('wait 6\ntap-object Resume_EN\n',
                                      fs.cpSync(first, path.join(work, 'c'), {recursive: true}) ||
                                          path.join(work, 'c')));
    const resumed = [wait(6), tap(...resume), wait(3)];
    const expectedAgain = played(native(script(resumed), first), first);
    assert.ok(expectedAgain.some((line) => / scene E1_R1$/.test(line)), 'no resume natively');
    await page.reload();
    await ready(page);
    await play(page, resumed);
    assertSameTrace(expectedAgain, await pageTrace(page), 'after the reload');
    console.log(`ok: to room 1 (${expected.length} trace lines alike), resumed after a reload ` +
                `(${expectedAgain.length})`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(String((error && error.stack) || error).slice(0, 4000));
  process.exit(1);
});
