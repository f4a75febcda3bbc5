#!/usr/bin/env python3
"""One whole lesson in the page, in a real browser, driven with the mouse and keys as a teacher would.

    python3 lesson_in_browser.py SITE_DIR LESSON_SCREEN SCENE_TOOL ARTEFACT_DIR [--figures] [--page-picture=PNG]

SITE_DIR holds tarnwick.html and its files; it is served from 127.0.0.1 by this script for as long as it
runs. Debian's chromium, headless, draws the page with WebGL through SwiftShader and is driven through the
DevTools protocol on a pipe (no extra packages). The browser window is 1280 x 720, so the board is scaled
(to 960 x 720, centred): every click is aimed where the board is seen, and every screenshot is taken of the
board alone, back at 1024 x 768, for LESSON_SCREEN (lesson_screen.cpp) to measure as in the native test.

The lesson: speed slider to FAST, "排列方法", "計算結果"; then the blank key twice; a visit to another tab,
which draws a new problem as a return to the window does natively; then "離開", which in a page puts the end screen in the lesson's place, and a click
on it, which starts the lesson afresh. Then the page opened as tarnwick.html?lesson=NAME plays that built-in
lesson, and an unknown NAME is said in the console. The three column lessons, each opened as
tarnwick.html?lesson=NAME&seed=N, play from start to end, and the answer under the column is read from the
last screenshot against the board that SCENE_TOOL (the native scene tool) draws of the same lesson and
problem; and L opens the picker over the board, and Down and Enter open the column addition from it. With a
touch screen, taps on the blank board and a touch the browser takes back change nothing, a finger drags the
slider to FAST, a tap plays 排列方法. While the page's program is held back on its way, the page shows the
lesson's title and a progress bar.
Besides: the page tells browsers not to translate it, and
on a page of the test's own (tests/e2e/web/) the click that closes a message box does nothing else. Screenshots stay
in ARTEFACT_DIR. With --figures it also prints how long the page took to show the board and the browser's
idle CPU; with --page-picture it keeps the whole page at the end of the working (the README's picture). Exits 77 (skipped) when chromium is missing. Every wait polls up to a generous deadline.
"""

import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIPPED = 77
DEADLINE_SECONDS = 90
WINDOW_WIDTH, WINDOW_HEIGHT = 1280, 720
IDLE_SECONDS = 10

# The board's size, and where the user clicks in board pixels, as the program lays the board out: set by
# read_layout from LESSON_SCREEN --geometry before the lesson starts.
BOARD_WIDTH = BOARD_HEIGHT = 0
SLIDER_X = SLIDER_Y = SLIDER_W = SLIDER_H = 0
BUTTON_W = BUTTON_H = BUTTON_Y = 0
ARRANGE_BUTTON_X = RESULT_BUTTON_X = 0
EXIT_X = EXIT_Y = EXIT_W = EXIT_H = 0
# A step button is drawn where this many pixels of its box are not white.
BUTTON_PIXELS = 300
# The title band is 896 x 48 pixels of navy.
BAND_PIXELS = 30000

CHROMIUM_FLAGS = [
    "--headless",
    "--remote-debugging-pipe",
    f"--window-size={WINDOW_WIDTH},{WINDOW_HEIGHT}",
    "--force-device-scale-factor=1",
    # Qt draws through WebGL; SwiftShader gives it one without a GPU.
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    # This machine's network is closed: no calls home, no updates.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    # A page in a headless browser is never in front; its timers must still run at full rate.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--hide-scrollbars",
    "--mute-audio",
]


class Failure(Exception):
    pass


