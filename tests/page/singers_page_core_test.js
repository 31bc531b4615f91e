'use strict';
// The singers' page's reading of the song (static/share/singers_page_core.js)
// against the program's: each song of the table is written by kantilo-cli,
// its page too, and the schedule the page's module makes from the page's own
// JSON is held against the due times `kantilo-cli events` prints. Practice
// settings the command line does not take are held against a twin song that
// plays the same: the loop's measures written out twice, the count-in as a
// measure of notes before the song, half the tempo as a song at half tempo.
//
// Environment: KANTILO_CLI, KANTILO_TEST_BANK, KANTILO_PAGE_CORE (the
// module's path), KANTILO_PAGE_WORK (a folder the test may fill).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const core = require(process.env.KANTILO_PAGE_CORE);
const CLI = process.env.KANTILO_CLI;
const BANK = process.env.KANTILO_TEST_BANK;
const WORK = process.env.KANTILO_PAGE_WORK;
fs.rmSync(WORK, { recursive: true, force: true });
fs.mkdirSync(WORK, { recursive: true });

// A song as `kantilo-cli save` takes it. Each voice is its beat cells, a
// space between cells, "|" between measures and "_" for an empty cell;
// `marks` puts a mark at the start of a measure (counted from 0).
function songFile({ tempo = 120, signature = '4/4', key = 'C', voices, marks = {} }) {
  const beats = Number(signature.split('/')[0]);
  const width = 2 * beats - 1;
  const cells = voices.map((voice) => voice.split(/[\s|]+/).filter(Boolean)
    .map((c) => (c === '_' ? '' : c)));
  const measures = cells[0].length / beats;
  for (const voice of cells) assert.equal(voice.length, measures * beats, 'whole measures');
  const rows = [];
  for (let row = 0; row < 12; ++row) {
    const out = [];
    for (let column = 0, beat = 0; column < measures * width; ++column) {
      const separator = (column % width) % 2 === 1;
      let text = '';
      if (row === 0 && column % width === 0) text = marks[column / width] || '';
      else if (row >= 2 && row <= 5) text = separator ? ':' : (cells[row - 2][beat] || '');
      if (!separator) ++beat;
      out.push(text);
    }
    rows.push(out);
  }
  return { title: 'Test', author: '', key, tempo: String(tempo), time_signature: signature, rows };
}

const cli = (...args) => execFileSync(CLI, args, { encoding: 'utf8' });
const written = new Map();
// The song saved, its page written and its events listed, once per song.
function write(name, song) {
  if (written.has(name)) return written.get(name);
  const json = path.join(WORK, name + '.json');
  const solfa = path.join(WORK, name + '.solfa');
  const html = path.join(WORK, name + '.html');
  fs.writeFileSync(json, JSON.stringify(song));
  cli('save', json, solfa);
  cli('share', solfa, html, '--bank', BANK);
  const page = fs.readFileSync(html, 'utf8');
  // What the first screen shows, then what playing needs, as the page joins them.
  const element = (id) => {
    const from = page.indexOf('>', page.indexOf(`<script type="application/json" id="${id}"`)) + 1;
    return JSON.parse(page.slice(from, page.indexOf('</script>', from)));
  };
  const data = Object.assign(element('song'), element('sound'));
  const files = { solfa, data, reading: core.reading(data) };
  written.set(name, files);
  return files;
}

// What `kantilo-cli events` says Play sends from `measure` (counted from 1),
// in playing order: due time, kind, channel and pitch.
function programSchedule(files, measure = 1) {
  const [header, ...events] = cli('events', files.solfa, '--from-measure', String(measure))
    .trim().split('\n').map((line) => JSON.parse(line));
  return {
    header,
    events: events.slice(header.start_event)
      .map((e) => ({ due: e.due_ms, type: e.type, channel: e.channel, pitch: e.pitch })),
  };
}

// What the page plays from `measure` (counted from 0), its first `count`
// events (a loop has no end).
function pageSchedule(files, measure, { percent = 100, countIn = false, loop = null }, count) {
  const arrangement = files.reading.arrange(measure, percent, countIn, loop);
  const out = [];
  for (const { due, group } of core.performance(arrangement)) {
    for (const e of group.events)
      out.push({ due, type: e.on ? 'on' : 'off', channel: e.channel, pitch: e.pitch });
    if (count !== undefined && out.length >= count) return out.slice(0, count);
  }
  return out;
}

