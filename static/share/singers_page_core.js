// The singers' page's reading of the song, with no page and no sound: exact
// time, the arrangement of one performance (count-in, loop, practice tempo),
// its schedule, the sung lead and the mix. The page's script follows it in
// the same script element; Node's test runner loads it as a module, so the
// schedule can be held against the program's own.
const SingersPageCore = (function () {
  'use strict';

  // -------------------------------------------------------------------
  // Exact time: beats as reduced fractions of big integers, as the program
  // counts them, until they become milliseconds.
  function gcd(a, b) {
    a = a < 0n ? -a : a;
    b = b < 0n ? -b : b;
    while (b) [a, b] = [b, a % b];
    return a;
  }
  function rat(n, d = 1n) {
    if (d < 0n) { n = -n; d = -d; }
    const g = gcd(n, d) || 1n;
    return { n: n / g, d: d / g };
  }
  function parseTime(text) {
    const [a, b] = String(text).split('/');
    return b === undefined ? { n: BigInt(a), d: 1n } : rat(BigInt(a), BigInt(b));
  }
  const add = (x, y) => rat(x.n * y.d + y.n * x.d, x.d * y.d);
  const sub = (x, y) => rat(x.n * y.d - y.n * x.d, x.d * y.d);
  const mul = (x, y) => rat(x.n * y.n, x.d * y.d);
  const cmp = (x, y) => { const l = x.n * y.d, r = y.n * x.d; return l < r ? -1 : l > r ? 1 : 0; };
  function floorOf(x) {
    let q = x.n / x.d;
    if (x.n % x.d !== 0n && x.n < 0n) q -= 1n;
    return q;
  }
  function roundHalfEven(x) {
    const whole = floorOf(x);
    const rest = sub(x, rat(whole));
    const twice = rest.n * 2n;
    if (twice > rest.d || (twice === rest.d && whole % 2n !== 0n)) return whole + 1n;
    return whole;
  }
  const toDouble = (x) => Number(x.n) / Number(x.d);
  // The channel volume the program gives each voice unless told otherwise,
  // and the velocity the voices' recordings are made at.
  const VOICE_VOLUME = 100;
  const VOICE_VELOCITY = 100;
  const sortEvents = (list) => list.sort((a, b) => cmp(a.time, b.time) || a.priority - b.priority);

  function makeGroups(events, first) {
    const groups = [];
    for (let i = first; i < events.length;) {
      const time = events[i].time;
      const start = i;
      while (i < events.length && cmp(events[i].time, time) === 0) ++i;
      groups.push({ time, events: events.slice(start, i) });
    }
    return groups;
  }

  // -------------------------------------------------------------------
  // The song of the page's JSON as one performance reads it.
  function reading(song) {
    const beats = song.beats;
    const measureBeats = rat(BigInt(beats));
    const measureCount = Math.max(1, song.measures);
    const click = song.mix.click;
    const pans = song.mix.pans;

    // The voices' notes as they are sung: the recording of the syllable and
    // the consonant, in seconds, that comes before the note's time.
    // Three numbers per note: the event, the recording, the consonant in ms.
    const sungNotes = new Map();
    let longestLead = 0;
    const sung = song.sung || [];
    for (let i = 0; i + 2 < sung.length; i += 3) {
      sungNotes.set(sung[i], { recording: sung[i + 1], lead: sung[i + 2] / 1000 });
      longestLead = Math.max(longestLead, sung[i + 2] / 1000);
    }
    // The events come as plain numbers, five per event (the place of its
    // time in `song.times`, 1 for a note-on, the channel, the pitch, the
    // velocity), and simultaneous events share their time. They are read in
    // order as far as they are needed: the page opens on its first beat's
    // and reads the others when it is idle (`events`), or when a
    // performance asks for them all.
    const times = new Array(song.times.length);
    const timeAt = (k) => times[k] || (times[k] = parseTime(song.times[k]));
    const numbers = song.events;
    const eventCount = Math.floor(numbers.length / 5);
    const score = [];
    function readEvent() {
      const index = score.length;
      const i = index * 5;
      const on = numbers[i + 1] === 1;
      score.push({
        index, time: timeAt(numbers[i]), priority: on ? 1 : 0, on,
        channel: numbers[i + 2], pitch: numbers[i + 3], velocity: numbers[i + 4],
        sung: sungNotes.get(index) || null,
      });
    }
    // Every event before `beat`.
    function readUntil(beat) {
      const limit = rat(BigInt(beat));
      while (score.length < eventCount && cmp(timeAt(numbers[score.length * 5]), limit) < 0) readEvent();
    }
    function complete() {
      while (score.length < eventCount) readEvent();
      return score;
    }

    // The schedule, as the program's: a group of simultaneous events is due
    // at its exact distance from an origin, turned into milliseconds and
    // rounded once.
    function pace(percent) {
      return {
        beatSeconds: 6000.0 / (song.tempo * percent),
        beatMs: rat(BigInt(6000 * song.factor), BigInt(song.tempo * percent)),
      };
    }
    // The wait a chained timer of the program arms: in floating point, an
    // exact half going to the even neighbour.
    function stepDelayMs(delta, tempo) {
      const ms = toDouble(delta) * tempo.beatSeconds * song.factor;
      let rounded = Math.floor(ms);
      const fraction = ms - rounded;
      if (fraction > 0.5 || (fraction === 0.5 && rounded % 2 !== 0)) rounded += 1;
      return rounded < 0 ? 0 : rounded;
    }
    // The first event at or after the measure's first beat, or 0 when none is.
    function startIndexOf(measure) {
      const target = rat(BigInt(measure * beats));
      const found = score.findIndex((e) => cmp(e.time, target) >= 0);
      return found < 0 ? 0 : found;
    }
    function countInClicks(end) {
      const clicks = [];
      for (let beat = 0; beat < beats; ++beat) {
        const time = sub(end, rat(BigInt(beats - beat)));
        const accent = beat === 0;
        const pitch = accent ? click.accent_pitch : click.pitch;
        const velocity = accent ? click.accent_velocity : click.velocity;
        clicks.push({ time, priority: 1, on: true, channel: click.channel, pitch, velocity });
        clicks.push({ time: add(time, rat(1n, 8n)), priority: 0, on: false, channel: click.channel, pitch, velocity: 0 });
      }
      return sortEvents(clicks);
    }
    // The notes begun in [from, to), each released at `to` at the latest.
    function passageEvents(from, to) {
      const out = [];
      const open = new Map();
      for (const e of score) {
        if (cmp(e.time, to) > 0) break;
        const key = e.channel + ':' + e.pitch;
        if (e.on) {
          if (cmp(e.time, from) >= 0 && cmp(e.time, to) < 0) {
            out.push(e);
            open.set(key, (open.get(key) || 0) + 1);
          }
        } else if ((open.get(key) || 0) > 0) {
          out.push(e);
          open.set(key, open.get(key) - 1);
        }
      }
      const releases = [];
      for (const e of out) {
        const key = e.channel + ':' + e.pitch;
        if (e.on && (open.get(key) || 0) > 0) {
          releases.push({ time: to, priority: 0, on: false, channel: e.channel, pitch: e.pitch, velocity: 0 });
          open.set(key, open.get(key) - 1);
        }
      }
      return sortEvents(out.concat(releases));
    }
    // What one performance plays: from `measure` (counted from 0) as Play,
    // or, with a count-in or a loop ({first, last}), measure by measure.
    function arrange(measure, percent, countIn, loop) {
      complete();
      const tempo = pace(percent);
      const empty = { groups: [], repeatFirst: 0, period: null, origin: rat(0n), offset: 0, beatMs: tempo.beatMs };
      if (!score.length) return empty;
      const startIndex = startIndexOf(measure);
      if (!countIn && !loop) {
        const first = score[0].time;
        return {
          groups: makeGroups(score, startIndex), repeatFirst: 0, period: null,
          origin: score[startIndex].time,
          offset: cmp(first, rat(0n)) > 0 ? stepDelayMs(first, tempo) : 0,
          beatMs: tempo.beatMs,
        };
      }
      let start, music, period = null;
      if (loop) {
        start = rat(BigInt(loop.first * beats));
        const end = rat(BigInt((loop.last + 1) * beats));
        music = passageEvents(start, end);
        period = sub(end, start);
      } else {
        start = mul(rat(floorOf({ n: score[startIndex].time.n, d: score[startIndex].time.d * BigInt(beats) })), measureBeats);
        music = score.slice(startIndex);
      }
      if (!music.length) return empty;
      const clicks = countIn ? countInClicks(start) : [];
      const groups = makeGroups(clicks.concat(music), 0);
      const repeatFirst = groups.findIndex((g) => g.events[0] === music[0]);
      return {
        groups, repeatFirst: Math.max(0, repeatFirst), period,
        origin: countIn ? sub(start, measureBeats) : start, offset: 0, beatMs: tempo.beatMs,
      };
    }
    // The measure a group shows (counted from 0), or -1 for the count-in.
    function measureOf(group) {
      if (group.events.every((e) => e.channel === click.channel)) return -1;
      const m = Number(floorOf({ n: group.time.n, d: group.time.d * BigInt(beats) }));
      return Math.min(Math.max(m, 0), measureCount - 1);
    }
    // The channels as the program's mix sets them: a focused voice at its
    // volume and centred, the others at half the volume (a quarter of the
    // sound) where they stand; the synthesizer's curve squares the volume.
    // `focus` is -1 or a voice from 0, `muted` a flag per voice.
    function channelSetting(channel, focus, muted) {
      if (channel === click.channel) return { gain: 1, pan: 0 };
      const voice = channel - 1;
      const focused = focus === voice;
      const volume = focus >= 0 && !focused ? Math.floor((VOICE_VOLUME + 1) / 2) : VOICE_VOLUME;
      return {
        gain: muted[voice] ? 0 : Math.pow(volume / 127, 2),
        pan: focused ? 0 : (pans[voice] - 64) / 64,
      };
    }
    // The recording an instrument's note plays: of its kind (a click's
    // velocity, or a voice's), the nearest in pitch among those `usable`;
    // -1 when none is. `list` holds the page's recordings ({pitch,
    // velocity, sung}).
    function nearestRecording(list, event, usable) {
      const wanted = event.channel === click.channel ? event.velocity : VOICE_VELOCITY;
      let best = -1, bestScore = 0;
      list.forEach((r, i) => {
        if (r.sung || !usable(r)) return;
        const score = Math.abs(r.pitch - event.pitch) + (r.velocity === wanted ? 0 : 1000);
        if (best < 0 || score < bestScore) { best = i; bestScore = score; }
      });
      return best;
    }
    // The recordings that playing `count` beats from `measure` needs: the
    // instrument's, and with `options.sing` the syllables, with
    // `options.countIn` the clicks.
    function recordingsOf(list, measure, count, options) {
      readUntil(measure * beats + count);
      const from = rat(BigInt(measure * beats));
      const to = rat(BigInt(measure * beats + count));
      const notes = [];
      for (let i = startIndexOf(measure); i < score.length && cmp(score[i].time, to) < 0; ++i)
        if (score[i].on && cmp(score[i].time, from) >= 0) notes.push(score[i]);
      if (options.countIn) notes.push(...countInClicks(from).filter((e) => e.on));
      const needed = new Set();
      for (const e of notes) {
        if (e.sung && options.sing) needed.add(e.sung.recording);
        const index = nearestRecording(list, e, () => true);
        if (index >= 0) needed.add(index);
      }
      return needed;
    }

    return {
      beats, measureCount, eventCount, events: complete, sungNotes, longestLead, clickChannel: click.channel,
      channels: [1, 2, 3, 4, click.channel],
      arrange, measureOf, channelSetting, nearestRecording, recordingsOf,
    };
  }

  // When group `group` of turn `turn` is due, in milliseconds from the start.
  function dueMs(arrangement, group, turn) {
    let span = sub(arrangement.groups[group].time, arrangement.origin);
    if (arrangement.period && turn > 0) span = add(span, mul(arrangement.period, rat(BigInt(turn))));
    return arrangement.offset + Number(roundHalfEven(mul(span, arrangement.beatMs)));
  }
  // Every group in playing order with its due time and the loop's turn
  // (from 0); endless for a loop.
  function* performance(arrangement) {
    const groups = arrangement.groups;
    for (let g = 0; g < groups.length; ++g) yield { due: dueMs(arrangement, g, 0), group: groups[g], turn: 0 };
    if (!arrangement.period) return;
    for (let turn = 1; ; ++turn)
      for (let g = arrangement.repeatFirst; g < groups.length; ++g)
        yield { due: dueMs(arrangement, g, turn), group: groups[g], turn };
  }

  // Where a sung note starts, in seconds: early by its consonant (`lead`),
  // so that the vowel falls on the note's time `when`, but by no more than
  // half the distance from the voice's previous note, so that a quick run
  // keeps its order; and never before `earliest`. `voice` ({lastOn}) keeps
  // the voice's previous note.
  function sungStart(voice, lead, when, earliest) {
    if (voice.lastOn !== null) lead = Math.min(lead, (when - voice.lastOn) / 2);
    voice.lastOn = when;
    return Math.max(when - lead, earliest);
  }

  return {
    parseTime, add, sub, mul, cmp, floorOf, roundHalfEven, toDouble,
    reading, dueMs, performance, sungStart,
  };
})();
if (typeof module !== 'undefined') module.exports = SingersPageCore;