class Site:
    """The static folder served on 127.0.0.1 at a free port, .wasm as application/wasm."""

    def __init__(self, folder):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript"}

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_port}/{path}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """Chromium driven through the DevTools protocol on a pipe: JSON messages ending in NUL."""

    def __init__(self, profile):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()
        flags = CHROMIUM_FLAGS + [f"--user-data-dir={profile}", "about:blank"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        # The protocol pipe is file descriptors 3 (commands in) and 4 (replies out) of the browser.
        self.process = subprocess.Popen(
            ["bash", "-c", f'exec "$0" "$@" 3<&{commands_read} 4>&{replies_write}', "chromium", *flags],
            pass_fds=(commands_read, replies_write), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(replies_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self.events.append(reply)

    def _read(self):
        while b"\0" not in self.buffer:
            if not select.select([self.replies], [], [], DEADLINE_SECONDS)[0]:
                raise Failure(f"the browser said nothing for {DEADLINE_SECONDS} s")
            chunk = os.read(self.replies, 1 << 20)
            if not chunk:
                raise Failure("the browser closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def open_page(self, width, height):
        self.target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": self.target, "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        # The page's own size, whatever room the headless window keeps for itself.
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                          "deviceScaleFactor": 1, "mobile": False})

    def navigate(self, url):
        """Opens the URL and returns once its load event has come."""
        self.events = [e for e in self.events if e.get("method") != "Page.loadEventFired"]
        self.send("Page.navigate", {"url": url})
        deadline = time.monotonic() + DEADLINE_SECONDS
        while not any(e.get("method") == "Page.loadEventFired" for e in self.events):
            if time.monotonic() > deadline:
                raise Failure(f"{url} did not load within {DEADLINE_SECONDS} s")
            self.events.append(self._read())

    def visit_another_tab(self):
        """Brings another tab to the front and then this one again, as a teacher looking something up would."""
        other = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.send("Target.activateTarget", {"targetId": other}, session=False)
        time.sleep(0.5)
        self.send("Target.activateTarget", {"targetId": self.target}, session=False)
        self.send("Target.closeTarget", {"targetId": other}, session=False)

    def evaluate(self, expression):
        return self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")

    def pids(self):
        """The browser's processes by kind: browser, renderer, gpu-process, utility …"""
        kinds = {}
        children = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                    children.setdefault(parent, []).append(int(entry))
                except (OSError, IndexError, ValueError):
                    pass
        pending = [self.process.pid]
        while pending:
            pid = pending.pop()
            pending += children.get(pid, [])
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    # Chromium rewrites its processes' titles as one string with spaces.
                    arguments = cmdline.read().replace(b"\0", b" ").split()
            except OSError:
                continue
            kind = next((a[7:].decode() for a in arguments if a.startswith(b"--type=")), "browser")
            kinds.setdefault(kind, []).append(pid)
        return kinds

    def close(self):
        try:
            self.send("Browser.close", session=False)
            self.process.wait(timeout=20)
        except (Failure, OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.replies)


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except (OSError, IndexError, ValueError):
            pass
    return total


class Lesson:
    def __init__(self, browser, lesson_screen, artefacts, work):
        self.browser = browser
        self.lesson_screen = lesson_screen
        self.artefacts = artefacts
        self.work = work
        self.seen = {}
        self.scale = 1.0
        self.left = self.top = 0.0

    def measure_view(self):
        """Where the board stands in the page: scaled uniformly to fit and centred, as the program draws it."""
        width, height = self.browser.evaluate("[innerWidth, innerHeight]")
        self.scale = min(width / BOARD_WIDTH, height / BOARD_HEIGHT)
        self.left = (width - BOARD_WIDTH * self.scale) / 2
        self.top = (height - BOARD_HEIGHT * self.scale) / 2
        return width, height

    def look(self, file, measure=()):
        """A screenshot of the board, measured by LESSON_SCREEN (with `measure` before the file's name)."""
        shot = self.browser.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": self.left, "y": self.top, "width": BOARD_WIDTH * self.scale, "height": BOARD_HEIGHT * self.scale,
            "scale": 1 / self.scale}})
        with open(file, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        report = subprocess.run([self.lesson_screen, *measure, file, "0", "0"], capture_output=True, text=True,
                                check=True)
        # Every value is a whole number but the answer's digits, which are kept as read.
        self.seen = {name: value if name == "answer" else int(value) for name, value in
                     (line.split("=") for line in report.stdout.split())}

    def wait_for(self, artefact, description, condition, measure=()):
        started = time.monotonic()
        poll = os.path.join(self.work, "poll.png")
        while time.monotonic() - started < DEADLINE_SECONDS:
            self.check_page_alive()
            self.look(poll, measure)
            if condition(self.seen):
                shutil.move(poll, os.path.join(self.artefacts, artefact))
                print(f"seen {time.monotonic() - started:.1f} s after the last action: {description} -> "
                      f"{os.path.join(self.artefacts, artefact)}", flush=True)
                return time.monotonic() - started
            time.sleep(0.2)
        shutil.move(poll, os.path.join(self.artefacts, artefact))
        raise Failure(f"not seen within {DEADLINE_SECONDS} s: {description} ({self.artefacts}/{artefact})")

    def check_page_alive(self):
        for event in self.browser.events:
            if event.get("method") == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text")
                raise Failure(f"the page threw: {text}")
            if event.get("method") == "Inspector.targetCrashed":
                raise Failure("the page crashed")

    def at(self, x, y):
        return {"x": self.left + x * self.scale, "y": self.top + y * self.scale}

    def mouse(self, kind, x, y, buttons):
        self.browser.send("Input.dispatchMouseEvent", {"type": kind, **self.at(x, y), "button": "left",
                                                       "buttons": buttons, "clickCount": 1})

    def click(self, x, y):
        self.mouse("mouseMoved", x, y, 0)
        self.mouse("mousePressed", x, y, 1)
        self.mouse("mouseReleased", x, y, 0)

    def drag(self, points):
        first, *rest = points
        self.mouse("mouseMoved", *first, 0)
        self.mouse("mousePressed", *first, 1)
        for point in rest:
            self.mouse("mouseMoved", *point, 1)
        self.mouse("mouseReleased", *points[-1], 0)

    def key(self, key, code, virtual_key, text=None):
        text = key if text is None else text
        for kind in ("keyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code, "text": text if
                                                         kind == "keyDown" else "", "windowsVirtualKeyCode":
                                                         virtual_key, "nativeVirtualKeyCode": virtual_key})