// Events at one moment in a fixed order, releases first, since the order of
// simultaneous events of different notes changes nothing heard.
const byMoment = (events) => events.slice().sort((a, b) =>
  a.due - b.due || (a.type === 'off' ? 0 : 1) - (b.type === 'off' ? 0 : 1) ||
  a.channel - b.channel || a.pitch - b.pitch);

const SATB = {
  voices: ['d r m f | s - - _', 'm.r d r m | m - - _', 's, l, t, d | d - - _', 'd, f, s, d, | d, - - _'],
};
const TRIPLETS = {
  tempo: 70,
  voices: ['d.r.m f s.l.t d\' | d\'.t.l s f.m.r d', 'm - s.f.m r | m.f.s - l,.t,.d _',
    's, s, s, s, | s, s, s, s,', 'd, _ d, _ | d,.r,.m, f, s, d,'],
};
const QUARTERS = {
  tempo: 80,
  voices: ['d.r,m d,r.m,f d.,r m | d,r.m,f s.,l t d\'', 'd d d d | d d d d',
    's,.l, d.,r d.r,m d | d d d d', 'd, d, d, d, | d, d, d, d,'],
};
const EIGHTS = {
  tempo: 90, signature: '6/8',
  voices: ['d r m f.s l t | d\' - - t.l s f', 'd d d d d d | d d d d d d',
    'd d d d d d | d d d d d d', 'd, _ _ d, _ _ | d, _ _ d, _ _'],
};
// Opening with rests: Play waits for the first note wherever it starts.
const PICKUP = {
  tempo: 70,
  voices: ['_ .d r m | f - s _', '_ .d d d | d - d _', '_ .s, s, s, | s, - s, _', '_ .d, d, d, | d, - d, _'],
};
const KEY_MARK = {
  marks: { 1: 'Do dia G' },
  voices: ['d r m f | d r m f | s - - _', 'd d d d | d d d d | d - - _',
    'd d d d | d d d d | d - - _', 'd, d, d, d, | d, d, d, d, | d, - - _'],
};

// Plain Play, from the first measure or a later one: the page's schedule is
// the program's, event for event.
const PLAYS = [
  { name: 'satb', song: SATB, measure: 1 },
  { name: 'satb', song: SATB, measure: 2 },
  { name: 'triplets', song: TRIPLETS, measure: 1 },
  { name: 'triplets', song: TRIPLETS, measure: 2 },
  { name: 'quarters', song: QUARTERS, measure: 1 },
  { name: 'eights', song: EIGHTS, measure: 2 },
  { name: 'pickup', song: PICKUP, measure: 1 },
  { name: 'pickup', song: PICKUP, measure: 2 },
  { name: 'key_mark', song: KEY_MARK, measure: 2 },
];
for (const { name, song, measure } of PLAYS)
  test(`Play of ${name} from measure ${measure} is due when the program plays it`, () => {
    const files = write(name, songFile(song));
    const program = programSchedule(files, measure);
    assert.ok(program.events.length > 0);
    assert.deepEqual(pageSchedule(files, measure - 1, {}), program.events);
  });

// Half the practice tempo plays as the song written at half its tempo.
for (const { name, song } of [{ name: 'triplets', song: TRIPLETS }, { name: 'quarters', song: QUARTERS }])
  test(`${name} at 50 % is due as the song at half its tempo`, () => {
    const files = write(name, songFile(song));
    const slow = write(name + '_slow', songFile({ ...song, tempo: song.tempo / 2 }));
    assert.deepEqual(pageSchedule(files, 0, { percent: 50 }), programSchedule(slow).events);
  });

// The loop of measures 2 and 3 plays as those measures written out twice;
// the note begun before the loop and held into it is left out.
test('a loop plays its measures again and again, as written out', () => {
  const voices = ['d r m f | - s l t | d\'.t.l s f m | r - - _', 'd d d d | d d d d | d d d d | d _ _ _',
    'm.r d r m | f - s.f.m r | d d d d | d _ _ _', 'd, _ d, _ | d, _ d, d, | d, d, d, d, | d, _ _ _'];
  const files = write('loop', songFile({ tempo: 100, voices }));
  const turn = (voice) => voice.split('|').slice(1, 3).join('|').replace(/^\s*-/, ' _');
  const twice = voices.map((voice) => turn(voice) + '|' + turn(voice));
  const written = programSchedule(write('loop_written', songFile({ tempo: 100, voices: twice })));
  const page = pageSchedule(files, 1, { loop: { first: 1, last: 2 } }, written.events.length);
  assert.deepEqual(byMoment(page), byMoment(written.events));
});

