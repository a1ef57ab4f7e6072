// The module's interface beyond the trace, in node: a frame's draw list, the sounds it tells,
// and a save put in place of the game's (refused when the game cannot read it, else written
// whole and resumed from).
// Usage: node host/web/test/node-interface.js BUILD/tarrowden-node.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const Tarrowden = require(path.resolve(process.argv[2]));
const fixtures = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'savegame');

async function main() {
  const game = await Tarrowden();
  const take = (pointer) => {
    const text = game.UTF8ToString(pointer);
    game._tw_free(pointer);
    return text;
  };
  const start = (dir) => {
    assert.strictEqual(game.ccall('tw_start', 'number', ['string', 'number', 'number', 'string'],
                                  ['EN', 1920, 1080, dir]), 0, take(game._tw_take_errors()));
  };
  const replace = (bytes) => {
    const buffer = game._malloc(Math.max(1, bytes.length));
    game.HEAPU8.set(bytes, buffer);
    const why = take(game._tw_replace_save(buffer, bytes.length));
    game._free(buffer);
    return why;
  };

  game.FS.mkdir('/data');
  start('/data');
  assert.strictEqual(game._tw_frame(360), 0);

  // The menu as a draw list: its labels as texts, its pictures relative to the served folder.
  const list = JSON.parse(take(game._tw_draw()));
  assert.ok(list.length > 5, 'the menu draws next to nothing');
  const texts = list.filter((command) => command[0] === 'text').map((command) => command[1]);
  assert.ok(texts.some((text) => /new game/i.test(text)), `no "New Game" among ${texts}`);
  for (const command of list.filter((c) => c[0] === 'picture')) {
    assert.ok(!command[1].startsWith('/') && !command[1].includes('..'), command[1]);
  }

  // The menu's music: continuous, with its file from the manifest.
  const sounds = JSON.parse(take(game._tw_take_sounds()));
  const music = sounds.find((event) => event[0] === 'start' && / Music_MainMenu$/.test(event[1]));
  assert.ok(music, `no menu music among ${JSON.stringify(sounds)}`);
  assert.strictEqual(music[3], true, 'the menu music is not continuous');
  assert.ok(music[2] && music[2].startsWith('sound/'), `the music's file: ${music[2]}`);

  // A file the game cannot read is refused and nothing is written.
  const savePath = take(game._tw_save_path());
  assert.ok(savePath.startsWith('/data/'), savePath);
  const garbage = new TextEncoder().encode('not a save file');
  assert.notStrictEqual(replace(garbage), '', 'a garbage save was taken');
  assert.ok(!game.FS.analyzePath(savePath).exists, 'a refused save left a file');

  // A real save goes in whole, and the game resumes from it.
  const save = fs.readFileSync(path.join(fixtures, 'b_mid_game_room3.sg'));
  assert.strictEqual(replace(save), '');
  assert.deepStrictEqual(Buffer.from(game.FS.readFile(savePath)), save);
  assert.deepStrictEqual(game.FS.readdir('/data').filter((name) => name.includes('.tmp')), []);
  start('/data');
  game.ccall('tw_script', 'number', ['string'], ['wait 6\ntap-object Resume_EN\nwait 3\n']);
  const trace = take(game._tw_take_trace());
  assert.match(trace, / scene E1_R\d\n/, 'the resumed game is in no room');
  assert.strictEqual(take(game._tw_take_errors()), '');
  console.log('ok: draw list, sounds, save replaced and resumed from');
}

main().catch((error) => {
  console.error(String((error && error.stack) || error).slice(0, 4000));
  process.exit(1);
});