def shown(seen, button):
    return seen[button] > BUTTON_PIXELS


def navy_in_every_block(seen, row, minimum):
    return all(seen[f"navy_block{block}_row{row}"] > minimum for block in range(1, 7))


def panel_empty(seen):
    return all(seen[f"navy_block{block}_row{row}"] < 20 for block in range(1, 7) for row in range(4))


def problem_drawn(seen):  # Activation hides "計算結果"; "排列方法" comes a second after the draw.
    return (seen["title_band"] > BAND_PIXELS and shown(seen, "problem_button") and shown(seen, "arrange_button")
            and not shown(seen, "result_button"))


def slider_at_fast(seen):  # The groove is filled up to its right end.
    return seen["slider_fill_right"] > 20


def walkthrough_shown(seen):  # Every block has its heading and product, and only "計算結果" is shown.
    return (shown(seen, "result_button") and not shown(seen, "arrange_button")
            and not shown(seen, "problem_button") and navy_in_every_block(seen, 0, 150)
            and navy_in_every_block(seen, 1, 100))


def working_shown(seen):  # Both lines of working under every block, and "出題" is back.
    return (shown(seen, "problem_button") and not shown(seen, "result_button")
            and navy_in_every_block(seen, 2, 100) and navy_in_every_block(seen, 3, 60))


def blanked(seen):
    return seen["black_pixels"] > 0.99 * BOARD_WIDTH * BOARD_HEIGHT


def working_still_there(seen):
    return seen["title_band"] > BAND_PIXELS and working_shown(seen)


def end_screen(seen):  # Navy from edge to edge, with "結束" in it.
    return seen["navy_pixels"] > 0.9 * BOARD_WIDTH * BOARD_HEIGHT and seen["title_band"] > BAND_PIXELS


def fresh_lesson(seen):
    return problem_drawn(seen) and panel_empty(seen)


# The browser test's own page (tests/e2e/web/): the lesson with a message box over it, its OK button right over
# "排列方法"; its console tells where that button is, when the box has gone, and every activation and step pressed.
MESSAGE_BOX_PAGE = "tests/e2e/web/tarnwick-message-box.html"


def check_page_refuses_translation(browser):
    """The page says that it must not be translated, to every browser: a translation bubble would cover the top right
    of the board, and nothing on the board (a canvas) can be translated anyway."""
    refused = browser.evaluate("document.documentElement.translate === false && "
                               "!!document.querySelector('meta[name=\"google\"][content=\"notranslate\"]')")
    if not refused:
        raise Failure("the page does not tell browsers not to translate it (translate=\"no\" on <html> and the "
                      "meta google notranslate)")
    print("the page tells browsers not to translate it", flush=True)


