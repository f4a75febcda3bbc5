#!/usr/bin/env python3
"""The page's own frame times while the walkthrough plays: does the browser show every frame?

    python3 tools/web/page-frames.py SITE_DIR LESSON_SCREEN [RUNS]
    python3 tools/web/page-frames.py --blank-canvas [RUNS]

SITE_DIR is the built site (build-web/), served and opened in headless Chromium (WebGL through SwiftShader)
as the browser test does. Once the problem is drawn, the page records the time of every frame the browser
presents (requestAnimationFrame), "排列方法" is clicked, and the 13.5 s walkthrough plays at the default speed,
every label entering. A frame counts as skipped where the time between two frames is more than one and a
half of the display's interval (the median interval, 16.7 ms at 60 Hz). Reports for each run the frames, the
median and worst interval and the skipped frames. RUNS is 3 unless given.

With --blank-canvas the same browser opens blank-canvas.html (beside this script) instead: a canvas like the
lesson's where a dozen cells change at every frame and nothing else runs. Its frames are counted the same way
for as long as a walkthrough: what the browser and this machine skip with no lesson at all.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import lesson_in_browser as page  # noqa: E402  (the browser test's driver, from its folder)

WALKTHROUGH_SECONDS = 13.5
RECORD_FRAMES = """
  window.frameTimes = [];
  (function record(now) { window.frameTimes.push(now); requestAnimationFrame(record); })(performance.now());
"""


BLANK_CANVAS_SECONDS_TO_SETTLE = 1


def intervals_between(times):
    return [later - earlier for earlier, later in zip(times, times[1:])]


def one_walkthrough(site, lesson_screen, work):
    """The intervals between the frames the page presented during one walkthrough, in milliseconds."""
    browser = page.Browser(os.path.join(work, "profile"))
    try:
        lesson = page.lesson_with_a_problem(browser, site, lesson_screen, work)
        browser.evaluate(RECORD_FRAMES)
        lesson.click(page.ARRANGE_BUTTON_X + page.BUTTON_W / 2, page.BUTTON_Y + page.BUTTON_H / 2)
        time.sleep(WALKTHROUGH_SECONDS)
        times = browser.evaluate("window.frameTimes")
        lesson.check_page_alive()
        return intervals_between(times)
    finally:
        browser.close()


def one_blank_canvas(site, work):
    """The intervals between the frames of the blank canvas, changing for as long as a walkthrough."""
    browser = page.Browser(os.path.join(work, "profile"))
    try:
        browser.open_page(page.WINDOW_WIDTH, page.WINDOW_HEIGHT)
        browser.navigate(site.url("blank-canvas.html"))
        time.sleep(BLANK_CANVAS_SECONDS_TO_SETTLE)
        browser.evaluate(RECORD_FRAMES)
        browser.evaluate("startChanging()")
        time.sleep(WALKTHROUGH_SECONDS)
        return intervals_between(browser.evaluate("window.frameTimes"))
    finally:
        browser.close()


def measure(runs, one_run, moment):
    """Prints each run's frames; a skipped frame's time is counted from the moment (the click, the start)."""
    for run in range(1, runs + 1):
        with tempfile.TemporaryDirectory() as work:
            intervals = one_run(work)
        display = statistics.median(intervals)
        skipped = sum(round(interval / display) - 1 for interval in intervals if interval > 1.5 * display)
        late = [f"{sum(intervals[:index]) / 1000:.2f} s ({interval:.0f} ms)"
                for index, interval in enumerate(intervals) if interval > 1.5 * display]
        print(f"FIGURE run {run}: {len(intervals) + 1} frames in {sum(intervals) / 1000:.1f} s, interval median "
              f"{display:.1f} ms, worst {max(intervals):.1f} ms; {skipped} frames skipped"
              + (f", at {', '.join(late)} after {moment}" if late else ""), flush=True)


def measure_blank_canvas(arguments):
    if len(arguments) > 1 or not all(argument.isdigit() for argument in arguments):
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    site = page.Site(os.path.dirname(os.path.abspath(__file__)))
    try:
        measure(int(arguments[0]) if arguments else 3, lambda work: one_blank_canvas(site, work), "the start")
    finally:
        site.close()
    return 0


def measure_walkthrough(site, lesson_screen, runs):
    measure(runs, lambda work: one_walkthrough(site, lesson_screen, work), "the click")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--blank-canvas"]:
        sys.exit(measure_blank_canvas(sys.argv[2:]))
    sys.exit(page.run_measurement(__doc__, measure_walkthrough))
