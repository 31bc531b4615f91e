// "Chanter avec le micro": the page plays the other voices while the singer
// sings hers, listens through the microphone, draws her pitch over her part
// and judges each note once it is sung (SingersPageListen). Nothing heard is
// kept or sent: the sound stays in this page's memory until the pass is
// judged, and the microphone is released when the pass ends.
//
// The page gives it what it needs (`page`): its song, texts, settings, audio
// context and player, once Play is offered.
function SingersPageMic(page) {
  'use strict';
  const listen = SingersPageListen;
  const { song, T, fill, $, state } = page;
  // The song's time 0 is heard this long after the microphone opens (a
  // count-in, when chosen, is played before it, and adds its length): a
  // recorded answer laid that far into its file lines up with the song.
  const START_MS = 2000;
  // The share of its volume the singer's own voice keeps when she asks to
  // hear it.
  const OWN_VOICE_QUIET = 0.25;
  // The page reads what the microphone brought this often; the analyser
  // holds more than a second, so a page that falls behind loses nothing.
  const READ_MS = 50;
  const HOLD = 32768;
  // After the last note, the microphone is heard this much longer, for the
  // latencies and the tracker's frame.
  const TAIL_SECONDS = 0.3;
  const CORRECTION_KEY = 'kantilo.microphone_correction_ms';
  const MARKS = { in_tune: '✓', sharp: '↑', flat: '↓', early: '←', late: '→', missing: '✗' };
  const WORDS = {
    in_tune: T.mic_in_tune, sharp: T.mic_sharp, flat: T.mic_flat,
    early: T.mic_early, late: T.mic_late, missing: T.mic_missing,
  };

  // The first reading of the stored correction opens the page's storage,
  // slow enough on a phone to wait until the page is idle; a pass reads it
  // first if it is still unread.
  let correctionMs = null;
  function storedCorrection() {
    if (correctionMs === null) {
      correctionMs = 0;
      try { correctionMs = Number(localStorage.getItem(CORRECTION_KEY)) || 0; } catch (e) { /* no storage */ }
      $('mic-correction').value = String(correctionMs);
    }
    return correctionMs;
  }
  let lastInputLatency = null;
  let pass = null;

  function audioLatencies(ctx, track) {
    const settings = track && track.getSettings ? track.getSettings() : {};
    return {
      output: ctx ? ctx.outputLatency || ctx.baseLatency || 0 : null,
      input: typeof settings.latency === 'number' ? settings.latency : lastInputLatency,
    };
  }
  // The length of a count-in measure at the practice tempo, rounded as the
  // page's schedule rounds it.
  function countInMs() {
    if (!state.countIn) return 0;
    return Math.round(song.beats * 6000 * song.factor / (song.tempo * state.percent));
  }
  const startMs = () => START_MS + countInMs();
  function showSettings(latencies) {
    const ms = (seconds) => (seconds === null || seconds === undefined ? '…' : String(Math.round(seconds * 1000)));
    $('mic-line').textContent = fill(T.mic_line, startMs(), ms(latencies.output), ms(latencies.input));
  }

  // -------------------------------------------------------------------
  // The microphone's samples, each on the audio clock. An analyser node
  // holds the latest samples; beside it a second one holds a ramp that
  // rises by one second a second from the moment the microphone joined the
  // graph, so that each read tells exactly which samples are new.
  function capture(ctx, stream) {
    // The microphone opened when it gave its first sample: the graph hears
    // exact silence until then, and a microphone always hears some noise.
    let first = null;
    const source = ctx.createMediaStreamSource(stream);
    const heard = ctx.createAnalyser();
    const clockTap = ctx.createAnalyser();
    heard.fftSize = clockTap.fftSize = HOLD;
    const clock = ctx.createConstantSource();
    const silent = ctx.createGain();
    silent.gain.value = 0;
    source.connect(heard).connect(silent);
    clock.connect(clockTap).connect(silent);
    silent.connect(ctx.destination);
    const joinedAt = ctx.currentTime;
    clock.offset.setValueAtTime(0, joinedAt);
    clock.offset.linearRampToValueAtTime(36000, joinedAt + 36000);
    clock.start(joinedAt);

    const rate = ctx.sampleRate;
    let samples = new Float32Array(rate * 30);
    let length = 0;
    // A one-sample read gives the oldest sample held: unchanged, the audio
    // thread wrote nothing between the reads.
    const got = new Float32Array(HOLD), before = new Float32Array(HOLD), after = new Float32Array(1);
    return {
      rate,
      get samples() { return samples; },
      get length() { return length; },
      // Takes what arrived since the last read; false when the audio thread
      // wrote between the reads, to be read next time.
      read() {
        clockTap.getFloatTimeDomainData(before);
        heard.getFloatTimeDomainData(got);
        clockTap.getFloatTimeDomainData(after);
        const last = before[HOLD - 1];
        if (after[0] !== before[0] || last <= 0) return false;
        const end = Math.round(last * rate) + 1;
        const fresh = Math.min(end - length, HOLD);
        if (fresh <= 0) return true;
        if (end > samples.length) {
          const bigger = new Float32Array(Math.max(end, 2 * samples.length));
          bigger.set(samples.subarray(0, length));
          samples = bigger;
        }
        // Samples lost while the page was away stay silent.
        samples.set(got.subarray(HOLD - fresh), end - fresh);
        for (let i = length; first === null && i < end; ++i) if (samples[i] !== 0) first = i;
        length = end;
        return true;
      },
      // When the microphone opened on the audio clock; null until it has,
      // or a second has passed in silence.
      openAt() {
        if (first === null && length < rate) return null;
        return joinedAt + (first === null ? 0 : first / rate);
      },
      // The audio clock of a sample.
      clockOf: (sample) => joinedAt + sample / rate,
      close() {
        clock.stop();
        for (const node of [source, heard, clockTap, clock, silent]) node.disconnect();
        for (const track of stream.getTracks()) track.stop();
      },
    };
  }

  // -------------------------------------------------------------------
  // One pass: from the microphone's opening to the result.
  function voiceRange(channel) {
    const pitches = page.reading().events().filter((e) => e.on && e.channel === channel).map((e) => e.pitch);
    return [Math.min(...pitches), Math.max(...pitches)];
  }
  async function begin() {
    if (pass || state.focus < 0) return;
    const voice = state.focus, channel = voice + 1;
    $('mic-start').disabled = $('mic-again').disabled = true;
    page.stop();
    const { ctx } = page.audioContext(true);
    let stream;
    try {
      stream = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false },
        video: false,
      });
    } catch (e) {
      $('mic-advice').textContent = T.mic_refused;
      $('mic-start').disabled = $('mic-again').disabled = false;
      page.play(state.loop ? state.loopFirst : state.cursor);
      return;
    }
    const heard = capture(ctx, stream);
    const latencies = audioLatencies(ctx, stream.getAudioTracks()[0]);
    lastInputLatency = latencies.input;
    showSettings(latencies);
    const [lowest, highest] = voiceRange(channel);
    pass = {
      voice, channel, heard, latencies, align: null, frames: [], notes: [], turnsJudged: 0, ended: false,
      reader: listen.frameReader(listen.tracker(lowest, highest, heard.rate)),
      tolerance: Number($('mic-tolerance').value),
    };
    state.pass = { channel, gain: $('mic-own').checked ? OWN_VOICE_QUIET : 0 };
    page.applyMix();
    clearMarks();
    $('mic-result').hidden = true;
    delete $('mic-result').dataset.done;
    $('mic-start').setAttribute('aria-pressed', 'true');
    pass.timer = setInterval(listenNow, READ_MS);
  }
  // The performance, once the microphone has opened.
  function perform(p) {
    const ctx = page.audioContext().ctx;
    p.align = listen.alignment({
      openAt: p.heard.openAt(), startMs: startMs(), outputLatency: p.latencies.output || 0,
      inputLatency: p.latencies.input || 0, correctionMs: storedCorrection(),
    });
    const { align, channel, latencies } = p;
    page.play(state.loop ? state.loopFirst : state.cursor, {
      // The performance's due 0: the song's time 0 less the count-in.
      begin(arrangement) {
        const beatMs = Number(arrangement.beatMs.n) / Number(arrangement.beatMs.d);
        const zeroMs = state.countIn ? Math.round(song.beats * beatMs) : 0;
        // A loop is judged turn by turn, for as long as a singer may sing it.
        const until = arrangement.period ? 100 * Number(arrangement.period.n) / Number(arrangement.period.d) * beatMs : Infinity;
        p.notes = listen.partNotes(page.performance(arrangement), channel, song.beats, until + zeroMs)
          .map((n) => ({ ...n, onMs: n.onMs - zeroMs, offMs: n.offMs - zeroMs, syllable: syllableOf(n), solfa: solfaOf(n) }));
        p.loop = Boolean(arrangement.period);
        p.started = true;
        return align.playAt - zeroMs / 1000;
      },
      end() {
        p.ended = true;
        p.endAt = ctx.currentTime + TAIL_SECONDS + (latencies.input || 0);
      },
    });
    // Nothing to play: the pass is over at once.
    if (!p.started) {
      p.ended = true;
      p.endAt = 0;
    }
  }
  // What arrived, analysed, drawn, and judged once a turn or the pass is over.
  function listenNow() {
    const p = pass;
    if (!p.heard.read()) return;
    if (!p.align) {
      if (p.heard.openAt() === null) return;
      perform(p);
    }
    const frames = p.reader.push(p.heard.samples, p.heard.length).map((f) => ({
      ms: p.align.songMs(p.heard.clockOf(f.sample)), hz: f.hz, level: f.level, bright: f.bright,
    }));
    p.frames.push(...frames);
    draw(frames);
    const heardMs = p.frames.length ? p.frames[p.frames.length - 1].ms : -Infinity;
    if (p.loop) {
      const turn = p.turnsJudged;
      const notes = p.notes.filter((n) => n.turn === turn);
      if (notes.length && heardMs >= notes[notes.length - 1].offMs + 50) {
        show(p, notes, turn);
        p.turnsJudged = turn + 1;
      }
    }
    if (p.ended && p.heard.clockOf(p.heard.length) >= p.endAt) finish();
  }
  function finish() {
    const p = pass;
    clearInterval(p.timer);
    p.heard.close();
    if (!p.loop) {
      const heardMs = p.frames.length ? p.frames[p.frames.length - 1].ms : -Infinity;
      show(p, p.notes.filter((n) => n.offMs <= heardMs), 0);
    }
    pass = null;
    state.pass = null;
    page.applyMix();
    $('mic-start').disabled = $('mic-again').disabled = false;
    $('mic-start').setAttribute('aria-pressed', 'false');
    $('mic-result').dataset.done = 'true';
  }

  // -------------------------------------------------------------------
  // What the singer sees.
  function voiceCells(measure, voice) {
    return page.measureElement(measure).querySelectorAll('.cell.r' + (3 + voice));
  }
  function syllableOf(note) {
    const column = note.measure * song.nb_col + 2 * Math.floor(note.beat);
    const lyric = (song.lyrics[0] || [])[column] || '';
    const cell = song.voices[pass.voice][column] || '';
    return Number.isInteger(note.beat) && lyric.trim() ? lyric.trim() : cell;
  }
  function solfaOf(note) {
    return song.voices[pass.voice][note.measure * song.nb_col + 2 * Math.floor(note.beat)] || '';
  }
  function clearMarks() {
    for (const cell of document.querySelectorAll('.cell[data-verdict]')) {
      delete cell.dataset.verdict;
      delete cell.dataset.mark;
      cell.removeAttribute('title');
    }
    for (const canvas of document.querySelectorAll('canvas.pitch-line')) canvas.remove();
  }
  // The singer's pitch, a line over her part: at the height of her row's
  // middle when in tune, a row's height higher for a semitone sharp.
  function canvasOf(measure) {
    const el = page.measureElement(measure);
    let canvas = el.querySelector('canvas.pitch-line');
    if (!canvas) {
      const row = voiceCells(measure, pass.voice)[0];
      canvas = document.createElement('canvas');
      canvas.className = 'pitch-line';
      canvas.setAttribute('aria-hidden', 'true');
      canvas.width = el.clientWidth;
      canvas.height = row.offsetHeight * 3;
      canvas.style.top = (row.offsetTop - row.offsetHeight) + 'px';
      el.appendChild(canvas);
    }
    return canvas;
  }
  function draw(frames) {
    for (const f of frames) {
      if (f.hz <= 0) continue;
      const n = pass.notes.find((note) => f.ms >= note.onMs && f.ms < note.offMs);
      if (!n) continue;
      const canvas = canvasOf(n.measure);
      if (n.turn !== canvas.turn) {
        canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
        canvas.turn = n.turn;
      }
      let cents = listen.centsFrom(f.hz, n.pitch);
      cents -= 1200 * Math.round(cents / 1200);
      const cells = voiceCells(n.measure, pass.voice);
      const beatCell = (b) => cells[Math.min(cells.length - 1, 2 * b)];
      const b = Math.floor(n.beat);
      const left = beatCell(b).offsetLeft;
      const right = 2 * (b + 1) < cells.length ? beatCell(b + 1).offsetLeft : canvas.width;
      const within = (n.beat - b) + (f.ms - n.onMs) / (n.offMs - n.onMs) * n.length;
      const x = left + Math.min(1, within) * (right - left);
      const y = canvas.height / 2 - Math.max(-1.5, Math.min(1.5, cents / 100)) * canvas.height / 3;
      const g = canvas.getContext('2d');
      g.fillStyle = Math.abs(cents) <= pass.tolerance ? '#1a7f37' : '#b3261e';
      g.fillRect(x - 1, y - 1, 2, 2);
    }
  }
  function beatText(beat) {
    return (beat + 1).toLocaleString(document.documentElement.lang || undefined, { maximumFractionDigits: 2 });
  }
  function show(p, notes, turn) {
    const verdicts = listen.judge(notes, p.frames, p.tolerance);
    const rows = [];
    const byCell = new Map();
    notes.forEach((n, i) => {
      const v = verdicts[i];
      const number = song.numbers[n.measure * song.nb_col] || String(n.measure + 1);
      rows.push([number, beatText(n.beat), n.syllable, WORDS[v.verdict],
        v.cents === null ? '' : String(v.cents), v.ms === null ? '' : String(v.ms)]);
      const cell = voiceCells(n.measure, p.voice)[2 * Math.floor(n.beat)];
      // A cell of several notes shows the first that is not right.
      if (cell && (!byCell.has(cell) || byCell.get(cell).verdict === 'in_tune')) byCell.set(cell, v);
    });
    for (const [cell, v] of byCell) {
      cell.dataset.verdict = v.verdict;
      const figure = v.verdict === 'sharp' || v.verdict === 'flat' ? Math.abs(v.cents)
        : v.verdict === 'early' || v.verdict === 'late' ? Math.abs(v.ms) : '';
      cell.dataset.mark = MARKS[v.verdict] + figure;
      cell.title = WORDS[v.verdict];
    }
    const body = $('mic-table').tBodies[0];
    body.replaceChildren(...rows.map((cells) => {
      const tr = document.createElement('tr');
      for (const text of cells) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.appendChild(td);
      }
      return tr;
    }));
    $('mic-summary').textContent = fill(T.mic_summary, listen.rightCount(verdicts), verdicts.length);
    $('mic-result').hidden = false;
    $('mic-result').dataset.turns = String(turn + 1);
  }
  // -------------------------------------------------------------------
  function build() {
    // Shown from the start, so that the first screen is laid out once where
    // a microphone can be asked for (nearly everywhere); hidden where not.
    if (!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia)) {
      $('mic').hidden = true;
      return;
    }
    for (const cents of listen.TOLERANCES) {
      const option = new Option(fill(T.mic_cents, cents), String(cents), false, cents === listen.DEFAULT_TOLERANCE);
      $('mic-tolerance').appendChild(option);
    }
    const correction = $('mic-correction');
    if (window.requestIdleCallback) requestIdleCallback(storedCorrection, { timeout: 2000 });
    else setTimeout(storedCorrection, 1000);
    correction.addEventListener('change', () => {
      correctionMs = Math.round(Number(correction.value) || 0);
      correction.value = String(correctionMs);
      try { localStorage.setItem(CORRECTION_KEY, String(correctionMs)); } catch (e) { /* no storage */ }
    });
    const offer = () => {
      $('mic-start').disabled = Boolean(pass) || state.focus < 0 || !page.isOpen();
      showSettings(audioLatencies(page.audio(), null));
    };
    for (const input of document.querySelectorAll('input[name="focus"], #count-in, #tempo'))
      input.addEventListener('change', offer);
    $('mic-start').addEventListener('click', begin);
    $('mic-again').addEventListener('click', begin);
    offer();
  }
  build();
}