def console_lines(browser):
    """Every line the page has written to its console so far."""
    browser.send("Runtime.evaluate", {"expression": "0"})  # collects the events that came meanwhile
    return [" ".join(str(argument.get("value", "")) for argument in event["params"]["args"])
            for event in browser.events if event.get("method") == "Runtime.consoleAPICalled"]


def wait_for_console(browser, start, description, after=0):
    """Polls the console until a line from the after-th on starts with `start`, and returns it."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        for line in console_lines(browser)[after:]:
            if line.startswith(start):
                return line
        time.sleep(0.2)
    raise Failure(f"not seen within {DEADLINE_SECONDS} s: {description} (the console: {console_lines(browser)})")


def click_page(browser, x, y):
    for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
        browser.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": buttons, "clickCount": 1})


def what_the_lesson_did(browser, after):
    return [line for line in console_lines(browser)[after:] if line.startswith(("activated", "pressed"))]


def check_message_box_click(browser, site, artefacts):
    """The click that closes a message box does nothing else, as in the window: no step pressed under it, no new
    problem; and the next click on the board acts once."""
    browser.navigate(site.url(MESSAGE_BOX_PAGE))
    x, y = map(int, wait_for_console(browser, "box OK at ", "the message box over the board").split()[-2:])
    with open(os.path.join(artefacts, "10-message-box.png"), "wb") as out:
        out.write(base64.b64decode(browser.send("Page.captureScreenshot", {"format": "png"})["data"]))

    before = len(console_lines(browser))
    click_page(browser, x, y)
    wait_for_console(browser, "box closed", "the message box closed by a click on OK", before)
    time.sleep(2)  # whatever the click set off has had its time
    acted = what_the_lesson_did(browser, before)
    if acted:
        raise Failure(f"the click that closed the message box also acted on the board: {acted}")
    print("the click that closed the message box did nothing else", flush=True)

    before = len(console_lines(browser))
    click_page(browser, x, y)  # now on "排列方法" itself
    wait_for_console(browser, "pressed", "the next click pressing 排列方法", before)
    time.sleep(2)
    acted = what_the_lesson_did(browser, before)
    if acted != ["pressed btnStep3"]:
        raise Failure(f"the next click on 排列方法 did not press it once, and only that: {acted}")
    print("the next click pressed 排列方法 once", flush=True)


def run_measurement(doc, measure):
    """The command line of the page's measuring tools (tools/web/): SITE_DIR LESSON_SCREEN [RUNS]. Serves SITE_DIR,
    sets the board's layout from LESSON_SCREEN and calls measure(site, lesson_screen, runs), RUNS being 3 unless
    given; returns the exit status."""
    if len(sys.argv) not in (3, 4):
        print(doc.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    lesson_screen = os.path.realpath(sys.argv[2])
    read_layout(lesson_screen)
    site = Site(sys.argv[1])
    try:
        measure(site, lesson_screen, int(sys.argv[3]) if len(sys.argv) == 4 else 3)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        site.close()
    return 0


def lesson_with_a_problem(browser, site, lesson_screen, work):
    """Opens the lesson's page in a fresh `browser` and waits until its first problem is drawn, as the page's
    measuring tools (tools/web/) start; returns the Lesson that drives it."""
    browser.open_page(WINDOW_WIDTH, WINDOW_HEIGHT)
    lesson = Lesson(browser, lesson_screen, work, work)
    browser.navigate(site.url("tarnwick.html"))
    lesson.measure_view()
    lesson.wait_for("problem.png", "a problem drawn", problem_drawn)
    return lesson


def read_layout(lesson_screen):
    """Sets the board's size and the places where the user clicks from the program's own layout."""
    report = subprocess.run([lesson_screen, "--geometry"], capture_output=True, text=True, check=True)
    globals().update((name, int(value)) for name, value in (line.split("=") for line in report.stdout.split()))


def run(site_dir, lesson_screen, scene_tool, artefacts, figures, page_picture):
    if not shutil.which("chromium"):
        print("SKIPPED: chromium is not installed (Debian package chromium)")
        return SKIPPED
    read_layout(lesson_screen)
    for file in ("tarnwick.html", "tarnwick.js", "tarnwick.wasm", "tarnwick.wasm.gz", "qtloader.js", MESSAGE_BOX_PAGE):
        if not os.path.isfile(os.path.join(site_dir, file)):
            raise Failure(f"no {file} in {site_dir}")
    os.makedirs(artefacts, exist_ok=True)
    for old in os.listdir(artefacts):
        if old.endswith(".png"):
            os.remove(os.path.join(artefacts, old))

    with tempfile.TemporaryDirectory() as work:
        site = Site(site_dir)
        browser = Browser(os.path.join(work, "profile"))
        try:
            browser.open_page(WINDOW_WIDTH, WINDOW_HEIGHT)
            lesson = Lesson(browser, lesson_screen, artefacts, work)
            opened = time.monotonic()
            browser.navigate(site.url("tarnwick.html"))
            loaded = time.monotonic() - opened
            width, height = lesson.measure_view()
            print(f"page {width} x {height}: the board is shown at {lesson.scale:g} x from "
                  f"{lesson.left:g}, {lesson.top:g}", flush=True)
            first_board = lesson.wait_for("00-first-board.png", "the board painted",
                                          lambda seen: seen["title_band"] > BAND_PIXELS)
            check_page_refuses_translation(browser)
            lesson.wait_for("01-problem-drawn.png", "a problem drawn, 出題 and 排列方法 shown", problem_drawn)
            if figures:
                print(f"FIGURE first painted board: {loaded + first_board:.2f} s after the page was opened "
                      f"(its load event at {loaded:.2f} s; screenshots polled about every 0.2 s)", flush=True)

            mid_y = SLIDER_Y + SLIDER_H / 2
            lesson_started, cpu_at_start = time.monotonic(), cpu_by_kind(browser)
            lesson.drag([(SLIDER_X + SLIDER_W / 2, mid_y), (SLIDER_X + SLIDER_W - 10, mid_y),
                         (SLIDER_X + SLIDER_W - 1, mid_y)])
            lesson.wait_for("02-speed-fast.png", "the speed slider dragged to FAST", slider_at_fast)

            lesson.click(ARRANGE_BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2)
            lesson.wait_for("03-walkthrough.png", "six headings and six products, 計算結果 shown", walkthrough_shown)

            lesson.click(RESULT_BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2)
            lesson.wait_for("04-working.png", "the working under all six blocks, 出題 shown", working_shown)
            if page_picture:
                time.sleep(2)  # the last entrances finish
                with open(page_picture, "wb") as out:
                    out.write(base64.b64decode(browser.send("Page.captureScreenshot", {"format": "png"})["data"]))

            if figures:
                print_cpu("from FAST to the end of the working, screenshots every 0.2 s included", time.monotonic() - lesson_started, cpu_at_start)
                measure_idle(browser)

            lesson.key(".", "Period", 0xBE)
            lesson.wait_for("05-blanked.png", "the view blanked by the . key", blanked)
            lesson.key(".", "Period", 0xBE)
            lesson.wait_for("06-back.png", "the lesson back as it was after the . key again", working_still_there)

            browser.visit_another_tab()
            lesson.wait_for("07-returned.png", "coming back from another tab draws a new problem: an empty "
                            "panel, 出題 and 排列方法 shown", fresh_lesson)

            lesson.click(EXIT_X + EXIT_W / 2, EXIT_Y + EXIT_H / 2)
            lesson.wait_for("08-end-screen.png", "離開 puts the end screen in the lesson's place", end_screen)
            lesson.click(BOARD_WIDTH / 2, BOARD_HEIGHT / 2)
            lesson.wait_for("09-started-afresh.png", "a click on it starts the lesson afresh: a new problem, "
                            "an empty panel, 出題 and 排列方法 shown", fresh_lesson)
            lesson.check_page_alive()
            check_lessons_named_in_the_address(browser, site, lesson)
            references = play_lessons_to_their_end(browser, site, lesson, scene_tool, work)
            check_message_box_click(browser, site, artefacts)
            check_picker(browser, site, lesson, references["column-addition"])
            check_touch(browser, site, lesson)
            check_loading_screen(browser, site, lesson)
            lesson.check_page_alive()
        finally:
            browser.close()
            site.close()
    print("PASSED: a whole lesson in the page, the three column lessons to their end and the picker, in chromium")
    return 0


def console_text(browser):
    """Everything the page has written to the browser's console so far, one message a line."""
    said = []
    for event in browser.events:
        if event.get("method") == "Runtime.consoleAPICalled":
            said += [str(argument.get("value", "")) for argument in event["params"].get("args", [])]
    return "\n".join(said)


