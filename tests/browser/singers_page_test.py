#!/usr/bin/python3
"""The singers' page in a real browser: Debian's Chromium, headless, driven
through chromedriver, with the network closed.

    singers_page_test.py KANTILO_CLI TEST_BANK WORK_DIR [SCREENSHOT.png [TEST...]]
"""
import array
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import wave

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CLI, BANK, WORK = sys.argv[1:4]
SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 else os.path.join(WORK, "singers_page.png")

HOSTILE_TITLE = 'Hira </script><b>fitsapana</b>'
HOSTILE_AUTHOR = 'Rakoto & <i>Rabe</i>, Ravao'
HOSTILE_LYRICS = ['<img src=x onerror="window.pwned=1">',
                  '</script><script>window.pwned=2</script>']
FREE_MARK = 'Mafilofilo'
KEY_MARK = 'Do dia G'

# Beat cells of the four voices, measure by measure: single notes separated by
# silence, so that each onset can be found in the sound; every voice sings
# pitch 60 alone once (measures 1 and 2) so their levels can be compared.
VOICES = [
    ["d", "", "", "",   "", "", "", "",    "m", "", "r.m", "",  ".r.", "", "s", "",  "d", "-", "-", "",  "", "", "d.", ""],
    ["", "", "d", "",   "", "", "", "",    "d", "", "", "",     "", "", "m", "",    "", "", "", "",     "", "", "", ""],
    ["", "", "", "",    "d'", "", "", "",  "s", "", "", "",     "", "", "d'", "",   "", "", "", "",     "", ".r", "", ""],
    ["", "", "", "",    "", "", "d'", "",  "d", "", "", "",     "", "", "d", "",    "", "", "", "",     "", "", "", ""],
]
LYRICS = [
    ["Ha", "", "le", "",  "lu", "", "ia", "",  "A", "", "men", "",  "o", "", "ry", "",  "Ma", "", "", "",  "", "", "ka", ""],
    [HOSTILE_LYRICS[0], "", "", "",  "", "", "", "",  HOSTILE_LYRICS[1], "", "", "",  "", "", "", "",  "", "", "", "",  "", "", "", ""],
]
BEATS = 4
WIDTH = 2 * BEATS - 1
MEASURES = len(VOICES[0]) // BEATS