// The count-in plays a measure of clicks before the music, as the song with
// a measure of notes before it, one on each beat, the first accented.
test('the count-in clicks each beat of a measure before the music', () => {
  const files = write('satb', songFile(SATB));
  const before = (notes) => (voice, v) => (v === 0 ? notes : '_ _ _ _') + ' | ' + voice;
  const counted = write('satb_counted', songFile({ ...SATB, voices: SATB.voices.map(before('d. d. d. d.')) }));
  const program = programSchedule(counted).events;
  const page = pageSchedule(files, 0, { countIn: true });
  const click = files.data.mix.click;
  const clicks = page.filter((e) => e.channel === click.channel);
  assert.deepEqual(clicks.filter((e) => e.type === 'on').map((e) => e.due),
    program.filter((e) => e.type === 'on' && e.channel === 1 && e.due < 2000).map((e) => e.due));
  assert.deepEqual(clicks.filter((e) => e.type === 'on').map((e) => e.pitch),
    [click.accent_pitch, click.pitch, click.pitch, click.pitch]);
  const beats = program.filter((e) => e.due < 2000).length;
  assert.deepEqual(page.filter((e) => e.channel !== click.channel), program.slice(beats));
});

// Sung, each note starts early by its consonant, but by no more than half
// the distance from its voice's previous note: a quick run keeps its order
// and its vowels on their beats.
test('the sung lead keeps each voice\'s notes in order', () => {
  const files = write('triplets', songFile(TRIPLETS));
  const { reading } = files;
  assert.ok(reading.sungNotes.size > 0, 'the page holds the sung syllables');
  const arrangement = reading.arrange(0, 100, false, null);
  const voices = {};
  let quick = 0;
  for (const { due, group } of core.performance(arrangement))
    for (const e of group.events) {
      if (!e.on || !e.sung) continue;
      const voice = voices[e.channel] || (voices[e.channel] = { lastOn: null, lastStart: -Infinity });
      const when = due / 1000;
      const previous = voice.lastOn;
      const start = core.sungStart(voice, e.sung.lead, when, 0);
      assert.ok(start <= when && start >= when - e.sung.lead, 'early by at most its consonant');
      assert.ok(start > voice.lastStart, 'after the voice\'s previous note');
      if (previous !== null && when - previous < 2 * e.sung.lead) {
        ++quick;
        assert.ok(start >= (previous + when) / 2 - 1e-9, 'half way at the earliest');
      }
      voice.lastStart = start;
    }
  assert.ok(quick > 0, 'the triplets are quicker than their consonants');
});

// The page opens having read only the events its opening needs: what they
// ask for is what the song read whole asks for.
test('the opening asks for the recordings of the song read whole', () => {
  for (const [name, song, measure] of [['satb', SATB, 0], ['pickup', PICKUP, 0], ['key_mark', KEY_MARK, 1]]) {
    const { data } = write(name, songFile(song));
    const list = data.samples.recordings;
    const opening = Array.from(core.reading(data).recordingsOf(list, measure, 2, {})).sort();
    const whole = core.reading(data);
    whole.events();
    assert.ok(opening.length > 0, name);
    assert.deepEqual(opening, Array.from(whole.recordingsOf(list, measure, 2, {})).sort(), name);
  }
});

// The voices stand where the page's JSON seats them, as the program's mix.
test('the mix follows the page\'s pans', () => {
  const { data } = write('satb', songFile(SATB));
  assert.equal(data.mix.pans.length, 4);
  const seated = core.reading({ ...data, mix: { ...data.mix, pans: [0, 127, 64, 32] } });
  const muted = [false, false, false, false];
  assert.deepEqual([1, 2, 3, 4].map((c) => seated.channelSetting(c, -1, muted).pan),
    [-1, 63 / 64, 0, -0.5]);
  // A focused voice stands in the centre, the others where they are.
  assert.deepEqual([1, 2, 3, 4].map((c) => seated.channelSetting(c, 1, muted).pan),
    [-1, 0, 0, -0.5]);
});