def check_lessons_named_in_the_address(browser, site, lesson):
    """tarnwick.html?lesson=NAME plays the built-in lesson NAME, through to its walkthrough; a name the
    program lacks leaves the compiled lesson and is said in the console."""
    browser.navigate(site.url("tarnwick.html?lesson=continued-multiplication"))
    lesson.wait_for("10-named-lesson.png", "the lesson named in the address drawn, 出題 and 排列方法 shown",
                    problem_drawn)
    lesson.click(ARRANGE_BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2)
    lesson.wait_for("11-named-lesson-walkthrough.png", "its six headings and products, 計算結果 shown",
                    walkthrough_shown)
    browser.events = []
    browser.navigate(site.url("tarnwick.html?lesson=no-such-lesson"))
    lesson.wait_for("12-unknown-lesson.png", "an unknown name leaves the compiled lesson", problem_drawn)
    if "no built-in lesson 'no-such-lesson'" not in console_text(browser):
        raise Failure(f"the console does not say that no-such-lesson is unknown:\n{console_text(browser)}")


# The column lessons played to their end: name and steps. The problem is the one the native tests play
# (tests/e2e/lessons_to_the_end.sh), drawn by the page from ?seed= as the scene tool's `seed` draws it.
LESSONS_TO_PLAY = (("column-addition", 4), ("column-subtraction", 4), ("vertical-multiplication", 4))
LESSON_SEED = 5


