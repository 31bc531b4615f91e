// What the singers' page hears while a singer sings her part, with no page,
// no microphone and no sound: the sung pitch, frame by frame; where the song's
// time stands on the audio clock; and, per note of the part, the verdict.
// The page's scripts follow it in the same script element; Node's test runner
// loads it as a module.
const SingersPageListen = (function () {
  'use strict';

  const hzOf = (pitch) => 440 * Math.pow(2, (pitch - 69) / 12);
  const centsFrom = (hz, pitch) => 1200 * Math.log2(hz / hzOf(pitch));
  function median(values) {
    if (!values.length) return NaN;
    const sorted = values.slice().sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  // -------------------------------------------------------------------
  // Pitch, by YIN's cumulative mean normalised difference. A frame spans
  // two periods of the lowest pitch it looks for, a major third under the
  // voice's lowest note, so that a flat singer is still heard; the shortest
  // lag it tries is a fourth over the highest note.
  const FRAME_SECONDS = 0.01;
  const APERIODIC = 0.15; // the first dip under this is the period
  const UNVOICED = 0.35; // no dip under this: nothing sung
  function tracker(lowest, highest, rate) {
    const maxLag = Math.ceil(rate / hzOf(lowest - 4));
    const minLag = Math.max(2, Math.floor(rate / hzOf(highest + 5)));
    const window = 2 * maxLag;
    return { rate, minLag, maxLag, window, span: window + maxLag + 1, hop: Math.round(rate * FRAME_SECONDS) };
  }
  // The local minimum of `d` within a lag of `around`.
  function dipNear(d, around, low, high) {
    let best = -1;
    for (let k = Math.max(low, Math.floor(around) - 1); k <= Math.min(high, Math.ceil(around) + 1); ++k)
      if (best < 0 || d[k] < d[best]) best = k;
    return best;
  }
  // The pitch in Hz of `samples` from `at` (t.span of them), 0 when
  // nothing periodic sounds; the frame's level (root mean square); and its
  // brightness, the level of its changes from sample to sample, which a
  // vowel has and a hummed consonant ("m", "n") hardly.
  function pitchAt(samples, at, t) {
    const W = t.window, top = t.maxLag + 1;
    const d = new Float64Array(top + 1);
    let energy = 0, change = 0;
    for (let j = at; j < at + W; ++j) {
      energy += samples[j] * samples[j];
      if (j > 0) change += (samples[j] - samples[j - 1]) * (samples[j] - samples[j - 1]);
    }
    const level = Math.sqrt(energy / W), bright = Math.sqrt(change / W);
    if (level === 0) return { hz: 0, level, bright };
    d[0] = 1;
    let sum = 0;
    for (let tau = 1; tau <= top; ++tau) {
      let s = 0;
      for (let j = at, end = at + W; j < end; ++j) {
        const v = samples[j] - samples[j + tau];
        s += v * v;
      }
      sum += s;
      d[tau] = sum > 0 ? (s * tau) / sum : 1;
    }
    let tau = -1;
    for (let k = t.minLag; k < top; ++k)
      if (d[k] < APERIODIC) {
        while (k + 1 < top && d[k + 1] < d[k]) ++k;
        tau = k;
        break;
      }
    if (tau < 0) {
      tau = t.minLag;
      for (let k = t.minLag; k < top; ++k) if (d[k] < d[tau]) tau = k;
    }
    // A voice whose fundamental is weaker than its second or third harmonic
    // dips lower at twice or three times its period: a dip nearly as deep at
    // a third or a half of the lag is the true period.
    for (const part of [3, 2]) {
      const k = dipNear(d, tau / part, t.minLag, top - 1);
      if (k >= 0 && k < tau && d[k] < UNVOICED) {
        tau = k;
        break;
      }
    }
    if (d[tau] > UNVOICED) return { hz: 0, level, bright };
    // Between lags: the vertex of the parabola through the dip's three points.
    let exact = tau;
    if (tau > 1 && tau < top) {
      const a = d[tau - 1], b = d[tau], c = d[tau + 1];
      const bend = a - 2 * b + c;
      if (bend > 0) exact += (a - c) / (2 * bend);
    }
    return { hz: t.rate / exact, level, bright };
  }

  // The frames of a stream of samples, analysed as they arrive: `push`
  // hands it the stream so far and returns the new frames ({sample, hz,
  // level}, `sample` the frame's middle from the stream's start).
  function frameReader(t) {
    let next = 0;
    return {
      push(samples, length) {
        const frames = [];
        for (; next + t.span <= length; next += t.hop) {
          const { hz, level, bright } = pitchAt(samples, next, t);
          frames.push({ sample: next + t.span / 2, hz, level, bright });
        }
        return frames;
      },
    };
  }

  // -------------------------------------------------------------------
  // Time. The performance starts `startMs` after the microphone opens
  // (`openAt`, on the audio clock): the song's time 0 is heard then, so it
  // is played the output's latency before; what the singer sings reaches the
  // page the input's latency after she sings it, and the singer's own
  // correction moves what the page hears.
  function alignment({ openAt, startMs, outputLatency, inputLatency, correctionMs }) {
    const heardZero = openAt + startMs / 1000 + inputLatency + correctionMs / 1000;
    return {
      playAt: openAt + startMs / 1000 - outputLatency,
      songMs: (clock) => (clock - heardZero) * 1000,
    };
  }

  // -------------------------------------------------------------------
  // Verdicts.
  const DEFAULT_TOLERANCE = 30;
  const TOLERANCES = [15, 30, 50];
  const ON_TIME_MS = 80;
  // A syllable that opens on a voiced consonant sounds at the note's pitch
  // that long before the beat, and is not early.
  const VOICED_CONSONANT_MS = 150;
  const VOICED_OPENINGS = /^[bdgjlmnrvwyzðʒ]/i;
  // Frames quieter than this, against the loudest of the pass, are silence.
  const SILENCE = 0.05;
  // A note with fewer voiced frames than this is missing.
  const VOICED_SHARE = 0.25;
  const RUN = 3;
  // A note's vowel has begun once the frames are this bright against the
  // note's held vowel: a hummed consonant before it stays under.
  const VOWEL = 0.5;

  // The notes a voice sings in a performance: from the schedule (the page's
  // performance, groups with their due times), each note-on of `channel`
  // with its release, and the measure and beat it starts on. `until`
  // stops an endless loop.
  function partNotes(schedule, channel, beats, until) {
    const notes = [];
    const open = new Map();
    for (const { due, group, turn } of schedule) {
      if (due > until) break;
      for (const e of group.events) {
        if (e.channel !== channel) continue;
        if (e.on) {
          const beat = Number(e.time.n) / Number(e.time.d);
          const note = { pitch: e.pitch, onMs: due, offMs: null, turn: turn || 0, at: beat, length: 0,
            measure: Math.floor(beat / beats), beat: beat - Math.floor(beat / beats) * beats };
          notes.push(note);
          open.set(e.pitch, note);
        } else if (open.has(e.pitch)) {
          const note = open.get(e.pitch);
          note.offMs = due;
          note.length = Number(e.time.n) / Number(e.time.d) - note.at;
          open.delete(e.pitch);
        }
      }
    }
    return notes.filter((n) => n.offMs !== null);
  }

  // The verdict on each note ({pitch, onMs, offMs, syllable, solfa}) from what was
  // heard (frames of {ms, hz, level}, in song time): missing, or its sung
  // pitch against the written one in cents and its start against the beat
  // in milliseconds, in tune within `tolerance` cents and on time within
  // ON_TIME_MS. A note starts where its vowel starts: the first frames, near
  // the beat, loud enough to be the vowel and nearer to the note's sung
  // pitch than to the note before's.
  function judge(notes, frames, tolerance = DEFAULT_TOLERANCE) {
    const loudest = frames.reduce((m, f) => Math.max(m, f.level), 0);
    const voiced = (f) => f.hz > 0 && f.level >= SILENCE * loudest;
    const brightness = (f) => (f.bright === undefined ? f.level : f.bright);
    const within = (from, to) => frames.filter((f) => f.ms >= from && f.ms < to);
    // The sung pitch and level of each note, from its part after its start
    // (a late singer's note has begun by then, an early one's still sounds).
    const held = notes.map((n) => {
      const length = n.offMs - n.onMs;
      const span = within(n.onMs + Math.min(150, 0.3 * length), n.offMs - Math.min(100, 0.2 * length));
      const sung = span.filter(voiced);
      if (!span.length || sung.length < VOICED_SHARE * span.length) return null;
      const hz = median(sung.map((f) => f.hz));
      let cents = centsFrom(hz, n.pitch);
      // An octave away is the same note, as a man sings a woman's part.
      cents -= 1200 * Math.round(cents / 1200);
      return { hz: hz / Math.pow(2, Math.round(centsFrom(hz, n.pitch) / 1200)), cents, bright: median(sung.map(brightness)) };
    });
    return notes.map((n, i) => {
      const mine = held[i];
      if (!mine) return { verdict: 'missing', cents: null, ms: null };
      const before = i > 0 && notes[i - 1].offMs >= n.onMs - 1 ? held[i - 1] : null;
      const apart = before && Math.abs(1200 * Math.log2(mine.hz / before.hz)) > 30;
      const inNote = (f) => voiced(f) && brightness(f) >= VOWEL * mine.bright &&
        (!apart || Math.abs(Math.log2(f.hz / mine.hz)) < Math.abs(Math.log2(f.hz / before.hz)));
      const length = n.offMs - n.onMs;
      const from = i > 0 ? Math.max(n.onMs - 300, (notes[i - 1].onMs + notes[i - 1].offMs) / 2) : n.onMs - 300;
      const span = within(from, n.onMs + 0.6 * length);
      let start = null;
      for (let k = 0; k + RUN <= span.length && start === null; ++k)
        if ((k > 0 || !inNote(span[0])) && span.slice(k, k + RUN).every(inNote) && (k === 0 || !inNote(span[k - 1])))
          start = span[k].ms;
      const ms = start === null ? 0 : Math.round(start - n.onMs);
      // Sung to its words or to its sol-fa name, either may open it.
      const voicedOpening = VOICED_OPENINGS.test(n.syllable || '') || VOICED_OPENINGS.test(n.solfa || '');
      const early = voicedOpening ? VOICED_CONSONANT_MS : ON_TIME_MS;
      const cents = Math.round(mine.cents);
      let verdict = 'in_tune';
      if (cents > tolerance) verdict = 'sharp';
      else if (cents < -tolerance) verdict = 'flat';
      else if (ms > ON_TIME_MS) verdict = 'late';
      else if (ms < -early) verdict = 'early';
      return { verdict, cents, ms };
    });
  }
  // How many of the verdicts are right: in tune and on time.
  const rightCount = (verdicts) => verdicts.filter((v) => v.verdict === 'in_tune').length;

  return {
    hzOf, centsFrom, tracker, pitchAt, frameReader, alignment, partNotes, judge, rightCount,
    DEFAULT_TOLERANCE, TOLERANCES, ON_TIME_MS,
  };
})();
if (typeof module !== 'undefined') module.exports = SingersPageListen;
