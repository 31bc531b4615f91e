#!/usr/bin/python3
"""Opens the singers' page of a four-minute SATB song in a new headless
Chromium each run, the CPU slowed four times (the usual stand-in for a
mid-range phone), and reports from the start of the navigation: when the
first measures are on screen, when the page offers Play (the song read and
the recordings of its first beat decoded), DOMContentLoaded, and when every
measure is built.
Budget: first measures and play within 1 s.

    singers_page_open_bench.py BUILD_DIR [RUNS]    (Debian's python3: selenium)
    singers_page_open_bench.py --page A.html [--page B.html ...] [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

BUDGET_MS = 1000

# Runs before the page's own script (DevTools puts it in, whatever the page's
# policy): notes the moments the page reaches, on the page's clock.
WATCH = """
window.__moments = {};
const note = (name) => { if (!(name in window.__moments)) window.__moments[name] = performance.now(); };
new MutationObserver(() => {
  const body = document.body;
  if (!body) return;
  if (document.querySelector('#score .measure')) {
    if (!('measures' in window.__moments) && !window.__askedFrame) {
      window.__askedFrame = true;
      requestAnimationFrame(() => setTimeout(() => note('measures'), 0));
    }
  }
  if (body.dataset.ready === 'true') note('ready');
  if (body.dataset.built === 'true') note('built');
}).observe(document, {subtree: true, childList: true, attributes: true,
                      attributeFilter: ['data-ready', 'data-built']});
document.addEventListener('DOMContentLoaded', () => note('dom'));
"""


def make_page(build):
    """The page of the benchmark's four-minute song, written by kantilo-cli."""
    work = tempfile.mkdtemp(prefix="kantilo-page-bench-")
    bench = os.path.join(build, "bench", "singers_page_bench")
    out = subprocess.run([bench], env=dict(os.environ, KANTILO_BENCH_KEEP="1"),
                         capture_output=True, text=True, check=True).stdout
    kept = out.splitlines()[0].strip()
    page = os.path.join(work, "bench.html")
    shutil.copy(os.path.join(kept, "bench.html"), page)
    shutil.rmtree(kept, ignore_errors=True)
    return page, work


def open_once(page):
    profile = tempfile.mkdtemp(prefix="kantilo-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
                 "--window-size=360,740"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or
                                              "/usr/bin/chromedriver"), options=options)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                "mobile": True})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        driver.get("file://" + page)
        WebDriverWait(driver, 60, poll_frequency=0.1).until(
            lambda d: d.execute_script("const m = window.__moments || {};"
                                       "return 'ready' in m && 'measures' in m && 'dom' in m"))
        try:  # a page that builds every measure at once never says so
            WebDriverWait(driver, 10, poll_frequency=0.1).until(
                lambda d: d.execute_script("return 'built' in window.__moments"))
        except TimeoutException:
            pass
        # The page's clock starts with the navigation.
        return driver.execute_script("return window.__moments")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    pages, work = [], None
    while args and args[0] == "--page":
        pages.append(os.path.abspath(args[1]))
        args = args[2:]
    if not pages:
        page, work = make_page(args[0])
        pages.append(page)
        args = args[1:]
    runs = int(args[0]) if args else 5
    results = {page: [] for page in pages}
    sizes = {page: os.path.getsize(page) for page in pages}
    # Pages given side by side take turns, so that a busy machine weighs on each alike.
    for run in range(runs):
        for page in pages:
            moments = open_once(page)
            results[page].append(moments)
            print("%s, run %d: " % (os.path.basename(page), run + 1) + ", ".join(
                "%s %.0f ms" % (name, moments[name])
                for name in ("measures", "ready", "dom", "built") if name in moments))
    worst = 0
    for page in pages:
        shown = [max(m["measures"], m["ready"]) for m in results[page]]
        worst = max(worst, max(shown))
        print("%s (%.2f MB): first measures and play, median %.0f ms, worst %.0f ms "
              "(budget %d ms)" % (os.path.basename(page), sizes[page] / 1e6,
                                  statistics.median(shown), max(shown), BUDGET_MS))
    if work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if worst <= BUDGET_MS else 1


if __name__ == "__main__":
    sys.exit(main())