def draw_reference(scene_tool, lesson_screen, name, steps, work):
    """The scene tool's board at the end of the lesson, as REFERENCE.json and REFERENCE.png; returns REFERENCE."""
    reference = os.path.join(work, name)
    # A step's button comes back within a minute; a key presses the one shown.
    script = (f"lesson {name}\nseed {LESSON_SEED}\nactivate\nwait 1.5\n" + "key Space\nwait 60\n" * steps +
              f"dump {reference}.json\npng {reference}.png\n")
    with open(f"{reference}.scene", "w") as out:
        out.write(script)
    done = subprocess.run([scene_tool, f"{reference}.scene"], capture_output=True, text=True,
                          env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    if done.returncode != 0:
        raise Failure(f"the scene tool could not draw {name}: {done.stdout}{done.stderr}")
    read = subprocess.run([lesson_screen, "--answer", str(steps), f"{reference}.json", f"{reference}.png",
                           f"{reference}.png", "0", "0"], capture_output=True, text=True)
    if read.returncode != 0:
        raise Failure(f"no answer under a column on the scene tool's board of {name}: {read.stderr}")
    return reference


def step_buttons(lesson_screen, steps):
    """Where the lesson host puts "出題" (0) and the buttons of steps 1 … steps."""
    report = subprocess.run([lesson_screen, "--step-buttons", str(steps)], capture_output=True, text=True,
                            check=True)
    return {name: int(value) for name, value in (line.split("=") for line in report.stdout.split())}


def only_button_shown(seen, steps, button):
    """Among the steps' buttons, only that of step `button` (0: none), besides "出題" with the first."""
    return all(shown(seen, f"step_button_{k}") == (k == button) for k in range(1, steps + 1))


def play_lessons_to_their_end(browser, site, lesson, scene_tool, work):
    """Each column lesson from the address with a fixed problem, every step's button clicked once it comes, and
    at the end "出題" back and the answer under the column as on the scene tool's board."""
    references = {}
    for name, steps in LESSONS_TO_PLAY:
        reference = references[name] = draw_reference(scene_tool, lesson.lesson_screen, name, steps, work)
        places = step_buttons(lesson.lesson_screen, steps)
        measure = ("--answer", str(steps), f"{reference}.json", f"{reference}.png")
        browser.navigate(site.url(f"tarnwick.html?lesson={name}&seed={LESSON_SEED}"))
        lesson.measure_view()
        for step in range(1, steps + 1):
            lesson.wait_for(f"20-{name}-{step}.png", f"{name}: the button of step {step}",
                            lambda seen, step=step: only_button_shown(seen, steps, step), measure)
            lesson.click(places[f"STEP_BUTTON_X_{step}"] + places["STEP_BUTTON_W"] / 2,
                         places["STEP_BUTTON_Y"] + places["STEP_BUTTON_H"] / 2)

        def at_the_end(seen):
            return (shown(seen, "step_button_0") and only_button_shown(seen, steps, 0)
                    and 1 < seen["answer_cells"] == seen["answer_cells_alike"])
        lesson.wait_for(f"20-{name}-end.png", f"{name}: 出題 back, and the answer under the column as on the "
                        "scene tool's board", at_the_end, measure)
        print(f"{name}: the answer under the column reads {lesson.seen['answer']}, as on the scene tool's board "
              f"(the worst of its {lesson.seen['answer_cells']} cells differs by "
              f"{lesson.seen['answer_worst_difference_permille']} ‰)", flush=True)
    return references


def check_picker(browser, site, lesson, column_addition):
    """L opens the picker over the board (which dims it, band and all); Down and Enter open the entry under the
    playing lesson's, the column addition, whose title then stands in the band: about as much lime as on the
    scene tool's board, not the compiled lesson's longer title."""
    report = subprocess.run([lesson.lesson_screen, f"{column_addition}.png", "0", "0"], capture_output=True,
                            text=True, check=True)
    title = int(dict(line.split("=") for line in report.stdout.split())["title_lime"])
    browser.navigate(site.url("tarnwick.html"))
    lesson.measure_view()
    lesson.wait_for("30-compiled-lesson.png", "the compiled lesson drawn", problem_drawn)
    lesson.key("l", "KeyL", 0x4C)
    lesson.wait_for("31-picker.png", "the picker over the dimmed board",
                    lambda seen: seen["title_band"] < BAND_PIXELS / 10 and seen["title_lime"] == 0)
    lesson.key("ArrowDown", "ArrowDown", 0x28, text="")
    lesson.key("Enter", "Enter", 0x0D, text="\r")
    # The page's scaled board shows about 0.7 of the native title's solid lime; the compiled lesson's longer
    # title more than twice as much.
    lesson.wait_for("32-picked-lesson.png", "the column addition's title in the band, the picker gone",
                    lambda seen: seen["title_band"] > BAND_PIXELS and abs(seen["title_lime"] - title) < title * 0.4)
    print("L opened the picker in the page, and Down and Enter the column addition from it", flush=True)


def touch(browser, lesson, kind, point=None):
    """One event of a touch screen: the finger put down or moved to a point of the board, or lifted. Each finger
    put down has an identifier of its own, as browsers give them: Qt 6.4's page still counts a finger taken back
    as down, and would take a new finger with the same identifier for that one."""
    touch.finger += kind == "touchStart"
    points = [{**lesson.at(*point), "id": touch.finger}] if point else []
    browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


touch.finger = 0


def check_touch(browser, site, lesson):
    """A finger on a touch panel works the page as the mouse does: a tap on the blank board changes nothing, nor
    does a touch that the browser takes back; a drag along the speed slider moves it the drag's way, and a tap
    on 排列方法 plays the walkthrough."""
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        browser.navigate(site.url("tarnwick.html"))
        lesson.measure_view()
        lesson.wait_for("40-touch-problem.png", "the lesson drawn in a page with touch", problem_drawn)
        time.sleep(1)  # settled
        lesson.look(os.path.join(lesson.artefacts, "41-touch-before.png"))
        before = lesson.seen
        for point in ((510, 370), (-40, BOARD_HEIGHT / 2)):  # the empty panel, the page beside the board
            touch(browser, lesson, "touchStart", point)
            touch(browser, lesson, "touchEnd")
        # A finger on 排列方法 that the browser takes back, as for a gesture of its own, presses nothing.
        touch(browser, lesson, "touchStart", (ARRANGE_BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2))
        touch(browser, lesson, "touchCancel")
        time.sleep(2)  # whatever the touches set off has had its time
        lesson.look(os.path.join(lesson.artefacts, "42-touch-blank-tapped.png"))
        if lesson.seen != before:
            changed = {name: (before[name], lesson.seen[name]) for name in before if before[name] != lesson.seen[name]}
            raise Failure(f"taps on the blank board or a touch taken back changed it: {changed}")
        print("taps on the blank board and a touch taken back changed nothing", flush=True)

        if slider_at_fast(before):
            raise Failure("the speed slider is at FAST before the drag")
        mid_y = SLIDER_Y + SLIDER_H / 2
        touch(browser, lesson, "touchStart", (SLIDER_X + SLIDER_W / 2, mid_y))
        for x in range(SLIDER_X + SLIDER_W // 2, SLIDER_X + SLIDER_W, 8):
            touch(browser, lesson, "touchMove", (x, mid_y))
        touch(browser, lesson, "touchMove", (SLIDER_X + SLIDER_W - 1, mid_y))
        # The handle follows the finger, before it lifts.
        lesson.wait_for("43-touch-speed-fast.png", "the speed slider dragged to FAST by a finger", slider_at_fast)
        touch(browser, lesson, "touchEnd")

        touch(browser, lesson, "touchStart", (ARRANGE_BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2))
        touch(browser, lesson, "touchEnd")
        lesson.wait_for("44-touch-walkthrough.png", "a tap on 排列方法 plays the walkthrough", walkthrough_shown)
    finally:
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": False})


def next_event(browser, method):
    """Waits for the browser's next event of this kind, and returns it."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        for index, event in enumerate(browser.events):
            if event.get("method") == method:
                return browser.events.pop(index)
        if time.monotonic() > deadline:
            raise Failure(f"no {method} within {DEADLINE_SECONDS} s")
        browser.events.append(browser._read())


def check_loading_screen(browser, site, lesson):
    """While the program is on its way, the page shows the lesson's title and a progress bar: not a blank page,
    and nothing that could pass for the board. The program's download is held back meanwhile; let go, it
    brings the board. The service worker, which the earlier visits installed, is passed by, as on a first visit."""
    browser.send("Network.enable")
    browser.send("Network.setBypassServiceWorker", {"bypass": True})
    browser.send("Fetch.enable", {"patterns": [{"urlPattern": "*tarnwick.wasm*"}]})
    try:
        browser.send("Page.navigate", {"url": site.url("tarnwick.html")})
        held = next_event(browser, "Fetch.requestPaused")
        deadline = time.monotonic() + DEADLINE_SECONDS
        while not browser.evaluate("performance.getEntriesByName('first-contentful-paint').length"):
            if time.monotonic() > deadline:
                raise Failure("the page painted nothing while its program was on its way")
            time.sleep(0.1)
        title, page_title, status, progress = browser.evaluate(
            "[document.getElementById('title').textContent, document.title,"
            " getComputedStyle(document.getElementById('status')).display,"
            " !document.getElementById('progress').hidden]")
        lesson.measure_view()
        lesson.look(os.path.join(lesson.artefacts, "50-loading.png"))
        if title != page_title or status == "none" or not progress or lesson.seen["title_band"] > BAND_PIXELS / 10:
            raise Failure(f"while loading the page shows title {title!r} (the page's: {page_title!r}), status "
                          f"{status}, progress bar {progress}, {lesson.seen['title_band']} pixels of title band")
        browser.send("Fetch.continueRequest", {"requestId": held["params"]["requestId"]})
    finally:
        browser.send("Fetch.disable")
        browser.send("Network.setBypassServiceWorker", {"bypass": False})
    lesson.wait_for("51-loaded.png", "the lesson after the loading screen", problem_drawn)
    print("while its program came the page showed the lesson's title and a progress bar", flush=True)


def cpu_by_kind(browser):
    """Processor ticks used so far by the browser's processes, by kind."""
    return {kind: (pids, cpu_ticks(pids)) for kind, pids in browser.pids().items()}


def print_cpu(what, seconds, before):
    hertz = os.sysconf("SC_CLK_TCK")
    for kind, (pids, ticks) in sorted(before.items()):
        percent = 100.0 * (cpu_ticks(pids) - ticks) / hertz / seconds
        print(f"FIGURE CPU {what} ({seconds:.1f} s), {kind} ({len(pids)} processes): {percent:.1f} % of one core",
              flush=True)


def measure_idle(browser):
    """CPU of the browser's processes while the lesson waits for the teacher, from /proc."""
    time.sleep(2)  # the last entrances finish
    before = cpu_by_kind(browser)
    time.sleep(IDLE_SECONDS)
    print_cpu("while the lesson waits", IDLE_SECONDS, before)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(a[2:].partition("=")[::2] for a in sys.argv[1:] if a.startswith("--"))
    if len(arguments) != 4 or not set(options) <= {"figures", "page-picture"}:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        return run(*arguments, figures="figures" in options, page_picture=options.get("page-picture"))
    except Failure as failure:
        print(f"FAILED: {failure}\nscreenshots: {arguments[3]}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
