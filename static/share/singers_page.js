// The singers' page: shows the song and plays the events KANTILO's Play sends,
// from recordings of the bank embedded in the file, as SingersPageCore (the
// script before this one, in the same element) arranges them. The program
// writes the first screen (the heading, the voices, the first measures); this
// script adopts it and builds the other measures alike. Every text of the
// song is put in the page as text (textContent), never as markup.
(function () {
  'use strict';
  const core = SingersPageCore;
  // What the first screen shows; what playing needs joins it once the first
  // screen is shown (see `open`).
  const song = JSON.parse(document.getElementById('song').textContent);
  let reading = null;
  // The texts in the language the page was written in, whole sentences
  // whose %1, %2 the page fills.
  const T = song.texts;
  const fill = (text, ...values) =>
    text.replace(/%([1-9])/g, (all, n) => (n <= values.length ? String(values[n - 1]) : all));
  const VOICE_NAMES = [T.soprano, T.alto, T.tenor, T.bass];
  // A released note fades with this time constant, as a piano's damper.
  const RELEASE_SECONDS = 0.06;
  // Sound is scheduled on the audio clock this far ahead; the timer only
  // feeds the queue, it never decides when a note sounds.
  const LOOKAHEAD_SECONDS = 1.5;
  const FEED_MS = 200;
  // The beats Play schedules before its timer first feeds it again, at the
  // fastest practice tempo: Play starts once their recordings are decoded.
  // The other recordings, already being decoded, are ready long before their
  // notes are scheduled.
  const OPENING_BEATS = Math.max(1, Math.ceil((LOOKAHEAD_SECONDS + FEED_MS / 1000) * song.tempo *
                                              Number(document.getElementById('tempo').max) /
                                              (6 * song.factor)));
  const measureCount = Math.max(1, song.measures);
  // The measures the program writes in the page (the two lines of two that a
  // phone's first screen holds under the settings), built here when the page
  // holds none; the others follow in slices of this many.
  const FIRST_MEASURES = 4;
  const $ = (id) => document.getElementById(id);

  // ---------------------------------------------------------------------
  // Sound: each note plays the nearest recording, pitched by playback rate.
  // Each recording is decoded once, as soon as the parser has read it, in
  // the order the file holds them (the order the song first plays them):
  // those of the first beat come before this script and start decoding
  // before anything else here runs, while the song is read; a note whose own
  // recording is not decoded yet plays the nearest that is.
  const decoding = song.decoding; // the recordings' rate, count and mark
  let recordings = [];
  const sounds = []; // per recording, once decoded: { buffer, offset }
  function listRecordings() {
    recordings = song.samples.recordings.map((r, i) => ({
      pitch: r.pitch, velocity: r.velocity, sung: r.sung || null,
      buffer: sounds[i] ? sounds[i].buffer : null, offset: sounds[i] ? sounds[i].offset : 0,
      loopStart: r.loop_start, loopEnd: r.loop_end, fadeStart: r.fade_start, decayDb: r.decay_db,
    }));
  }
  let decoder = null;
  const decodes = new Map();
  function base64Bytes(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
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
    const limit = Math.min(data.length, Math.round((decoding.mark + decoding.mark_to_note / 2) * rate));
    let best = 0;
    for (let i = 1; i < limit; ++i) if (Math.abs(data[i]) > Math.abs(data[best])) best = i;
    return best / rate + decoding.mark_to_note;
  }
  function startDecoding(element) {
    if (!decoder) decoder = new OfflineAudioContext(1, 1, decoding.rate);
    return decoder.decodeAudioData(base64Bytes(element.textContent).buffer);
  }
  // A recording already parsed starts decoding at once, not after this
  // script has run.
  function decodeRecording(index) {
    if (!decodes.has(index)) {
      const id = 'recording-' + index;
      const element = whole(id);
      const decoded = element ? startDecoding(element) : parsed(id).then(startDecoding);
      decodes.set(index, decoded.then((buffer) => {
        sounds[index] = { buffer, offset: noteOffset(buffer) };
        if (recordings[index]) Object.assign(recordings[index], sounds[index]);
      }));
    }
    return decodes.get(index);
  }
  const decodeAll = (indices) => Promise.all(Array.from(indices, decodeRecording));
  // An element is whole once the parser has gone past it (something follows
  // it) or has read the whole page; so each recording is decoded while the
  // others are still being parsed.
  function whole(id) {
    const element = document.getElementById(id);
    return element && (element.nextSibling || document.readyState !== 'loading') ? element : null;
  }
  const awaited = new Map();
  let watcher = null;
  function checkParsed() {
    const done = document.readyState !== 'loading';
    for (const [id, waiting] of awaited) {
      const element = whole(id);
      if (element) waiting.resolve(element);
      else if (done) waiting.reject(new Error(id));
      else continue;
      awaited.delete(id);
    }
    if (!awaited.size && watcher) {
      watcher.disconnect();
      watcher = null;
    }
  }
  function parsed(id) {
    return new Promise((resolve, reject) => {
      awaited.set(id, { resolve, reject });
      checkParsed();
      if (!awaited.size || watcher) return;
      watcher = new MutationObserver(checkParsed);
      watcher.observe(document.body, { childList: true });
    });
  }
  document.addEventListener('DOMContentLoaded', checkParsed);
  const decodingAll = decodeAll(Array.from({ length: decoding.recordings }, (_, i) => i));
  decodingAll.catch(() => say(T.not_loaded));
  function recordingFor(event, sung) {
    if (sung) return recordings[sung.recording];
    const index = reading.nearestRecording(recordings, event, (r) => r.buffer !== null);
    return index < 0 ? null : recordings[index];
  }
  function startNote(ctx, destination, event, when, sung) {
    const r = recordingFor(event, sung);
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
  // A sung note starts before its time by its consonant (core.sungStart);
  // what the voice still sounds stops there.
  function sungStart(playing, event, when) {
    const voice = playing.voices[event.channel] || (playing.voices[event.channel] = { lastOn: null, notes: [] });
    const start = core.sungStart(voice, event.sung.lead, when, playing.earliest);
    for (const note of voice.notes) if (note.stopAt === null || note.stopAt > start + 10 * RELEASE_SECONDS) releaseNote(note, start);
    voice.notes = [];
    return { start, voice };
  }
  function makeMixer(ctx) {
    const master = ctx.createGain();
    master.gain.value = song.samples.gain;
    master.connect(ctx.destination);
    const channels = {};
    for (const channel of reading.channels) {
      const gain = ctx.createGain();
      const pan = ctx.createStereoPanner();
      gain.connect(pan).connect(master);
      channels[channel] = { gain, pan };
    }
    const mixer = {
      ctx, channels,
      apply(now) {
        for (const channel of Object.keys(channels)) {
          const setting = reading.channelSetting(Number(channel), state.focus, state.muted);
          // Singing with the microphone, the singer's own voice is silent or quiet.
          if (state.pass && state.pass.channel === Number(channel)) setting.gain *= state.pass.gain;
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
        // Its syllable not decoded yet, a voice plays for a moment.
        const sings = e.sung && singsChannel(e.channel) && recordings[e.sung.recording].buffer !== null;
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
    cursor: 0, pass: null,
  };
  function loopRange() {
    return state.loop ? { first: state.loopFirst, last: state.loopLast } : null;
  }

  // ---------------------------------------------------------------------
  // Live playback.
  let audio = null;
  let live = null;
  // Playing, the context takes long buffers that a busy phone keeps full;
  // listening to the microphone too, short ones, so that what it hears comes
  // evenly (`listening`).
  function audioContext(listening) {
    const hint = listening ? 'interactive' : 'playback';
    if (audio && listening !== undefined && audio.hint !== hint) {
      audio.ctx.close();
      audio = null;
    }
    if (!audio) {
      if (navigator.audioSession) navigator.audioSession.type = listening ? 'play-and-record' : 'playback';
      const Context = window.AudioContext || window.webkitAudioContext;
      const ctx = new Context({ latencyHint: hint });
      audio = { ctx, hint, mixer: makeMixer(ctx) };
    }
    if (audio.ctx.state === 'suspended') audio.ctx.resume();
    return audio;
  }
  // The page offers Play once the first beat's recordings are decoded; Play
  // waits for the few others it schedules at once that are not yet, rather
  // than play them from another recording. Each stop counts here, so that a
  // start still waiting is dropped.
  let starting = 0;
  // With `pass` (a pass of singing with the microphone), the performance
  // starts when `pass.begin(arrangement)` says, and `pass.end()` is told
  // when it stops.
  function play(measure, pass) {
    stop();
    if (!opened) return;
    const arrangement = reading.arrange(measure, state.percent, state.countIn, loopRange());
    if (!arrangement.groups.length) {
      say(T.no_notes);
      return;
    }
    audioContext(); // within the gesture that asked for it
    const waiting = Array.from(reading.recordingsOf(recordings, measure, OPENING_BEATS, state))
      .filter((i) => recordings[i].buffer === null);
    if (!waiting.length) {
      begin(arrangement, pass);
      return;
    }
    const token = starting;
    decodeAll(waiting).then(() => {
      if (token === starting) begin(arrangement, pass);
    }, () => say(T.not_loaded));
  }
  function begin(arrangement, pass) {
    const { ctx } = audioContext();
    // Sung, the first consonants come before the first note's time.
    const start = pass ? pass.begin(arrangement) : ctx.currentTime + 0.1 + (state.sing ? reading.longestLead : 0);
    live = {
      iterator: core.performance(arrangement), start, pass: pass || null,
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
      const measure = reading.measureOf(group);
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
    ++starting;
    if (!live) return;
    clearInterval(live.timer);
    const now = audio.ctx.currentTime;
    for (const note of live.playing.started) {
      note.release.gain.cancelScheduledValues(0);
      note.release.gain.setTargetAtTime(0, now, 0.015);
      try { note.source.stop(now + 0.1); } catch (e) { /* already stopping */ }
    }
    const pass = live.pass;
    live = null;
    setPlaying(false);
    if (pass) pass.end();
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
  // A cell of grid row `row`: its classes place it there, after the cells
  // put in the row before it, or (`from-N span-N`, the rules of the page's
  // style) at a column over several.
  function cell(parent, row, text, classes) {
    const el = document.createElement('span');
    el.className = 'cell r' + row + ' ' + classes;
    el.textContent = text || '';
    parent.appendChild(el);
    return el;
  }
  // Measures `from` to `to` (excluded) at the end of the score.
  function buildMeasures(from, to) {
    const width = song.nb_col;
    const part = document.createDocumentFragment();
    for (let m = from; m < to; ++m) {
      const first = m * width;
      const el = document.createElement('div');
      el.className = 'measure';
      el.dataset.measure = String(m + 1);
      // Key marks and free marks, each reaching to the next one.
      const marked = [];
      for (let c = 0; c < width; ++c) if ((song.marks[first + c] || '') !== '') marked.push(c);
      marked.forEach((c, i) => {
        const next = i + 1 < marked.length ? marked[i + 1] : width;
        cell(el, 1, song.marks[first + c], 'mark from-' + (c + 1) + ' span-' + (next - c));
      });
      if (!marked.length) cell(el, 1, '', 'mark');
      const number = document.createElement('button');
      number.type = 'button';
      number.className = 'number';
      const label = song.numbers[first] || String(m + 1);
      number.textContent = label;
      number.setAttribute('aria-label', fill(T.play_from, label));
      el.appendChild(number);
      song.voices.forEach((row, v) => {
        for (let c = 0; c < width; ++c) {
          let classes = 'voice' + (c % 2 ? ' separator' : '');
          if (c === 0) classes += ' first';
          if (c === width - 1) classes += ' last';
          cell(el, 3 + v, row[first + c], classes);
        }
      });
      song.lyrics.forEach((row, l) => {
        for (let c = 0; c < width; ++c)
          cell(el, 7 + l, row[first + c], 'lyric' + (c % 2 ? ' separator' : ''));
      });
      measureElements.push(el);
      part.appendChild(el);
    }
    $('score').appendChild(part);
  }
  // The measure's element, built now if the slices have not reached it yet.
  function measureElement(measure) {
    if (measure >= measureElements.length) buildMeasures(measureElements.length, measure + 1);
    return measureElements[measure];
  }
  // The measures after the first screen, a slice at a time, so that the page
  // answers between them.
  function buildRest() {
    if (measureElements.length >= measureCount) {
      document.body.dataset.built = 'true';
      return;
    }
    buildMeasures(measureElements.length, Math.min(measureCount, measureElements.length + FIRST_MEASURES));
    later(buildRest);
  }
  function buildScore() {
    for (const el of $('score').children) measureElements.push(el);
    if (measureElements.length < FIRST_MEASURES)
      buildMeasures(measureElements.length, Math.min(measureCount, FIRST_MEASURES));
    // A tap on a measure, or on its number, plays from there.
    $('score').addEventListener('click', (event) => {
      const el = event.target.closest('.measure');
      if (!el) return;
      const m = Number(el.dataset.measure) - 1;
      state.cursor = m;
      play(m);
    });
  }
  function showMeasure(measure, playing) {
    if (measure === shownMeasure) return;
    if (shownMeasure >= 0) {
      measureElements[shownMeasure].classList.remove('playing');
      measureElements[shownMeasure].removeAttribute('aria-current');
    }
    shownMeasure = measure;
    state.cursor = measure;
    const el = measureElement(measure);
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

  // The program writes a row per voice: its radio and its box to mute it.
  function buildVoices() {
    document.querySelectorAll('#voice-rows .mute-choice input').forEach((box, voice) => {
      box.addEventListener('change', () => {
        state.muted[voice] = box.checked;
        applyMix();
      });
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
    if (song.sings) {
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
    const arrangement = reading.arrange(0, state.percent, state.countIn, null);
    const groups = Array.from(core.performance(arrangement));
    if (!groups.length) return null;
    // Sung, the file opens with a pause for the first consonants, as Play.
    const pause = state.sing ? reading.longestLead : 0;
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
      await read;
      await decodingAll;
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
  // What comes once the parser has gone past this script: the song's reading
  // as soon as the sound is parsed, Play once the recordings of the first
  // beat are decoded too, then the other measures.
  let opened = false;
  let resolveRead = null;
  const read = new Promise((resolve) => { resolveRead = resolve; });
  function readSound() {
    parsed('sound').then((element) => {
      Object.assign(song, JSON.parse(element.textContent));
      listRecordings();
      reading = core.reading(song);
      resolveRead();
      openSound();
    }, () => say(T.not_loaded));
  }
  function openSound() {
    if (!reading.eventCount) {
      say(T.no_notes);
      later(offerMicrophone);
      later(buildRest);
      return;
    }
    decodeAll(reading.recordingsOf(recordings, 0, 1, state)).then(() => {
      opened = true;
      say('');
      $('play').disabled = false;
      document.body.dataset.ready = 'true';
    }, () => say(T.not_loaded)).finally(() => {
      later(offerMicrophone);
      later(reading.events); // what is not read yet, before Play needs it
      later(buildRest);
    });
  }
  // Singing with the microphone is set up once Play is offered, as nothing
  // of it can be used before.
  function offerMicrophone() {
    SingersPageMic({
      song, T, fill, $, state, play, stop, applyMix, measureElement,
      performance: core.performance,
      reading: () => reading,
      audioContext,
      audio: () => (audio ? audio.ctx : null),
      isOpen: () => opened,
    });
  }
  // When the page has nothing more pressing to do.
  function later(task) {
    if (window.requestIdleCallback) requestIdleCallback(task, { timeout: 100 });
    else setTimeout(task, 0);
  }

  buildVoices();
  buildSettings();
  buildScore();
  showMeasure(0, false);
  if (song.plays) say(T.loading);
  readSound();
})();
