'use strict';
// The singers' page: shows the song and plays the events KANTILO's Play sends,
// from recordings of the bank embedded in the file. Every text of the song is
// put in the page as text (textContent), never as markup.
(function () {
  const song = JSON.parse(document.getElementById('song').textContent);
  // The texts in the language the page was written in, whole sentences
  // whose %1, %2 the page fills.
  const T = song.texts;
  const fill = (text, ...values) =>
    text.replace(/%([1-9])/g, (all, n) => (n <= values.length ? String(values[n - 1]) : all));
  const VOICE_NAMES = [T.soprano, T.alto, T.tenor, T.bass];
  // Where the program seats the voices (MIDI pan, 64 the centre).
  const VOICE_PANS = [44, 84, 30, 98];
  const VOICE_VOLUME = 100;
  const CLICK_CHANNEL = 5;
  // A released note fades with this time constant, as a piano's damper.
  const RELEASE_SECONDS = 0.06;
  // Sound is scheduled on the audio clock this far ahead; the timer only
  // feeds the queue, it never decides when a note sounds.
  const LOOKAHEAD_SECONDS = 1.5;
  const FEED_MS = 200;
  const measureCount = Math.max(1, song.measures);
  const beats = song.beats;
  const $ = (id) => document.getElementById(id);

  // ---------------------------------------------------------------------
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
    return rat(BigInt(a), b === undefined ? 1n : BigInt(b));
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
  const measureBeats = rat(BigInt(beats));

  // The voices' notes as they are sung: the recording of the syllable and
  // the consonant, in seconds, that comes before the note's time.
  const sungNotes = new Map();
  for (const [index, recording, consonantMs] of song.sung || [])
    sungNotes.set(index, { recording, lead: consonantMs / 1000 });
  const longestLead = Math.max(0, ...Array.from(sungNotes.values(), (s) => s.lead));
  const score = song.events.map(([time, type, channel, pitch, velocity], index) => ({
    time: parseTime(time), priority: type === 'on' ? 1 : 0, on: type === 'on',
    channel, pitch, velocity: velocity || 0, sung: sungNotes.get(index) || null,
  }));

  // ---------------------------------------------------------------------
  // The schedule, as the program's: a group of simultaneous events is due at
  // its exact distance from an origin, turned into milliseconds and rounded
  // once.
  function pace(percent) {
    return {
      beatSeconds: 6000.0 / (song.tempo * percent),
      beatMs: rat(BigInt(6000 * song.factor), BigInt(song.tempo * percent)),
    };
  }
  // The wait a chained timer of the program arms: in floating point, an exact
  // half going to the even neighbour.
  function stepDelayMs(delta, tempo) {
    const ms = toDouble(delta) * tempo.beatSeconds * song.factor;
    let rounded = Math.floor(ms);
    const fraction = ms - rounded;
    if (fraction > 0.5 || (fraction === 0.5 && rounded % 2 !== 0)) rounded += 1;
    return rounded < 0 ? 0 : rounded;
  }
  const sortEvents = (list) => list.sort((a, b) => cmp(a.time, b.time) || a.priority - b.priority);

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
      const pitch = accent ? 101 : 96;
      clicks.push({ time, priority: 1, on: true, channel: CLICK_CHANNEL, pitch, velocity: accent ? 127 : 90 });
      clicks.push({ time: add(time, rat(1n, 8n)), priority: 0, on: false, channel: CLICK_CHANNEL, pitch, velocity: 0 });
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
  // What one performance plays: from `measure` (counted from 0) as Play, or,
  // with a count-in or a loop, measure by measure.
  function arrange(measure, percent, countIn, loop) {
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
    const events = clicks.concat(music);
    const groups = makeGroups(events, 0);
    const repeatFirst = groups.findIndex((g) => g.events[0] === music[0]);
    return {
      groups, repeatFirst: Math.max(0, repeatFirst), period,
      origin: countIn ? sub(start, measureBeats) : start, offset: 0, beatMs: tempo.beatMs,
    };
  }
  function dueMs(arrangement, group, turn) {
    let span = sub(arrangement.groups[group].time, arrangement.origin);
    if (arrangement.period && turn > 0) span = add(span, mul(arrangement.period, rat(BigInt(turn))));
    return arrangement.offset + Number(roundHalfEven(mul(span, arrangement.beatMs)));
  }
  // Every group in playing order with its due time; endless for a loop.
  function* performance(arrangement) {
    const groups = arrangement.groups;
    for (let g = 0; g < groups.length; ++g) yield { due: dueMs(arrangement, g, 0), group: groups[g] };
    if (!arrangement.period) return;
    for (let turn = 1; ; ++turn)
      for (let g = arrangement.repeatFirst; g < groups.length; ++g)
        yield { due: dueMs(arrangement, g, turn), group: groups[g] };
  }
  function measureOf(group) {
    if (group.events.every((e) => e.channel === CLICK_CHANNEL)) return -1;
    const m = Number(floorOf({ n: group.time.n, d: group.time.d * BigInt(beats) }));
    return Math.min(Math.max(m, 0), measureCount - 1);
  }

  // ---------------------------------------------------------------------
  // Sound: each note plays the nearest recording, pitched by playback rate.
  let recordings = [];
  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  // Decoders put a delay of their own in front of an MP3: the recording's
  // mark, a known distance before the note, tells where the note begins.
  function noteOffset(buffer) {
    const data = buffer.getChannelData(0);
    const rate = buffer.sampleRate;
    const limit = Math.min(data.length, Math.round((song.samples.mark + song.samples.mark_to_note / 2) * rate));
    let best = 0;
    for (let i = 1; i < limit; ++i) if (Math.abs(data[i]) > Math.abs(data[best])) best = i;
    return best / rate + song.samples.mark_to_note;
  }
  async function decodeRecordings() {
    const rate = song.samples.rate;
    const decoder = new OfflineAudioContext(1, 1, rate);
    recordings = await Promise.all(song.samples.recordings.map(async (r) => {
      const buffer = await decoder.decodeAudioData(base64Bytes(r.mp3).buffer);
      return {
        pitch: r.pitch, velocity: r.velocity, sung: r.sung || null, buffer, offset: noteOffset(buffer),
        loopStart: r.loop_start, loopEnd: r.loop_end, fadeStart: r.fade_start, decayDb: r.decay_db,
      };
    }));
  }
  function recordingFor(channel, pitch, velocity) {
    const wanted = channel === CLICK_CHANNEL ? velocity : 100;
    let best = null;
    for (const r of recordings) {
      if (r.sung) continue;
      const score = Math.abs(r.pitch - pitch) + (r.velocity === wanted ? 0 : 1000);
      if (!best || score < best.score) best = { score, r };
    }
    return best && best.r;
  }
  function startNote(ctx, destination, event, when, sung) {
    const r = sung ? recordings[sung.recording] : recordingFor(event.channel, event.pitch, event.velocity);
    if (!r) return null;
    const source = ctx.createBufferSource();
    source.buffer = r.buffer;
    const speed = Math.pow(2, (event.pitch - r.pitch) / 12);
    source.playbackRate.value = speed;
    if (r.loopEnd > r.loopStart) {
      source.loop = true;
      source.loopStart = r.offset + r.loopStart;
      source.loopEnd = r.offset + r.loopEnd;
    }
    const fade = ctx.createGain();
    if (r.decayDb > 0) {
      const from = when + r.fadeStart / speed;
      fade.gain.setValueAtTime(1, from);
      fade.gain.setTargetAtTime(0, from, 20 / Math.LN10 / (r.decayDb * speed));
    }
    const release = ctx.createGain();
    source.connect(fade).connect(release).connect(destination);
    source.start(when, r.offset);
    return { source, release, when, stopAt: null };
  }
  // Released again earlier (a consonant cutting it), the note fades from the
  // earlier moment; its first stop, later, then finds it silent.
  function releaseNote(note, when) {
    note.release.gain.setTargetAtTime(0, when, RELEASE_SECONDS);
    note.stopAt = note.stopAt === null ? when + 10 * RELEASE_SECONDS : Math.min(note.stopAt, when + 10 * RELEASE_SECONDS);
    try { note.source.stop(note.stopAt); } catch (e) { /* already stopping */ }
  }
  function singsChannel(channel) {
    return state.sing && channel >= 1 && channel <= 4 && (state.focus < 0 || state.focus === channel - 1);
  }
  // Where a sung note starts: early by its consonant, so that the vowel
  // falls on the note's time, but by no more than half the distance from the
  // voice's previous note, so that a quick run keeps its order; and never
  // before `earliest`. What the voice still sounds stops there.
  function sungStart(playing, event, when) {
    const voice = playing.voices[event.channel] || (playing.voices[event.channel] = { lastOn: null, notes: [] });
    let lead = event.sung.lead;
    if (voice.lastOn !== null) lead = Math.min(lead, (when - voice.lastOn) / 2);
    voice.lastOn = when;
    const start = Math.max(when - lead, playing.earliest);
    for (const note of voice.notes) if (note.stopAt === null || note.stopAt > start + 10 * RELEASE_SECONDS) releaseNote(note, start);
    voice.notes = [];
    return { start, voice };
  }
  // The channels as the program's mix sets them: a focused voice at its
  // volume and centred, the others at half the volume (a quarter of the
  // sound) where they stand; the synthesizer's curve squares the volume.
  function channelSetting(channel) {
    if (channel === CLICK_CHANNEL) return { gain: 1, pan: 0 };
    const voice = channel - 1;
    const focused = state.focus === voice;
    const volume = state.focus >= 0 && !focused ? Math.floor((VOICE_VOLUME + 1) / 2) : VOICE_VOLUME;
    return {
      gain: state.muted[voice] ? 0 : Math.pow(volume / 127, 2),
      pan: focused ? 0 : (VOICE_PANS[voice] - 64) / 64,
    };
  }
  function makeMixer(ctx) {
    const master = ctx.createGain();
    master.gain.value = song.samples.gain;
    master.connect(ctx.destination);
    const channels = {};
    for (const channel of [1, 2, 3, 4, CLICK_CHANNEL]) {
      const gain = ctx.createGain();
      const pan = ctx.createStereoPanner();
      gain.connect(pan).connect(master);
      channels[channel] = { gain, pan };
    }
    const mixer = {
      ctx, channels,
      apply(now) {
        for (const channel of Object.keys(channels)) {
          const setting = channelSetting(Number(channel));
          const c = channels[channel];
          if (now === undefined) {
            c.gain.gain.value = setting.gain;
            c.pan.pan.value = setting.pan;
          } else {
            c.gain.gain.setTargetAtTime(setting.gain, now, 0.02);
            c.pan.pan.setTargetAtTime(setting.pan, now, 0.02);
          }
        }
      },
    };
    mixer.apply();
    return mixer;
  }
  // What one performance has playing: the notes sounding by channel and
  // pitch, every note started (to stop them all), and per singing voice its
  // last note.
  function playingState(earliest, keepStarted) {
    return { sounding: new Map(), started: keepStarted ? [] : null, voices: {}, earliest };
  }
  // One group, as the program sends it: note-offs release every sounding
  // note of their channel and pitch, note-ons start a note of their own, so
  // a voice never cuts another.
  function playGroup(mixer, group, when, playing) {
    const sounding = playing.sounding;
    for (const e of group.events) {
      const key = e.channel + ':' + e.pitch;
      if (e.on) {
        const sings = e.sung && singsChannel(e.channel);
        const sung = sings ? sungStart(playing, e, when) : null;
        const note = startNote(mixer.ctx, mixer.channels[e.channel].gain, e, sung ? sung.start : when,
                               sings ? e.sung : null);
        if (!note) continue;
        if (sung) sung.voice.notes.push(note);
        if (!sounding.has(key)) sounding.set(key, []);
        sounding.get(key).push(note);
        if (playing.started) playing.started.push(note);
      } else if (sounding.has(key)) {
        for (const note of sounding.get(key)) releaseNote(note, when);
        sounding.delete(key);
      }
    }
  }
  function releaseAll(sounding, when) {
    for (const notes of sounding.values()) for (const note of notes) releaseNote(note, when);
    sounding.clear();
  }

  // ---------------------------------------------------------------------
  // Settings, as the program's practice toolbar.
  const state = {
    focus: -1, muted: [false, false, false, false], percent: 100,
    loop: false, loopFirst: 0, loopLast: measureCount - 1, countIn: false, sing: false,
    cursor: 0,
  };
  function loopRange() {
    return state.loop ? { first: state.loopFirst, last: state.loopLast } : null;
  }

  // ---------------------------------------------------------------------
  // Live playback.
  let audio = null;
  let live = null;
  function audioContext() {
    if (!audio) {
      if (navigator.audioSession) navigator.audioSession.type = 'playback';
      const Context = window.AudioContext || window.webkitAudioContext;
      const ctx = new Context({ latencyHint: 'playback' });
      audio = { ctx, mixer: makeMixer(ctx) };
    }
    if (audio.ctx.state === 'suspended') audio.ctx.resume();
    return audio;
  }
  function play(measure) {
    stop();
    if (!recordings.length) return;
    const arrangement = arrange(measure, state.percent, state.countIn, loopRange());
    if (!arrangement.groups.length) {
      say(T.no_notes);
      return;
    }
    const { ctx } = audioContext();
    // Sung, the first consonants come before the first note's time.
    const start = ctx.currentTime + 0.1 + (state.sing ? longestLead : 0);
    live = {
      iterator: performance(arrangement), start,
      playing: playingState(ctx.currentTime, true), marks: [], end: null, lastWhen: 0,
    };
    live.next = live.iterator.next();
    feed();
    live.timer = setInterval(feed, FEED_MS);
    setPlaying(true);
    requestAnimationFrame(follow);
  }
  function feed() {
    if (!live) return;
    const ctx = audio.ctx;
    const horizon = ctx.currentTime + LOOKAHEAD_SECONDS;
    while (!live.next.done && live.start + live.next.value.due / 1000 <= horizon) {
      const { due, group } = live.next.value;
      const when = live.start + due / 1000;
      live.playing.earliest = ctx.currentTime;
      playGroup(audio.mixer, group, when, live.playing);
      const measure = measureOf(group);
      if (measure >= 0) live.marks.push({ when, measure });
      live.lastWhen = when;
      live.next = live.iterator.next();
    }
    if (live.next.done && live.end === null) {
      releaseAll(live.playing.sounding, live.lastWhen);
      live.end = live.lastWhen;
    }
    const now = ctx.currentTime;
    live.playing.started = live.playing.started.filter((note) => note.stopAt === null || note.stopAt > now);
  }
  function heardTime() {
    const ctx = audio.ctx;
    return ctx.currentTime - (ctx.outputLatency || ctx.baseLatency || 0);
  }
  function follow() {
    if (!live) return;
    const now = heardTime();
    let measure = -1;
    while (live.marks.length && live.marks[0].when <= now) measure = live.marks.shift().measure;
    if (measure >= 0) showMeasure(measure, true);
    if (live.end !== null && now >= live.end) {
      stop();
      return;
    }
    requestAnimationFrame(follow);
  }
  function stop() {
    if (!live) return;
    clearInterval(live.timer);
    const now = audio.ctx.currentTime;
    for (const note of live.playing.started) {
      note.release.gain.cancelScheduledValues(0);
      note.release.gain.setTargetAtTime(0, now, 0.015);
      try { note.source.stop(now + 0.1); } catch (e) { /* already stopping */ }
    }
    live = null;
    setPlaying(false);
  }
  function setPlaying(playing) {
    $('play').setAttribute('aria-pressed', playing ? 'true' : 'false');
    $('play-glyph').textContent = playing ? '❚❚' : '▶';
    $('score').classList.toggle('live', playing);
  }
  function restartIfPlaying() {
    if (live) play(state.loop ? state.loopFirst : state.cursor);
  }

  // ---------------------------------------------------------------------
  // The score, in lines of measures that reflow to the screen's width.
  const measureElements = [];
  let shownMeasure = -1;
  function cell(parent, row, column, text, classes, span) {
    const el = document.createElement('span');
    el.className = 'cell ' + classes;
    el.style.gridRow = String(row);
    el.style.gridColumn = span ? column + ' / span ' + span : String(column);
    el.textContent = text || '';
    parent.appendChild(el);
    return el;
  }
  function buildScore() {
    const width = song.nb_col;
    const container = $('score');
    for (let m = 0; m < measureCount; ++m) {
      const first = m * width;
      const el = document.createElement('div');
      el.className = 'measure';
      el.dataset.measure = String(m + 1);
      el.style.gridTemplateColumns = 'repeat(' + width + ', auto)';
      // Key marks and free marks, each reaching to the next one.
      const marked = [];
      for (let c = 0; c < width; ++c) if ((song.marks[first + c] || '') !== '') marked.push(c);
      marked.forEach((c, i) => {
        const next = i + 1 < marked.length ? marked[i + 1] : width;
        cell(el, 1, c + 1, song.marks[first + c], 'mark', next - c);
      });
      if (!marked.length) cell(el, 1, 1, '', 'mark');
      const number = document.createElement('button');
      number.type = 'button';
      number.className = 'number';
      const label = song.numbers[first] || String(m + 1);
      number.textContent = label;
      number.setAttribute('aria-label', fill(T.play_from, label));
      number.style.gridRow = '2';
      number.style.gridColumn = '1 / span ' + width;
      el.appendChild(number);
      song.voices.forEach((row, v) => {
        for (let c = 0; c < width; ++c) {
          let classes = 'voice' + (c % 2 ? ' separator' : '');
          if (c === 0) classes += ' first';
          if (c === width - 1) classes += ' last';
          cell(el, 3 + v, c + 1, row[first + c], classes);
        }
      });
      song.lyrics.forEach((row, l) => {
        for (let c = 0; c < width; ++c)
          cell(el, 7 + l, c + 1, row[first + c], 'lyric' + (c % 2 ? ' separator' : ''));
      });
      el.addEventListener('click', () => {
        state.cursor = m;
        play(m);
      });
      number.addEventListener('click', (event) => {
        event.stopPropagation();
        state.cursor = m;
        play(m);
      });
      measureElements.push(el);
      container.appendChild(el);
    }
  }
  function showMeasure(measure, playing) {
    if (measure === shownMeasure) return;
    if (shownMeasure >= 0) {
      measureElements[shownMeasure].classList.remove('playing');
      measureElements[shownMeasure].removeAttribute('aria-current');
    }
    shownMeasure = measure;
    state.cursor = measure;
    const el = measureElements[measure];
    el.classList.add('playing');
    el.setAttribute('aria-current', 'true');
    $('position').value = String(measure + 1);
    $('position').setAttribute('aria-valuetext', fill(T.measure_of, measure + 1, measureCount));
    $('position-text').textContent = (measure + 1) + ' / ' + measureCount;
    if (playing) keepInView(el);
  }
  function keepInView(el) {
    const box = el.getBoundingClientRect();
    const bottom = window.innerHeight - $('player').offsetHeight;
    if (box.top >= 0 && box.bottom <= bottom) return;
    const calm = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    el.scrollIntoView({ block: 'nearest', behavior: calm ? 'auto' : 'smooth' });
  }

  function buildHeading() {
    const title = $('title');
    String(song.title).split('\\n').forEach((line, i) => {
      if (i) title.appendChild(document.createElement('br'));
      title.appendChild(document.createTextNode(line));
    });
    document.title = song.title || T.untitled;
    for (const line of String(song.author).split(',')) {
      const div = document.createElement('div');
      div.textContent = line;
      $('author').appendChild(div);
    }
    for (const text of [fill(T.key, song.key), song.time_signature, '♩ = ' + song.tempo]) {
      const span = document.createElement('span');
      span.textContent = text;
      $('key-line').appendChild(span);
    }
  }
  function buildVoices() {
    const rows = $('voice-rows');
    VOICE_NAMES.forEach((name, voice) => {
      const row = document.createElement('div');
      row.className = 'voice-row';
      const focus = document.createElement('label');
      focus.className = 'focus-choice';
      const radio = document.createElement('input');
      radio.type = 'radio';
      radio.name = 'focus';
      radio.value = String(voice);
      focus.append(radio, ' ' + name);
      const mute = document.createElement('label');
      mute.className = 'mute-choice';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.setAttribute('aria-label', fill(T.mute_voice, name));
      box.addEventListener('change', () => {
        state.muted[voice] = box.checked;
        applyMix();
      });
      mute.append(box, T.mute);
      row.append(focus, mute);
      rows.appendChild(row);
    });
    for (const radio of document.querySelectorAll('input[name="focus"]'))
      radio.addEventListener('change', () => {
        if (!radio.checked) return;
        state.focus = Number(radio.value);
        applyMix();
      });
  }
  function applyMix() {
    if (audio) audio.mixer.apply(audio.ctx.currentTime);
  }
  function clampMeasure(input) {
    const value = Math.min(Math.max(parseInt(input.value, 10) || 1, 1), measureCount);
    input.value = String(value);
    return value - 1;
  }
  function buildSettings() {
    const tempo = $('tempo');
    tempo.addEventListener('input', () => {
      state.percent = Number(tempo.value);
      $('tempo-value').textContent = fill(T.percent, tempo.value);
    });
    tempo.addEventListener('change', restartIfPlaying);
    const first = $('loop-first'), last = $('loop-last');
    first.max = last.max = String(measureCount);
    last.value = String(measureCount);
    const readLoop = () => {
      let a = clampMeasure(first), b = clampMeasure(last);
      if (b < a) { [a, b] = [b, a]; first.value = String(a + 1); last.value = String(b + 1); }
      state.loopFirst = a;
      state.loopLast = b;
      state.loop = $('loop').checked;
      restartIfPlaying();
    };
    for (const input of [first, last, $('loop')]) input.addEventListener('change', readLoop);
    $('count-in').addEventListener('change', () => { state.countIn = $('count-in').checked; });
    // Offered only when the page holds the sung syllables.
    if (sungNotes.size) {
      $('sing-setting').hidden = false;
      $('sing').addEventListener('change', () => {
        state.sing = $('sing').checked;
        restartIfPlaying();
      });
    }
    const position = $('position');
    position.max = String(measureCount);
    position.addEventListener('change', () => {
      const measure = Number(position.value) - 1;
      showMeasure(measure, false);
      if (live) play(measure);
    });
    $('play').addEventListener('click', () => {
      if (live) stop();
      else play(state.loop ? state.loopFirst : state.cursor);
    });
    $('download').addEventListener('click', download);
  }
  function say(text) {
    $('status').textContent = text;
  }

  // ---------------------------------------------------------------------
  // The download: the song from its start with the current mix,
  // tempo and count-in, rendered offline into a WAV file.
  const WAV_RATE = 44100;
  function fileTitle() {
    const title = String(song.title).trim().replace(/[\/\\:*?"<>|\u0000-\u001f\u007f]/g, '_');
    return title || T.untitled;
  }
  async function renderAudio() {
    const arrangement = arrange(0, state.percent, state.countIn, null);
    const groups = Array.from(performance(arrangement));
    if (!groups.length) return null;
    // Sung, the file opens with a pause for the first consonants, as Play.
    const pause = state.sing ? longestLead : 0;
    const last = pause + groups[groups.length - 1].due / 1000;
    const ctx = new OfflineAudioContext(2, Math.ceil((last + 12 * RELEASE_SECONDS + 0.2) * WAV_RATE), WAV_RATE);
    const mixer = makeMixer(ctx);
    const playing = playingState(0, false);
    for (const { due, group } of groups) playGroup(mixer, group, pause + due / 1000, playing);
    releaseAll(playing.sounding, last);
    return ctx.startRendering();
  }
  function wavBytes(buffer) {
    const frames = buffer.length;
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const bytes = new ArrayBuffer(44 + frames * 4);
    const view = new DataView(bytes);
    const text = (at, s) => { for (let i = 0; i < s.length; ++i) view.setUint8(at + i, s.charCodeAt(i)); };
    text(0, 'RIFF'); view.setUint32(4, 36 + frames * 4, true); text(8, 'WAVE');
    text(12, 'fmt '); view.setUint32(16, 16, true); view.setUint16(20, 1, true); view.setUint16(22, 2, true);
    view.setUint32(24, buffer.sampleRate, true); view.setUint32(28, buffer.sampleRate * 4, true);
    view.setUint16(32, 4, true); view.setUint16(34, 16, true);
    text(36, 'data'); view.setUint32(40, frames * 4, true);
    const pcm = (v) => Math.round(Math.max(-1, Math.min(1, v)) * 32767);
    for (let i = 0, at = 44; i < frames; ++i, at += 4) {
      view.setInt16(at, pcm(left[i]), true);
      view.setInt16(at + 2, pcm(right[i]), true);
    }
    return bytes;
  }
  async function download() {
    const button = $('download');
    button.disabled = true;
    say(T.preparing);
    try {
      const buffer = await renderAudio();
      if (!buffer) {
        say(T.no_notes);
        return;
      }
      const name = fileTitle() + ' - ' + (state.focus >= 0 ? VOICE_NAMES[state.focus] : T.tutti) +
        (state.percent !== 100 ? ' ' + fill(T.percent, state.percent) : '') + '.wav';
      const url = URL.createObjectURL(new Blob([wavBytes(buffer)], { type: 'audio/wav' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      say(fill(T.saved, name));
    } catch (e) {
      say(T.not_prepared);
    } finally {
      button.disabled = false;
    }
  }

  // ---------------------------------------------------------------------
  buildHeading();
  buildVoices();
  buildSettings();
  buildScore();
  showMeasure(0, false);
  if (!score.length) {
    say(T.no_notes);
    return;
  }
  say(T.loading);
  decodeRecordings().then(() => {
    say('');
    $('play').disabled = false;
    document.body.dataset.ready = 'true';
  }, () => say(T.not_loaded));
})();
