// The page's side of the game: runs the WebAssembly module's frames at 60 per second of real
// time, feeds it the pointer (touch, pen and mouse alike, through Pointer Events), draws the
// draw list of each frame on the canvas, plays the sounds it starts and keeps the data folder
// (saves and preferences) in IndexedDB.
//
// Query: ?lang=EN|FA (the first start's language), ?size=WxH (a fixed screen, else the
// window's), ?manual (frames only when window.tarrowden.step asks: for tests).
'use strict';

(() => {
  const FRAME_SECONDS = 1 / 60;
  // Further behind than this, pacing starts afresh instead of rushing frames to catch up.
  const MAX_LAG_SECONDS = 0.25;
  const DATA_DIR = '/data';
  const SYNC_PERIOD_MS = 2000;
  const FONT = '"Noto Sans", "Noto Sans Arabic", "Noto Sans Math", "Noto Sans Symbols 2", sans-serif';
  // A text holding Arabic letters (the Persian lines, shaped into presentation forms) reads right
  // to left.
  const ARABIC = /[\u0600-\u06FF\uFB50-\uFDFF\uFE70-\uFEFF]/;
  // Left-to-right override ... pop: the lines arrive in visual order and must not be reordered.
  const LRO = '\u202D';
  const PDF = '\u202C';

  const query = new URLSearchParams(location.search);
  const manual = query.has('manual');
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d');
  const message = document.getElementById('message');

  const page = {
    ready: false,
    framesDrawn: 0,
    firstFrameMs: null,
    trace: [],
    errors: [],
    syncs: 0,
    // Pointer events the canvas took: a test waits on it instead of on the clock.
    pointerEvents: 0,
  };
  window.tarrowden = page;

  let game = null;

  function show(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  function take(pointer) {
    const text = game.UTF8ToString(pointer);
    game._tw_free(pointer);
    return text;
  }

  function collect() {
    const trace = take(game._tw_take_trace());
    if (trace) {
      for (const line of trace.split('\n')) {
        if (!line) continue;
        page.trace.push(line);
        if (/ save \S/.test(line)) syncSoon();
      }
    }
    const errors = take(game._tw_take_errors());
    if (errors) {
      page.errors.push(...errors.split('\n').filter((line) => line));
      console.error(errors);
    }
  }

  // --- Storage: the data folder lives in memory and is copied to IndexedDB. The game writes a
  // file whole and renames it into place; a copy runs only between frames, and IndexedDB stores
  // all its changes in one transaction, so it holds the old file or the new, never a part.
  let syncing = false;
  let syncAgain = false;

  function sync() {
    return new Promise((resolve) => {
      if (syncing) {
        syncAgain = true;
        resolve();
        return;
      }
      syncing = true;
      game.FS.syncfs(false, (error) => {
        syncing = false;
        if (error) {
          page.errors.push(`the save could not be kept in the browser: ${error}`);
          show('Your progress could not be kept in this browser.');
        } else {
          ++page.syncs;
        }
        if (syncAgain) {
          syncAgain = false;
          sync();
        }
        resolve();
      });
    });
  }

  let syncTimer = null;
  function syncSoon() {
    if (syncTimer === null) {
      syncTimer = setTimeout(() => {
        syncTimer = null;
        sync();
      }, 0);
    }
  }

  function loadData() {
    game.ccall('tw_mount_data', null, ['string'], [DATA_DIR]);
    return new Promise((resolve, reject) => {
      game.FS.syncfs(true, (error) => (error ? reject(error) : resolve()));
    });
  }

  // --- Screen.
  function screenSize() {
    const fixed = /^(\d+)x(\d+)$/.exec(query.get('size') || '');
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(innerWidth * ratio)), Math.max(1, Math.round(innerHeight * ratio))];
  }

  function fitCanvas() {
    const [width, height] = screenSize();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      if (game && page.ready) game._tw_resize(width, height);
    }
  }

  // --- Pointer: every pointer's events go to the game, which takes the first one down.
  function pixelOf(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.round((event.clientX - box.left) * canvas.width / box.width),
            Math.round((event.clientY - box.top) * canvas.height / box.height)];
  }

  function onPointer(phase) {
    return (event) => {
      if (!page.ready) return;
      if (phase === 0) {
        canvas.setPointerCapture(event.pointerId);
        unlockAudio();
      }
      event.preventDefault();
      const [x, y] = pixelOf(event);
      game._tw_pointer(event.pointerId, phase, x, y);
      ++page.pointerEvents;
    };
  }

  canvas.addEventListener('pointerdown', onPointer(0));
  canvas.addEventListener('pointermove', onPointer(1));
  canvas.addEventListener('pointerup', onPointer(2));
  canvas.addEventListener('pointercancel', onPointer(2));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- Drawing the draw list.
  const pictures = new Map();
  const tinted = new Map();

  function rgba(r, g, b, a) {
    return `rgba(${r},${g},${b},${a / 255})`;
  }

  function pictureOf(file) {
    let image = pictures.get(file);
    if (!image) {
      image = new Image();
      image.decoding = 'async';
      image.src = `assets/${file}`;
      pictures.set(file, image);
    }
    return image.complete && image.naturalWidth > 0 ? image : null;
  }

  // The picture at the box's size, every colour times the tint (the brightness, a tint the game
  // gave): drawn once per size and tint.
  function tintedPicture(file, image, w, h, r, g, b) {
    const key = `${file}|${w}|${h}|${r},${g},${b}`;
    let copy = tinted.get(key);
    if (!copy) {
      copy = document.createElement('canvas');
      copy.width = Math.max(1, w);
      copy.height = Math.max(1, h);
      const c = copy.getContext('2d');
      c.drawImage(image, 0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = `rgb(${r},${g},${b})`;
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(image, 0, 0, copy.width, copy.height);
      if (tinted.size > 256) tinted.clear();
      tinted.set(key, copy);
    }
    return copy;
  }

  function drawPicture([, file, x, y, w, h, r, g, b, a, mirrored]) {
    const image = pictureOf(file);
    if (!image) return;
    const source = r === 255 && g === 255 && b === 255 ? image : tintedPicture(file, image, w, h, r, g, b);
    ctx.save();
    ctx.globalAlpha = a / 255;
    if (mirrored) {
      ctx.translate(x + w, y);
      ctx.scale(-1, 1);
      ctx.drawImage(source, 0, 0, w, h);
    } else {
      ctx.drawImage(source, x, y, w, h);
    }
    ctx.restore();
  }

  function joined(words, from, to) {
    return words.slice(from, to).join(' ');
  }

  // Words go to a line while it fits; right to left (visual order) the reading starts at the
  // end, so each line takes words from the back, as the window's text painter does.
  function wrap(paragraph, width, rightToLeft) {
    const words = paragraph.split(' ');
    const lines = [];
    let first = 0;
    let last = words.length;
    while (first < last) {
      let taken = 1;
      while (taken < last - first) {
        const wider = rightToLeft ? joined(words, last - taken - 1, last)
                                  : joined(words, first, first + taken + 1);
        if (ctx.measureText(wider).width > width) break;
        ++taken;
      }
      if (rightToLeft) {
        lines.push(joined(words, last - taken, last));
        last -= taken;
      } else {
        lines.push(joined(words, first, first + taken));
        first += taken;
      }
    }
    return lines;
  }

  function drawText([, text, x, y, w, h, size, r, g, b, a, centred]) {
    ctx.save();
    ctx.font = `${size}px ${FONT}`;
    ctx.direction = 'ltr';
    ctx.textBaseline = 'top';
    ctx.fillStyle = rgba(r, g, b, a);
    const rightToLeft = ARABIC.test(text);
    const lines = [];
    for (const paragraph of text.split('\n')) lines.push(...wrap(paragraph, w, rightToLeft));
    const lineHeight = Math.round(size * 1.362);
    let top = y + Math.trunc((h - lineHeight * lines.length) / 2);
    for (const line of lines) {
      const width = ctx.measureText(line).width;
      const left = rightToLeft ? x + w - width : centred ? x + (w - width) / 2 : x;
      ctx.fillText(rightToLeft ? LRO + line + PDF : line, left, top);
      top += lineHeight;
    }
    ctx.restore();
  }

  function drawTexture([, x, y, w, h, width, height, pixels]) {
    const copy = document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    copy.getContext('2d').putImageData(new ImageData(Uint8ClampedArray.from(pixels), width, height), 0, 0);
    ctx.drawImage(copy, x, y, w, h);
  }

  let clipped = false;
  function unclip() {
    if (clipped) {
      ctx.restore();
      clipped = false;
    }
  }

  function draw(list) {
    for (const command of list) {
      switch (command[0]) {
        case 'clear':
          ctx.fillStyle = rgba(command[1], command[2], command[3], 255);
          ctx.fillRect(0, 0, canvas.width, canvas.height);
          break;
        case 'fill':
          ctx.fillStyle = rgba(command[5], command[6], command[7], command[8]);
          ctx.fillRect(command[1], command[2], command[3], command[4]);
          break;
        case 'outline':
          ctx.strokeStyle = rgba(command[5], command[6], command[7], command[8]);
          ctx.lineWidth = 1;
          ctx.strokeRect(command[1] + 0.5, command[2] + 0.5, command[3] - 1, command[4] - 1);
          break;
        case 'picture':
          drawPicture(command);
          break;
        case 'text':
          drawText(command);
          break;
        case 'clip':
          unclip();
          ctx.save();
          ctx.beginPath();
          ctx.rect(command[1], command[2], command[3], command[4]);
          ctx.clip();
          clipped = true;
          break;
        case 'unclip':
          unclip();
          break;
        case 'texture':
          drawTexture(command);
          break;
        default:
          break;
      }
    }
    unclip();
  }

  // --- Sound: each sound the game starts plays its file; music and looping sounds play until
  // stopped, effects to their end.
  let audio = null;
  const buffers = new Map();
  const voices = new Map();

  function unlockAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  function bufferOf(file) {
    if (!buffers.has(file)) {
      buffers.set(file, fetch(`assets/${file}`)
                            .then((response) => response.arrayBuffer())
                            .then((bytes) => audio.decodeAudioData(bytes))
                            .catch(() => null));
    }
    return buffers.get(file);
  }

  function play([, voice, file, loop, gain]) {
    if (!audio || !file) return;
    bufferOf(file).then((buffer) => {
      if (!buffer || audio.state !== 'running') return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = Boolean(loop);
      const volume = audio.createGain();
      volume.gain.value = gain;
      source.connect(volume).connect(audio.destination);
      source.start();
      if (loop) voices.set(voice, source);
    });
  }

  function stop([, voice]) {
    const source = voices.get(voice);
    if (source) {
      source.stop();
      voices.delete(voice);
    }
  }

  function sound() {
    const events = JSON.parse(take(game._tw_take_sounds()));
    for (const event of events) {
      if (event[0] === 'start') play(event);
      else stop(event);
    }
  }

  // --- Frames.
  function frames(count) {
    if (count > 0) game._tw_frame(count);
    draw(JSON.parse(take(game._tw_draw())));
    sound();
    collect();
    ++page.framesDrawn;
    if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
  }

  page.step = (count) => frames(count);
  page.sync = () => sync();

  let last = null;
  let lag = 0;
  let looping = false;
  function loop() {
    if (!looping && !manual) {
      looping = true;
      requestAnimationFrame(tick);
    }
  }

  function tick(now) {
    if (document.hidden) {
      last = null;
      looping = false;
      return;
    }
    if (last !== null) {
      lag += (now - last) / 1000;
      if (lag > MAX_LAG_SECONDS) lag = FRAME_SECONDS;
    }
    last = now;
    const due = Math.floor(lag / FRAME_SECONDS);
    lag -= due * FRAME_SECONDS;
    fitCanvas();
    frames(due);
    requestAnimationFrame(tick);
  }

  // Hidden, the game stops (no frames run) and its data is kept; shown again, it goes on.
  document.addEventListener('visibilitychange', () => {
    if (!page.ready) return;
    if (document.hidden) {
      sync();
      if (audio) audio.suspend();
    } else {
      if (audio) audio.resume();
      loop();
    }
  });
  addEventListener('pagehide', () => page.ready && sync());
  addEventListener('resize', () => page.ready && !manual && fitCanvas());
  addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && page.ready) game._tw_escape();
  });

  // --- The save file, downloaded and uploaded as the desktop keeps it.
  function savePath() {
    return take(game._tw_save_path()) || null;
  }

  document.getElementById('download').addEventListener('click', () => {
    const path = savePath();
    if (!path || !game.FS.analyzePath(path).exists) {
      show('No game saved yet.');
      setTimeout(() => show(''), 2000);
      return;
    }
    const bytes = game.FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = path.split('/').pop();
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  document.getElementById('upload-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file || !page.ready) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const buffer = game._malloc(Math.max(1, bytes.length));
    game.HEAPU8.set(bytes, buffer);
    const why = take(game._tw_replace_save(buffer, bytes.length));
    game._free(buffer);
    if (why) {
      show(`Not a save file: ${why}`);
      setTimeout(() => show(''), 4000);
      return;
    }
    // In place whole, as the game's own saves; the game starts again to read it.
    await sync();
    start();
  });

  function start() {
    const [width, height] = screenSize();
    canvas.width = width;
    canvas.height = height;
    const language = query.get('lang') === 'FA' ? 'FA' : 'EN';
    const started = game.ccall('tw_start', 'number', ['string', 'number', 'number', 'string'],
                               [language, width, height, DATA_DIR]);
    collect();
    if (started !== 0) {
      show(`The game could not start: ${page.errors.join(' ')}`);
      return false;
    }
    return true;
  }

  Tarrowden()
      .then(async (module) => {
        game = module;
        await loadData();
        if (!start()) return;
        page.ready = true;
        frames(0);
        loop();
      })
      .catch((error) => {
        page.errors.push(String(error));
        show(`The game could not start: ${error}`);
      });
})();
