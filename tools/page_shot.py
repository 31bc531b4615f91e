#!/usr/bin/python3
"""Saves a singers' page as a phone shows it, in headless Chromium.

    page_shot.py PAGE.html OUT.png
"""
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: page_shot.py PAGE.html OUT.png")
    page, out = sys.argv[1:]
    profile = tempfile.mkdtemp(prefix="kantilo-shot-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                 "--no-first-run", "--user-data-dir=" + profile,
                 "--proxy-server=http://127.0.0.1:9", "--host-resolver-rules=MAP * ~NOTFOUND",
                 "--window-size=390,844"]:
        options.add_argument(flag)
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    try:
        # A phone of today: 390 CSS pixels wide, drawn at twice that.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 2,
                                "mobile": True})
        driver.get("file://" + page)
        deadline = time.monotonic() + 60
        while driver.execute_script("return document.body.dataset.ready") != "true":
            if time.monotonic() > deadline:
                sys.exit("page_shot.py: the page did not get ready")
            time.sleep(0.1)
        if not driver.save_screenshot(out):
            sys.exit("page_shot.py: cannot write " + out)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
