#!/usr/bin/env python3
"""The page's own frame times while the walkthrough plays: does the browser show every frame?

    python3 tools/web/page-frames.py SITE_DIR LESSON_SCREEN [RUNS]

SITE_DIR is the built site (build-web/), served and opened in headless Chromium (WebGL through SwiftShader)
as the browser test does. Once the problem is drawn, the page records the time of every frame the browser
presents (requestAnimationFrame), "排列方法" is clicked, and the 13.5 s walkthrough plays at the default speed,
every label entering. A frame counts as skipped where the time between two frames is more than one and a
half of the display's interval (the median interval, 16.7 ms at 60 Hz). Reports for each run the frames, the
median and worst interval and the skipped frames. RUNS is 3 unless given.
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


def one_walkthrough(site, lesson_screen, work):
    """The intervals between the frames the page presented during one walkthrough, in milliseconds."""
    browser = page.Browser(os.path.join(work, "profile"))
    try:
        browser.open_page(page.WINDOW_WIDTH, page.WINDOW_HEIGHT)
        lesson = page.Lesson(browser, lesson_screen, work, work)
        browser.navigate(site.url("tarnwick.html"))
        lesson.measure_view()
        lesson.wait_for("problem.png", "a problem drawn", page.problem_drawn)
        browser.evaluate(RECORD_FRAMES)
        lesson.click(page.ARRANGE_BUTTON_X + page.BUTTON_W / 2, page.BUTTON_Y + page.BUTTON_H / 2)
        time.sleep(WALKTHROUGH_SECONDS)
        times = browser.evaluate("window.frameTimes")
        lesson.check_page_alive()
        return [later - earlier for earlier, later in zip(times, times[1:])]
    finally:
        browser.close()


def measure(site, lesson_screen, runs):
    for run in range(1, runs + 1):
        with tempfile.TemporaryDirectory() as work:
            intervals = one_walkthrough(site, lesson_screen, work)
        display = statistics.median(intervals)
        skipped = sum(round(interval / display) - 1 for interval in intervals if interval > 1.5 * display)
        late = [f"{sum(intervals[:index]) / 1000:.2f} s ({interval:.0f} ms)"
                for index, interval in enumerate(intervals) if interval > 1.5 * display]
        print(f"FIGURE run {run}: {len(intervals) + 1} frames in {sum(intervals) / 1000:.1f} s, interval median "
              f"{display:.1f} ms, worst {max(intervals):.1f} ms; {skipped} frames skipped"
              + (f", at {', '.join(late)} after the click" if late else ""), flush=True)


if __name__ == "__main__":
    sys.exit(page.run_measurement(__doc__, measure))