def grid_rows(voices=VOICES, lyrics=LYRICS, marks=None):
    """The twelve grid rows as `kantilo-cli save` takes them."""
    marks = {0: FREE_MARK, 2 * WIDTH: KEY_MARK} if marks is None else marks
    columns = WIDTH * (len(voices[0]) // BEATS)
    rows = []
    for row in range(12):
        cells = []
        beat = 0
        for column in range(columns):
            separator = (column % WIDTH) % 2 == 1
            text = ""
            if row == 0:
                text = marks.get(column, "")
            elif 2 <= row <= 5:
                text = ":" if separator else voices[row - 2][beat]
            elif 6 <= row < 6 + len(lyrics) and not separator:
                text = lyrics[row - 6][beat]
            if not separator:
                beat += 1
            cells.append(text)
        rows.append(cells)
    return rows


def run(*args, language="mg"):
    """`kantilo-cli` in `language`: the interface's own texts unless told."""
    env = dict(os.environ, KANTILO_LANGUAGE=language)
    return subprocess.run([CLI, *args], check=True, capture_output=True, text=True,
                          env=env).stdout


def wav_frames(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    return rate, samples


def power(samples, rate, start_ms, end_ms):
    """Mean power of both channels together between two moments."""
    a = max(0, int(start_ms * rate / 1000)) * 2
    b = min(len(samples), int(end_ms * rate / 1000) * 2)
    chunk = samples[a:b]
    return sum(v * v for v in chunk) / max(1, len(chunk) // 2)


def onset_ms(samples, rate, expected_ms, threshold):
    """The first moment after a silence near `expected_ms` where the sound
    rises above `threshold`."""
    a = int((expected_ms - 40) * rate / 1000) * 2
    b = int((expected_ms + 40) * rate / 1000) * 2
    for i in range(max(0, a), min(len(samples), b)):
        if abs(samples[i]) > threshold:
            return (i // 2) * 1000.0 / rate
    return None


def level(samples, rate, start_ms, end_ms):
    """Root mean square of both channels together between two moments."""
    return math.sqrt(power(samples, rate, start_ms, end_ms))


def first_sound_ms(samples, rate, start_ms, end_ms, threshold, window_ms=0):
    """The first moment between two moments where the sound (one sample, or
    the level over `window_ms`) rises above `threshold`."""
    step = 1 if window_ms else 1000.0 / rate
    t = start_ms
    while t < end_ms:
        value = level(samples, rate, t, t + window_ms) if window_ms else \
            abs(samples[int(t * rate / 1000) * 2])
        if value > threshold:
            return t
        t += step
    return None


SET_CONTROL = """
    const e = document.getElementById(arguments[0]);
    if (e.type === 'checkbox' || e.type === 'radio') e.checked = arguments[1];
    else e.value = arguments[1];
    e.dispatchEvent(new Event('input', {bubbles: true}));
    e.dispatchEvent(new Event('change', {bubbles: true}));"""


def sung_as_triples(sound):
    """The page's sound with its sung notes, three numbers each, grouped."""
    flat = sound["sung"]
    sound["sung"] = [flat[i:i + 3] for i in range(0, len(flat), 3)]
    return sound


def chromium(*flags):
    """A headless Chromium with a phone's screen and the network closed, with
    `flags` besides; and its profile folder."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="kantilo-chromium-")
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
                 # The network is closed: any request would fail, and is seen in the log.
                 "--proxy-server=http://127.0.0.1:9", "--host-resolver-rules=MAP * ~NOTFOUND",
                 "--autoplay-policy=no-user-gesture-required",
                 "--window-size=360,740", *flags]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    return driver, profile


class SingersPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)
        cls.downloads = os.path.join(WORK, "downloads")
        os.makedirs(cls.downloads)
        show = {"title": HOSTILE_TITLE, "author": HOSTILE_AUTHOR, "key": "C", "tempo": "120",
                "time_signature": "4/4", "rows": grid_rows()}
        song_json = os.path.join(WORK, "song.json")
        with open(song_json, "w", encoding="utf-8") as f:
            json.dump(show, f, ensure_ascii=False)
        cls.solfa = os.path.join(WORK, "song.solfa")
        run("save", song_json, cls.solfa)
        cls.page = os.path.join(WORK, "song.html")
        run("share", cls.solfa, cls.page, "--bank", BANK)
        cls.english_page = os.path.join(WORK, "song-en.html")
        run("share", cls.solfa, cls.english_page, "--bank", BANK, language="en")
        cls.shown = json.loads(run("show", cls.solfa))
        cls.events = [json.loads(line) for line in run("events", cls.solfa).splitlines()][1:]

        cls.driver, cls.profile = chromium()
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})
        cls.driver.get("file://" + cls.page)
        cls.wait_for("return document.body.dataset.ready === 'true'")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    @classmethod
    def wait_for(cls, script, timeout=30):
        return WebDriverWait(cls.driver, timeout, poll_frequency=0.05).until(
            lambda d: d.execute_script(script))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def reload(self, page=None):
        self.driver.get("file://" + (page or self.page))
        self.wait_for("return document.body.dataset.ready === 'true'")

    def set_control(self, element_id, value):
        """Sets an input as a user would, and lets the page hear of it."""
        self.js(SET_CONTROL, element_id, value)

    def sound(self):
        """What the page plays from: its events, recordings and sung notes,
        each sung note as [event, recording, consonant ms]."""
        return sung_as_triples(
            self.js("return JSON.parse(document.getElementById('sound').textContent)"))

    # ------------------------------------------------------------------
    def test_loads_offline_without_any_request(self):
        self.driver.get_log("performance")  # what the browser did before the page
        self.reload()
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertTrue(requests, "the log shows the page's own load")
        for url in requests:
            self.assertTrue(url.split(":", 1)[0] in ("file", "data", "blob"), url)
        self.assertIn("file://" + self.page, requests)
        resources = self.js("return performance.getEntriesByType('resource')"
                            ".map(e => e.name).filter(n => !/^(data|blob):/.test(n))")
        self.assertEqual(resources, [])

    def test_every_measure_syllable_and_lyric_is_shown(self):
        self.reload()
        # The measures past the first screen follow once the page offers Play.
        self.wait_for("return document.body.dataset.built === 'true'")
        rows = self.shown["rows"]
        measures = self.js("return Array.from(document.querySelectorAll('.measure')).map(m => ({"
                           "number: m.querySelector('.number').textContent,"
                           "voices: Array.from(m.querySelectorAll('.cell.voice')).map(c => c.textContent),"
                           "lyrics: Array.from(m.querySelectorAll('.cell.lyric')).map(c => c.textContent),"
                           "marks: Array.from(m.querySelectorAll('.cell.mark')).map(c => c.textContent)"
                           "}))")
        self.assertEqual(len(measures), MEASURES)
        for m, shown in enumerate(measures):
            columns = range(m * WIDTH, (m + 1) * WIDTH)
            with self.subTest(measure=m + 1):
                self.assertEqual(shown["number"], rows[1][m * WIDTH])
                self.assertEqual(shown["voices"], [rows[r][c] for r in range(2, 6) for c in columns])
                self.assertEqual(shown["lyrics"], [rows[r][c] for r in (6, 7) for c in columns])
                self.assertEqual([t for t in shown["marks"] if t],
                                 [rows[0][c] for c in columns if rows[0][c]])
        self.assertIn(":", measures[0]["voices"])
        self.assertIn(KEY_MARK, measures[2]["marks"])
        heading = self.js("return [document.getElementById('title').textContent,"
                          "Array.from(document.getElementById('author').children)"
                          ".map(e => e.textContent),"
                          "document.getElementById('key-line').innerText, document.title]")
        self.assertEqual(heading[0], HOSTILE_TITLE)
        self.assertEqual(heading[1], ["Rakoto & <i>Rabe</i>", " Ravao"])
        self.assertIn("Do dia C", heading[2])
        self.assertIn("4/4", heading[2])
        self.assertEqual(heading[3], HOSTILE_TITLE)

    def test_hostile_texts_show_literally_and_run_nothing(self):
        self.reload()
        lyrics = self.js("return Array.from(document.querySelectorAll('.cell.lyric'))"
                         ".map(c => c.textContent)")
        for text in HOSTILE_LYRICS:
            self.assertIn(text, lyrics)
        self.assertIsNone(self.js("return window.pwned === undefined ? null : window.pwned"))
        self.assertEqual(self.js("return document.querySelectorAll('img, i, #score b').length"), 0)
        # The page's own: the song, the code, the sound and one per recording,
        # the code alone run.
        own = 3 + len(self.sound()["samples"]["recordings"])
        self.assertEqual(self.js("return document.scripts.length"), own)
        self.assertEqual(self.js("return Array.from(document.scripts).filter(s => !s.type).length"), 1)
        with open(self.page, encoding="utf-8") as f:
            source = f.read()
        self.assertNotIn("<img", source)
        self.assertEqual(source.count("</script>"), own)

    def test_the_measures_written_in_the_page_are_those_the_page_builds(self):
        """The program writes the first measures, so that a phone shows them
        before the script has run; the page builds the others alike."""
        with open(self.page, encoding="utf-8") as f:
            source = f.read()
        built = os.path.join(WORK, "built.html")
        with open(built, "w", encoding="utf-8") as f:
            f.write(re.sub(r'(<main id="score"[^>]*>).*?(</main>)', r"\1\2", source,
                           count=1, flags=re.S))
        first = "return Array.from(document.querySelectorAll('.measure')).slice(0, 4)" \
                ".map(m => m.outerHTML)"
        self.reload()
        written = self.js(first)
        self.reload(built)
        self.assertEqual(self.js(first), written)
        self.assertEqual(len(written), 4)
        self.assertNotIn("style=", "".join(written))

    def test_no_sideways_scroll_on_a_phone(self):
        self.reload()
        widths = self.js("return [document.documentElement.scrollWidth,"
                         "document.documentElement.clientWidth, window.innerWidth]")
        self.assertEqual(widths[2], 360)
        self.assertLessEqual(widths[0], widths[1])
        # The measures reflow into lines, none squeezed below its own content.
        measures = self.js("return Array.from(document.querySelectorAll('.measure'))"
                           ".map(m => [m.offsetTop, m.scrollWidth, m.clientWidth])")
        self.assertGreater(len({top for top, _, _ in measures}), 1)
        for number, (_, content, width) in enumerate(measures, start=1):
            with self.subTest(measure=number):
                self.assertLessEqual(content, width)
        self.driver.save_screenshot(SCREENSHOT)

    def test_every_control_has_its_name_in_the_language_of_the_page(self):
        french = {"lang": "fr", "legend": "Voix", "key": "Do dia C", "tempo": "100 %",
                  "measure": "Jouer depuis la mesure 1",
                  "position": "Mesure 1 sur %d" % MEASURES,
                  "names": ["Lecture", "Tempo de travail", "Boucle", "Décompte", "Soprano",
                            "Alto", "Ténor", "Basse", "Tutti", "Télécharger l'audio",
                            "Chanter les notes", "Boucle : première mesure",
                            "Boucle : dernière mesure", "Muet : Ténor", "Position",
                            "Chanter avec le micro"],
                  "microphone": "Réglages du micro : départ 2000 ms",
                  "columns": ["Mesure", "Temps", "Syllabe", "Verdict", "Cents", "ms"]}
        english = {"lang": "en", "legend": "Voices", "key": "Key C", "tempo": "100%",
                   "measure": "Play from bar 1", "position": "Bar 1 of %d" % MEASURES,
                   "names": ["Play", "Practice tempo", "Loop", "Count-in", "Soprano", "Alto",
                             "Tenor", "Bass", "Tutti", "Download audio", "Sing the notes",
                             "Loop: first bar", "Loop: last bar", "Mute: Tenor", "Position",
                             "Sing with the microphone"],
                   "microphone": "Microphone settings: start 2000 ms",
                   "columns": ["Measure", "Beat", "Syllable", "Verdict", "Cents", "ms"]}
        for page, wanted in ((self.page, french), (self.english_page, english)):
            with self.subTest(lang=wanted["lang"]):
                self.reload(page)
                self.wait_for("return document.getElementById('mic-line').textContent !== ''")
                names = self.js("""
                    const name = (e) => e.getAttribute('aria-label') ||
                        (e.labels && e.labels[0] ? e.labels[0].textContent.trim()
                                                 : e.textContent.trim());
                    return Array.from(document.querySelectorAll(
                        'button:not(.number), input, select')).map(name);""")
                for name in wanted["names"]:
                    self.assertIn(name, names)
                shown = self.js("""
                    const $ = (id) => document.getElementById(id);
                    return [document.documentElement.lang,
                            document.querySelector('#voices legend').textContent,
                            $('key-line').innerText, $('tempo-value').textContent,
                            document.querySelector('.number').getAttribute('aria-label'),
                            $('position').getAttribute('aria-valuetext')];""")
                self.assertEqual(shown[0], wanted["lang"])
                self.assertEqual(shown[1], wanted["legend"])
                self.assertIn(wanted["key"], shown[2])
                self.assertEqual(shown[3:], [wanted["tempo"], wanted["measure"],
                                             wanted["position"]])
                self.assertEqual(self.js("return document.getElementById('tempo').value"), "100")
                self.assertTrue(self.js("return document.getElementById('mic-line').textContent")
                                .startswith(wanted["microphone"]))
                self.assertEqual(self.js("return Array.from(document.querySelectorAll('#mic-table th'))"
                                         ".map(th => th.textContent)"), wanted["columns"])
        # Nothing of the interface's own words is left on the English page.
        words = self.js("return document.getElementById('heading').innerText + ' ' +"
                        "document.getElementById('settings').innerText")
        for text in ["Do dia", "Voix", "Boucle", "muet", "Décompte", "Chanter", "Télécharger"]:
            self.assertNotIn(text, words)
        for word in ["de", "à"]:
            self.assertNotIn(word, words.split())
        self.assertIn("from", words.split())

    # ------------------------------------------------------------------
    def download(self, percent, focus, sing=False):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.reload()
        self.set_control("tempo", str(percent))
        if sing:
            self.set_control("sing", True)
        self.js("document.querySelector('input[name=focus][value=\"%d\"]').click()" % focus)
        self.driver.find_element(By.ID, "download").click()
        done = lambda d: [n for n in os.listdir(self.downloads) if n.endswith(".wav")]
        WebDriverWait(self.driver, 120, poll_frequency=0.1).until(done)
        self.wait_for("return !document.getElementById('download').disabled")
        name = done(self.driver)[0]
        return name, wav_frames(os.path.join(self.downloads, name))

    def isolated_onsets(self):
        """Due times of the note-on groups that follow a silence of 300 ms."""
        sounding, quiet_since, onsets = set(), -10 ** 9, []
        for e in self.events:
            key = (e["channel"], e["pitch"])
            if e["type"] == "on":
                if not sounding and e["due_ms"] - quiet_since >= 300 and \
                        (not onsets or onsets[-1] != e["due_ms"]):
                    onsets.append(e["due_ms"])
                sounding.add(key)
            else:
                sounding.discard(key)
                if not sounding:
                    quiet_since = e["due_ms"]
        return onsets

    def check_onsets(self, samples, rate, scale):
        onsets = self.isolated_onsets()
        self.assertGreaterEqual(len(onsets), 8)
        peak = max(abs(v) for v in samples)
        for due in onsets:
            found = onset_ms(samples, rate, due * scale, peak * 0.02)
            with self.subTest(due_ms=due, scale=scale):
                self.assertIsNotNone(found)
                self.assertLessEqual(abs(found - due * scale), 5.0)

    def test_downloaded_audio_follows_the_events_at_full_and_half_tempo(self):
        for percent, scale in ((100, 1), (50, 2)):
            name, (rate, samples) = self.download(percent, -1)
            self.assertEqual(rate, 44100)
            self.assertTrue(name.endswith(" - Tutti.wav" if percent == 100 else " - Tutti 50 %.wav"),
                            name)
            self.check_onsets(samples, rate, scale)
            # The soprano's note held over three beats sounds on without a break.
            held = next(e["due_ms"] for e in self.events
                        if e["type"] == "on" and e["time"] == "16")
            start = power(samples, rate, (held + 100) * scale, (held + 300) * scale)
            late = power(samples, rate, (held + 1200) * scale, (held + 1400) * scale)
            self.assertGreater(late, start * 0.5)

    def solo_levels(self, samples, rate):
        """The level in dB of each voice's solo pitch-60 note of measures 1 and 2."""
        levels = []
        for channel in (1, 2, 3, 4):
            due = next(e["due_ms"] for e in self.events
                       if e["type"] == "on" and e["channel"] == channel and e["pitch"] == 60)
            levels.append(10 * math.log10(power(samples, rate, due + 100, due + 400)))
        return levels

    def test_a_focused_voice_stands_twelve_decibels_above_the_others(self):
        _, (rate, tutti) = self.download(100, -1)
        name, (rate, alto) = self.download(100, 1)
        self.assertTrue(name.endswith(" - Alto.wav"), name)
        even = self.solo_levels(tutti, rate)
        focused = self.solo_levels(alto, rate)
        for voice in (0, 2, 3):
            with self.subTest(voice=voice):
                self.assertAlmostEqual(even[1] - even[voice], 0, delta=1)
                self.assertAlmostEqual(focused[1] - focused[voice], 12, delta=1)
        self.assertAlmostEqual(focused[1], even[1], delta=1)

    # ------------------------------------------------------------------
    def sung_onsets(self, channels):
        """The isolated onsets of `isolated_onsets` with `channels` singing:
        (due, start, syllables) where start is when the group's sound should
        begin (the earliest consonant, each early by its own length but by no
        more than half the distance from its voice's previous note) and
        syllables those sung; and the pause the file opens with, the longest
        consonant."""
        data = self.sound()
        recordings = data["samples"]["recordings"]
        leads = {index: lead for index, _, lead in data["sung"]}
        names = {index: recordings[r]["sung"] for index, r, _ in data["sung"]}
        pause = max(leads.values())
        previous, starts, syllables = {}, {}, {}
        for index, e in enumerate(self.events):
            if e["type"] != "on":
                continue
            start = e["due_ms"]
            if e["channel"] in channels:
                lead = leads[index]
                if e["channel"] in previous:
                    lead = min(lead, (e["due_ms"] - previous[e["channel"]]) / 2)
                previous[e["channel"]] = e["due_ms"]
                start -= lead
                syllables.setdefault(e["due_ms"], set()).add(names[index])
            starts[e["due_ms"]] = min(starts.get(e["due_ms"], start), start)
        return pause, [(due, starts[due], syllables.get(due, set()))
                       for due in self.isolated_onsets()]

    def test_sung_vowels_fall_on_the_beat_after_their_consonants(self):
        self.reload()
        self.assertFalse(self.js("return document.getElementById('sing-setting').hidden"))
        cases = ((-1, " - Tutti.wav", (1, 2, 3, 4)), (1, " - Alto.wav", (2,)))
        for focus, suffix, channels in cases:
            name, (rate, samples) = self.download(100, focus, sing=True)
            self.assertTrue(name.endswith(suffix), name)
            pause, onsets = self.sung_onsets(channels)
            self.assertGreater(pause, 20)
            self.assertIn({"do"}, [sung for _, _, sung in onsets])
            peak = max(abs(v) for v in samples)
            for due, start, sung in onsets:
                due, start = due + pause, start + pause
                with self.subTest(focus=focus, due_ms=due, sung=sorted(sung)):
                    if not sung:  # a voice that plays: its note starts on the beat
                        found = onset_ms(samples, rate, due, peak * 0.02)
                        self.assertIsNotNone(found)
                        self.assertLessEqual(abs(found - due), 5.0)
                        continue
                    # The consonant sounds before the beat, not before its start...
                    first = first_sound_ms(samples, rate, start - 20, due, peak * 0.01)
                    self.assertIsNotNone(first)
                    self.assertGreaterEqual(first, start - 5)
                    self.assertLessEqual(first, due - 10)
                    # ...and the vowel reaches half its level on the beat (seen
                    # behind a "d": an "l" or an "r" is as loud as its vowel).
                    if sung != {"do"}:
                        continue
                    steady = level(samples, rate, due + 100, due + 200)
                    vowel = first_sound_ms(samples, rate, start, due + 100, 0.5 * steady,
                                           window_ms=10)
                    self.assertIsNotNone(vowel)
                    self.assertLessEqual(abs(vowel - due), 20.0)
            if focus == -1:
                # The soprano's note held over three beats holds its vowel.
                held = pause + next(e["due_ms"] for e in self.events
                                    if e["type"] == "on" and e["time"] == "16")
                early = power(samples, rate, held + 150, held + 350)
                late = power(samples, rate, held + 1200, held + 1400)
                self.assertGreater(late, early * 0.5)

    # ------------------------------------------------------------------
    def watch_measures(self):
        """Records every measure the page highlights from now on."""
        self.js("""
            window.shownMeasures = [];
            new MutationObserver((records) => {
              for (const r of records)
                if (r.target.classList.contains('playing'))
                  window.shownMeasures.push(Number(r.target.dataset.measure));
            }).observe(document.getElementById('score'),
                       {subtree: true, attributes: true, attributeFilter: ['class']});""")

    def test_tapping_a_measure_plays_from_there(self):
        self.reload()
        self.watch_measures()
        lyric = self.driver.find_element(By.CSS_SELECTOR, ".measure[data-measure='3'] .cell.lyric")
        self.js("arguments[0].scrollIntoView({block: 'center'})", lyric)
        lyric.click()
        self.wait_for("return window.shownMeasures.length >= 2", timeout=20)
        shown = self.js("return window.shownMeasures")
        self.assertEqual(shown[:2], [3, 4])
        self.assertEqual(self.js("return document.getElementById('play')"
                                 ".getAttribute('aria-pressed')"), "true")
        self.driver.find_element(By.ID, "play").click()
        self.assertEqual(self.js("return document.getElementById('play')"
                                 ".getAttribute('aria-pressed')"), "false")

    def test_the_loop_repeats_its_range_sung_too(self):
        self.reload()
        self.set_control("sing", True)
        self.set_control("tempo", "150")
        self.set_control("loop-first", "2")
        self.set_control("loop-last", "3")
        self.set_control("loop", True)
        self.watch_measures()
        self.driver.find_element(By.ID, "play").click()
        self.wait_for("return window.shownMeasures.length >= 5", timeout=30)
        self.driver.find_element(By.ID, "play").click()
        self.assertEqual(self.js("return window.shownMeasures")[:5], [2, 3, 2, 3, 2])


# ----------------------------------------------------------------------
# Singing with the microphone. Chromium takes a WAV file as its microphone,
# from the moment the page opens it: the answers are KANTILO's own alto,
# rendered alone and sung, laid so that the song's time 0 falls where the
# page starts the song, then changed measure by measure.
CHORALE = [
    ["s", "s", "l", "s",   "d'", "t", "d'", "-",  "l", "s", "l", "t",   "d'", "t", "d'", ""],
    ["m", "r", "f", "m",   "m", "f", "m", "r",    "f", "m", "d", "t,",  "m", "r", "d", ""],
    ["d", "t,", "d", "d",  "s", "s", "s", "s",    "d", "d", "f", "r",   "s", "s", "m", ""],
    ["d,", "s,", "f,", "d,", "d,", "r,", "d,", "s,", "f,", "d,", "l,", "s,", "d,", "s,", "d,", ""],
]
CHORALE_LYRICS = [["Ha", "le", "lu", "ia", "A", "men", "o", "", "Ma", "so", "va", "ny", "fa", "na", "va", ""]]
START_MS = 2000
SHARP_CENTS = 60
LATE_MS = 150
BEAT_MS = 500


def read_mono(path):
    with wave.open(path, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    return rate, [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]


def write_mono(path, rate, samples):
    """A microphone's file: as a microphone, it is never exactly silent."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(array.array("h", (max(-32767, min(32767, int(v) or 1 - 2 * (i % 2)))
                                        for i, v in enumerate(samples))).tobytes())


def resampled(samples, start, end, ratio):
    """Samples `start` to `end` read `ratio` times faster from `start`: the
    same sound that much higher, still starting at `start`, and a short
    silence where it ends sooner."""
    out = []
    for i in range(end - start):
        x = start + i * ratio
        k = int(x)
        out.append(samples[k] + (samples[k + 1] - samples[k]) * (x - k) if k + 1 < end else 0.0)
    return out


def sung_alto(work, percent):
    """KANTILO's alto of CHORALE sung alone at `percent`: the sample rate, the
    samples, and the sample of the song's time 0 (after the opening pause
    for the first consonant)."""
    silent = [[""] * len(CHORALE[0])] * 4
    alto = grid_rows([silent[0], CHORALE[1], silent[2], silent[3]], [], {})
    song = os.path.join(work, "alto.json")
    with open(song, "w", encoding="utf-8") as f:
        json.dump({"title": "Alto", "author": "", "key": "C", "tempo": "120",
                   "time_signature": "4/4", "rows": alto}, f)
    solfa, page, wav = (os.path.join(work, "alto" + ext) for ext in (".solfa", ".html", ".wav"))
    run("save", song, solfa)
    run("render", solfa, wav, "--sing", "--bank", BANK, "--tempo-percent", str(percent))
    # The pause is the first consonant's length, which the page of the same
    # song holds.
    run("share", solfa, page, "--bank", BANK)
    with open(page, encoding="utf-8") as f:
        source = f.read()
    start = source.index(">", source.index('<script type="application/json" id="sound"')) + 1
    data = sung_as_triples(json.loads(source[start:source.index("</script>", start)]))
    pause_ms = math.ceil(max(lead for _, _, lead in data["sung"][:1]))
    rate, samples = read_mono(wav)
    # Room to take the first consonant with what comes before it.
    before = rate
    return rate, [0.0] * before + samples, before + round(pause_ms * rate / 1000)


def answer(path, rate, samples, zero, pieces):
    """The microphone's file: silence, then `pieces` (first and last song
    milliseconds of the alto, each laid from a song millisecond) so that the
    song's time 0 is heard START_MS after the file starts."""
    at = lambda ms: round(ms * rate / 1000)
    out = [0.0] * at(START_MS)
    for first, last, laid in pieces:
        end = at(START_MS + laid) + at(last - first)
        out.extend([0.0] * max(0, end - len(out)))
        out[at(START_MS + laid):end] = samples[zero + at(first):zero + at(first) + end - at(START_MS + laid)]
    out.extend([0.0] * at(500))
    write_mono(path, rate, out)
    return out


def alto_answers(work, alto_onsets):
    """The answers: the alto sung as written; with measures 1 and 2 sharp, 3
    late and 4 silent; and measures 2 and 3 at half tempo twice over."""
    rate, samples, zero = sung_alto(work, 100)
    at = lambda ms: round((START_MS + ms) * rate / 1000)
    end_ms = (len(samples) - zero) * 1000 / rate
    written = answer(os.path.join(work, "written.wav"), rate, samples, zero, [(-300, end_ms, -300)])
    faulty = list(written)
    bar = 4 * BEAT_MS
    onsets = [ms for ms in alto_onsets if ms < 2 * bar] + [2 * bar]
    for on, off in zip(onsets, onsets[1:]):
        faulty[at(on):at(off)] = resampled(written, at(on), at(off), 2 ** (SHARP_CENTS / 1200))
    faulty[at(2 * bar):at(3 * bar + LATE_MS)] = faulty[at(2 * bar - LATE_MS):at(3 * bar)]
    faulty[at(3 * bar + LATE_MS):] = [0.0] * (len(faulty) - at(3 * bar + LATE_MS))
    write_mono(os.path.join(work, "faulty.wav"), rate, faulty)
    rate, slow, zero = sung_alto(work, 50)
    loop = (bar * 2 - 300, bar * 6 - 300)
    answer(os.path.join(work, "loop.wav"), rate, slow, zero, [(*loop, -300), (*loop, bar * 4 - 300)])


class SingingWithTheMicrophone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = os.path.join(WORK, "microphone")
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        song = os.path.join(cls.work, "chorale.json")
        with open(song, "w", encoding="utf-8") as f:
            json.dump({"title": "Chorale", "author": "", "key": "C", "tempo": "120",
                       "time_signature": "4/4",
                       "rows": grid_rows(CHORALE, CHORALE_LYRICS, {})}, f)
        solfa = os.path.join(cls.work, "chorale.solfa")
        run("save", song, solfa)
        cls.page = os.path.join(cls.work, "chorale.html")
        run("share", solfa, cls.page, "--bank", BANK, language="fr")
        events = [json.loads(line) for line in run("events", solfa).splitlines()][1:]
        cls.alto = [e["due_ms"] for e in events if e["type"] == "on" and e["channel"] == 2]
        alto_answers(cls.work, cls.alto)

    def open_page(self, *flags):
        driver, profile = chromium(*flags)
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        self.addCleanup(driver.quit)
        driver.get("file://" + self.page)
        self.wait = lambda script, timeout=30: WebDriverWait(driver, timeout, 0.05).until(
            lambda d: d.execute_script(script))
        self.wait("return document.body.dataset.ready === 'true'")
        # The microphone is offered once Play is.
        self.wait("return document.getElementById('mic-line').textContent !== ''")
        return driver

    def sing(self, answer, loop=None, percent=100):
        """Opens the page with `answer` as its microphone and starts a pass
        of the alto."""
        driver = self.open_page("--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream",
                                "--use-file-for-fake-audio-capture=%s%%noloop"
                                % os.path.join(self.work, answer))
        settings = {"tempo": str(percent)}
        if loop:
            settings.update({"loop-first": str(loop[0]), "loop-last": str(loop[1]), "loop": True})
        for element_id, value in settings.items():
            driver.execute_script(SET_CONTROL, element_id, value)
        driver.execute_script("document.querySelector('input[name=focus][value=\"1\"]').click()")
        line = driver.find_element(By.ID, "mic-line").text
        self.assertTrue(line.startswith("Réglages du micro : départ %d ms" % START_MS), line)
        driver.find_element(By.ID, "mic-start").click()
        return driver

    def verdicts(self, driver):
        return driver.execute_script(
            "return Array.from(document.querySelectorAll('#mic-table tbody tr'))"
            ".map(r => Array.from(r.cells).map(c => c.textContent))")

    def judged(self, answer):
        driver = self.sing(answer)
        self.wait("return document.getElementById('mic-result').dataset.done === 'true'")
        rows = self.verdicts(driver)
        self.assertEqual(len(rows), len(self.alto))
        self.assertEqual([r[0] for r in rows[:5]], ["1", "1", "1", "1", "2"])
        # Listening asked for nothing from outside the page.
        self.assertEqual(driver.execute_script(
            "return performance.getEntriesByType('resource')"
            ".map(e => e.name).filter(n => !/^(data|blob):/.test(n))"), [])
        return driver, rows

    def test_the_alto_sung_as_written_is_right(self):
        driver, rows = self.judged("written.wav")
        for row in rows:
            with self.subTest(row=row):
                self.assertEqual(row[3], "juste")
        self.assertEqual(driver.find_element(By.ID, "mic-summary").text,
                         "%d notes sur %d justes" % (len(rows), len(rows)))

    def test_sharp_late_and_missing_measures_are_marked(self):
        driver, rows = self.judged("faulty.wav")
        wanted = {"1": "trop haut", "2": "trop haut", "3": "en retard", "4": "manquante"}
        for row in rows:
            with self.subTest(row=row):
                self.assertEqual(row[3], wanted[row[0]])
                if row[0] in "12":
                    self.assertAlmostEqual(int(row[4]), SHARP_CENTS, delta=12)
                if row[0] == "3":
                    self.assertAlmostEqual(int(row[5]), LATE_MS, delta=60)


    def test_a_loop_at_half_tempo_is_judged_alike_on_each_turn(self):
        driver = self.sing("loop.wav", loop=(2, 3), percent=50)
        turns = []
        for turn in ("1", "2"):
            self.wait("return document.getElementById('mic-result').dataset.turns === '%s'" % turn,
                      timeout=40)
            turns.append(self.verdicts(driver))
        driver.find_element(By.ID, "play").click()
        self.wait("return document.getElementById('mic-result').dataset.done === 'true'")
        first, second = turns
        self.assertEqual([r[0] for r in first], ["2"] * 4 + ["3"] * 4)
        self.assertEqual([r[:4] for r in second], [r[:4] for r in first])
        for one, other in zip(first, second):
            with self.subTest(row=one):
                self.assertEqual(one[3], "juste")
                self.assertAlmostEqual(int(one[4]), int(other[4]), delta=10)
                self.assertAlmostEqual(int(one[5]), int(other[5]), delta=40)

    def test_without_the_microphone_the_page_says_so_and_plays(self):
        driver = self.open_page("--use-fake-ui-for-media-stream=deny",
                                "--use-fake-device-for-media-stream")
        driver.execute_script("document.querySelector('input[name=focus][value=\"1\"]').click()")
        driver.find_element(By.ID, "mic-start").click()
        self.wait("return document.getElementById('play').getAttribute('aria-pressed') === 'true'")
        self.assertEqual(driver.find_element(By.ID, "mic-advice").text,
                         "Le micro n'est pas permis : la page joue sans écouter.")
        self.assertTrue(driver.execute_script("return document.getElementById('mic-result').hidden"))
        driver.find_element(By.ID, "play").click()

if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[5:]])
