'use strict';
// What the singers' page hears (static/share/singers_page_listen.js): the
// pitch of tones and of KANTILO's own sung syllables, where the song's time
// stands on the audio clock, and the verdict on each note.
//
// Environment: KANTILO_CLI, KANTILO_TEST_BANK, KANTILO_PAGE_LISTEN (the module's path),
// KANTILO_PAGE_WORK (a folder the test may fill).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const listen = require(process.env.KANTILO_PAGE_LISTEN);
const WORK = path.join(process.env.KANTILO_PAGE_WORK, 'listen');
fs.rmSync(WORK, { recursive: true, force: true });
fs.mkdirSync(WORK, { recursive: true });

// A tone of `seconds` at `hz` with the given harmonics' amplitudes, and a
// rougher voice's undertone at a half or a third of its pitch.
function tone(hz, harmonics, rate, [under, part] = [0, 1], seconds = 0.2) {
  const out = new Float32Array(Math.round(rate * seconds));
  for (let i = 0; i < out.length; ++i) {
    harmonics.forEach((a, h) => { out[i] += a * Math.sin(2 * Math.PI * hz * (h + 1) * i / rate); });
    out[i] += under * Math.sin(2 * Math.PI * hz / part * i / rate + 0.3);
  }
  return out;
}
function pitchOf(samples, lowest, highest, rate, at = 0) {
  return listen.pitchAt(samples, at, listen.tracker(lowest, highest, rate)).hz;
}

// Phones run at either rate; a voice whose fundamental is weaker than its
// second or third harmonic, or that carries an undertone, is still heard at
// its own pitch, not an octave or a twelfth below.
const TONES = [
  { pitch: 55, harmonics: [1] },
  { pitch: 72, harmonics: [1] },
  { pitch: 62, harmonics: [0.3, 1, 0.8, 0.4] },
  { pitch: 71, harmonics: [0.2, 0.5, 1, 0.3] },
  { pitch: 40, harmonics: [0.5, 1, 0.7, 0.5, 0.3], range: [40, 60] },
  { pitch: 64.3, harmonics: [1, 0.5, 0.3] },
  { pitch: 71, harmonics: [0.4, 1, 0.6, 0.3], under: [0.5, 2] },
  { pitch: 74, harmonics: [0.4, 1, 0.6, 0.3], under: [0.5, 3] },
];
for (const rate of [44100, 48000])
  for (const { pitch, harmonics, under, range = [55, 74] } of TONES)
    test(`a tone at pitch ${pitch} (${harmonics.join(' ')}; ${under}) is heard within 5 cents at ${rate} Hz`, () => {
      const hz = pitchOf(tone(listen.hzOf(pitch), harmonics, rate, under), range[0], range[1], rate);
      assert.ok(Math.abs(listen.centsFrom(hz, pitch)) < 5, `${hz} Hz`);
    });

test('silence and noise have no pitch', () => {
  const rate = 48000;
  assert.equal(pitchOf(new Float32Array(rate / 5), 55, 74, rate), 0);
  let seed = 1;
  const noise = Float32Array.from({ length: rate / 5 }, () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648 - 0.5;
  });
  assert.equal(pitchOf(noise, 55, 74, rate), 0);
});

// KANTILO's own alto sings every syllable of a scale: each note is heard at
// its pitch, "ré" not a semitone sharp, "si" not an octave low.
test('the sung syllables are heard at their pitches', () => {
  const song = {
    title: 'Scale', author: '', key: 'C', tempo: '60', time_signature: '4/4',
    rows: Array.from({ length: 12 }, () => Array(14).fill('')),
  };
  const notes = ['s,', 'l,', 't,', 'd', 'r', 'm', 'f', 's'];
  const pitches = [55, 57, 59, 60, 62, 64, 65, 67];
  song.rows[3] = song.rows[3].map((_, c) => ((c % 7) % 2 ? ':' : notes[Math.floor(c / 7) * 4 + (c % 7) / 2]));
  const json = path.join(WORK, 'scale.json'), solfa = path.join(WORK, 'scale.solfa');
  const wav = path.join(WORK, 'scale.wav');
  fs.mkdirSync(WORK, { recursive: true });
  fs.writeFileSync(json, JSON.stringify(song));
  execFileSync(process.env.KANTILO_CLI, ['save', json, solfa]);
  execFileSync(process.env.KANTILO_CLI, ['render', solfa, wav, '--sing', '--bank', process.env.KANTILO_TEST_BANK]);
  const bytes = fs.readFileSync(wav);
  const data = bytes.indexOf('data') + 8;
  const rate = bytes.readUInt32LE(24);
  const frames = (bytes.length - data) / 4;
  const left = Float32Array.from({ length: frames }, (_, i) => bytes.readInt16LE(data + 4 * i) / 32768);
  const events = execFileSync(process.env.KANTILO_CLI, ['events', solfa], { encoding: 'utf8' })
    .trim().split('\n').slice(1).map((line) => JSON.parse(line)).filter((e) => e.type === 'on');
  assert.deepEqual(events.map((e) => e.pitch), pitches);
  const t = listen.tracker(55, 67, rate);
  for (const e of events) {
    const heard = [];
    // The vowel, from a tenth of a second after the beat for half a second.
    for (let ms = 100; ms < 600; ms += 20)
      heard.push(listen.pitchAt(left, Math.round((e.due_ms + ms) * rate / 1000), t).hz);
    const cents = heard.map((hz) => (hz > 0 ? listen.centsFrom(hz, e.pitch) : Infinity)).sort((a, b) => a - b);
    assert.ok(Math.abs(cents[cents.length >> 1]) < 10, `pitch ${e.pitch}: ${cents.join(' ')}`);
  }
});

