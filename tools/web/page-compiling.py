#!/usr/bin/env python3
"""How much the browser compiles while the walkthrough starts: V8's optimising compiles of the program.

    python3 tools/web/page-compiling.py SITE_DIR LESSON_SCREEN [RUNS]

A browser runs a WebAssembly function first as it compiled it in a hurry, and compiles it again, optimised,
on a worker thread once it has run for a while. SITE_DIR is the built site (build-web/), served and opened in
headless Chromium as the browser test does. Once the problem is drawn, Chromium's trace records V8's
WebAssembly compiling from 0.3 s before the click on "排列方法" to 1.5 s after it. Reports for each run the
optimising compiles (wasm.TopTierCompilation: how many, and their total time on the worker threads) and the
first compiles of functions that had not run before (wasm.CompileLazy). RUNS is 3 unless given.
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import lesson_in_browser as page  # noqa: E402  (the browser test's driver, from its folder)

CATEGORIES = "v8.wasm,disabled-by-default-v8.wasm.detailed"
BEFORE_THE_CLICK_SECONDS = 0.3
AFTER_THE_CLICK_SECONDS = 1.5
TRACE_DEADLINE_SECONDS = 60


def collected_trace(browser):
    """Ends the trace and returns its events, once the browser has sent them all."""
    browser.send("Tracing.end", session=False)
    events = []
    deadline = time.monotonic() + TRACE_DEADLINE_SECONDS
    while time.monotonic() < deadline:
        browser.send("Runtime.evaluate", {"expression": "0"})  # collects the events that came meanwhile
        complete = False
        for event in browser.events:
            if event.get("method") == "Tracing.dataCollected":
                events.extend(event["params"]["value"])
            complete = complete or event.get("method") == "Tracing.tracingComplete"
        browser.events.clear()
        if complete:
            return events
        time.sleep(0.3)
    raise page.Failure("the browser did not send its trace")


def one_start(site, lesson_screen, work):
    """The trace's complete events around the click of one walkthrough."""
    browser = page.Browser(os.path.join(work, "profile"))
    try:
        lesson = page.lesson_with_a_problem(browser, site, lesson_screen, work)
        browser.send("Tracing.start", {"categories": CATEGORIES, "transferMode": "ReportEvents"}, session=False)
        time.sleep(BEFORE_THE_CLICK_SECONDS)
        lesson.click(page.ARRANGE_BUTTON_X + page.BUTTON_W / 2, page.BUTTON_Y + page.BUTTON_H / 2)
        time.sleep(AFTER_THE_CLICK_SECONDS)
        events = collected_trace(browser)
        lesson.check_page_alive()
        return [event for event in events if event.get("ph") == "X"]
    finally:
        browser.close()


def measure(site, lesson_screen, runs):
    for run in range(1, runs + 1):
        with tempfile.TemporaryDirectory() as work:
            events = one_start(site, lesson_screen, work)
        optimising = [event["dur"] for event in events if event["name"] == "wasm.TopTierCompilation"]
        first = [event["dur"] for event in events if event["name"] == "wasm.CompileLazy"]
        print(f"FIGURE run {run}: {len(optimising)} optimising compiles, {sum(optimising) / 1000:.0f} ms; "
              f"{len(first)} first compiles, {sum(first) / 1000:.0f} ms", flush=True)


if __name__ == "__main__":
    sys.exit(page.run_measurement(__doc__, measure))
