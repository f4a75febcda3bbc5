#!/usr/bin/env python3
"""How long the page takes to open on a weak device and a slow network.

    python3 tools/web/page-load-time.py SITE_DIR LESSON_SCREEN [RUNS]

SITE_DIR is the built site (build-web/). It is served by a plain static server without compression, as the
test serves it, and opened in headless Chromium (WebGL through SwiftShader) with a fresh profile for every
run, so nothing comes from a cache or the service worker. Four conditions: as it is; the DevTools CPU
throttle at 6x (a low-end panel or tablet); the network at 20 Mbit/s; both. For each, RUNS runs (3 unless
given) report their median and range of:
  - the loading screen: the page's first contentful paint (the lesson's title and its progress bar), from
    the browser's own Paint Timing;
  - the first painted board: the time from asking for the page until a screenshot shows the board's title
    band, polled as fast as the browser gives screenshots.
LESSON_SCREEN (tests/e2e/lesson_screen.cpp) gives the board's layout and measures the screenshots.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import lesson_in_browser as page  # noqa: E402  (the browser test's driver, from its folder)

MEGABIT = 1_000_000 / 8
CONDITIONS = (
    ("as it is", 1, None),
    ("CPU 6x", 6, None),
    ("20 Mbit/s", 1, 20),
    ("CPU 6x and 20 Mbit/s", 6, 20),
)


def throttle(browser, cpu_rate, megabits):
    browser.send("Network.enable")
    browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
    if megabits:
        rate = megabits * MEGABIT
        browser.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                          "downloadThroughput": rate, "uploadThroughput": rate})
    browser.send("Emulation.setCPUThrottlingRate", {"rate": cpu_rate})


def open_once(site, lesson_screen, cpu_rate, megabits, work):
    """Seconds to the loading screen and to the first painted board, in a browser of its own."""
    browser = page.Browser(os.path.join(work, "profile"))
    try:
        browser.open_page(page.WINDOW_WIDTH, page.WINDOW_HEIGHT)
        throttle(browser, cpu_rate, megabits)
        lesson = page.Lesson(browser, lesson_screen, work, work)
        opened = time.monotonic()
        browser.send("Page.navigate", {"url": site.url("tarnwick.html")})
        lesson.measure_view()
        shot = os.path.join(work, "poll.png")
        while True:
            if time.monotonic() - opened > page.DEADLINE_SECONDS:
                raise page.Failure(f"no board within {page.DEADLINE_SECONDS} s")
            lesson.check_page_alive()
            lesson.look(shot)
            if lesson.seen["title_band"] > page.BAND_PIXELS:
                board = time.monotonic() - opened
                break
        loading_screen = browser.evaluate(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime")
        return (loading_screen or float("nan")) / 1000, board
    finally:
        browser.close()


def describe(values):
    return f"median {statistics.median(values):.2f} s ({min(values):.2f}–{max(values):.2f})"


def measure(site, lesson_screen, runs):
    for name, cpu_rate, megabits in CONDITIONS:
        timings = []
        for _ in range(runs):
            with tempfile.TemporaryDirectory() as work:
                timings.append(open_once(site, lesson_screen, cpu_rate, megabits, work))
        loading, board = zip(*timings)
        print(f"FIGURE {name}: loading screen {describe(loading)}; first painted board {describe(board)}",
              flush=True)


if __name__ == "__main__":
    sys.exit(page.run_measurement(__doc__, measure))