// The page plays the song's time 0 so that it is heard `startMs` after the
// microphone opens, and reads what it hears back on the song's time.
test('the song\'s time is placed on the audio clock by the latencies and the correction', () => {
  const CASES = [
    { latency: [0, 0], correction: 0, play: 3.5, heard: 3.5 },
    { latency: [0.04, 0.01], correction: 0, play: 3.46, heard: 3.51 },
    { latency: [0.04, 0.01], correction: -30, play: 3.46, heard: 3.48 },
  ];
  for (const { latency: [outputLatency, inputLatency], correction, play, heard } of CASES) {
    const a = listen.alignment({ openAt: 1.5, startMs: 2000, outputLatency, inputLatency, correctionMs: correction });
    assert.ok(Math.abs(a.playAt - play) < 1e-9, `${a.playAt}`);
    assert.ok(Math.abs(a.songMs(heard)) < 1e-6 && Math.abs(a.songMs(heard + 0.25) - 250) < 1e-6);
  }
});

// Frames every 10 ms of a sung line: each note from `from` to `to` (ms
// against its written start and end) at `cents` from its pitch, `level`
// loud; `lead` ms before it a softer voiced consonant at its pitch.
function sung(notes, shapes) {
  const frames = [];
  for (let ms = -400; ms < notes[notes.length - 1].offMs + 400; ms += 10) {
    let frame = { ms, hz: 0, level: 0.001 };
    notes.forEach((n, i) => {
      const { cents = 0, from = 0, to = 0, lead = 0, silent = false } = shapes[i] || {};
      if (silent) return;
      const hz = listen.hzOf(n.pitch + cents / 100);
      if (ms >= n.onMs + from && ms < n.offMs + to) frame = { ms, hz, level: 0.3 };
      else if (ms >= n.onMs + from - lead && ms < n.onMs + from) frame = { ms, hz, level: 0.05 };
    });
    frames.push(frame);
  }
  return frames;
}
const LINE = [
  { pitch: 64, onMs: 0, offMs: 500, syllable: 'mi' },
  { pitch: 65, onMs: 500, offMs: 1000, syllable: 'fa' },
  { pitch: 67, onMs: 1000, offMs: 1500, syllable: 'sol' },
  { pitch: 67, onMs: 1500, offMs: 2000, syllable: 'la' },
];
const VERDICTS = [
  { name: 'sung as written', shape: {}, verdict: 'in_tune' },
  { name: '60 cents sharp', shape: { cents: 60 }, verdict: 'sharp', cents: 60 },
  { name: '40 cents flat', shape: { cents: -40 }, verdict: 'flat', cents: -40 },
  { name: '25 cents sharp', shape: { cents: 25 }, verdict: 'in_tune', cents: 25 },
  { name: '25 cents sharp, judged within 15', shape: { cents: 25 }, tolerance: 15, verdict: 'sharp' },
  { name: '45 cents flat, judged within 50', shape: { cents: -45 }, tolerance: 50, verdict: 'in_tune' },
  { name: '150 ms late', shape: { from: 150, to: 150 }, verdict: 'late', ms: 150 },
  { name: '60 ms late', shape: { from: 60, to: 60 }, verdict: 'in_tune', ms: 60 },
  { name: '200 ms early', shape: { from: -200, to: -200 }, verdict: 'early', ms: -200 },
  { name: 'silent', shape: { silent: true }, verdict: 'missing' },
];
for (const { name, shape, tolerance, verdict, cents, ms } of VERDICTS)
  for (const at of [1, 2])
    test(`a note ${name} is judged ${verdict} (note ${at + 1} of the line)`, () => {
      const shapes = LINE.map((_, i) => (i === at ? shape : {}));
      const got = listen.judge(LINE, sung(LINE, shapes), tolerance);
      got.forEach((v, i) => {
        if (i !== at) {
          assert.equal(v.verdict, 'in_tune', `note ${i + 1}`);
          return;
        }
        assert.equal(v.verdict, verdict);
        if (cents !== undefined) assert.ok(Math.abs(v.cents - cents) <= 2, `${v.cents} cents`);
        if (ms !== undefined) assert.ok(Math.abs(v.ms - ms) <= 10, `${v.ms} ms`);
      });
      assert.equal(listen.rightCount(got), got.filter((v) => v.verdict === 'in_tune').length);
    });

// A voiced consonant sounds at the note's pitch before the beat: a "mi" so
// begun is not early, a vowel that early is.
test('a voiced consonant before the beat is not an early start', () => {
  const line = [{ pitch: 60, onMs: 0, offMs: 400, syllable: 'do' }, ...LINE.map((n) => ({ ...n, onMs: n.onMs + 600, offMs: n.offMs + 600 }))];
  const consonant = listen.judge(line, sung(line, [{}, { lead: 140 }]));
  assert.equal(consonant[1].verdict, 'in_tune');
  const loud = listen.judge(line, sung(line, [{}, { from: -140 }]));
  assert.equal(loud[1].verdict, 'in_tune', 'a voiced opening may start 150 ms before the beat');
  const fa = listen.judge(line, sung(line, [{}, {}, { from: -140 }]));
  assert.equal(fa[2].verdict, 'early');
});
