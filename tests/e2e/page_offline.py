#!/usr/bin/env python3
"""The page after one visit, with the server gone and the browser's HTTP cache off, as in a school whose network
has failed: it still opens and plays; and a new build that is published replaces what the browser keeps.

    python3 page_offline.py SITE_DIR LESSON_SCREEN ARTEFACT_DIR

SITE_DIR holds the built page (tarnwick.html, its files, tarnwick.webmanifest, icons/ and service-worker.js). The
page is served from a copy of it (links to its large files) and opened once in Chromium, as lesson_in_browser.py
drives it (LESSON_SCREEN measures the board in the same way); once the service worker controls the page:
  - the manifest is the one the page links to, the browser reads it without errors and would install the page,
    it opens the page full screen, and its icons are PNG files of the sizes it says;
  - the worker's cache holds the files under the digest of the files as they are in SITE_DIR;
  - the server is stopped, the HTTP cache switched off, and the page reloaded: the board is drawn and
    "排列方法" draws the walkthrough, every file of the page coming from the worker; the page with a query
    (?lesson=NAME&seed=N) opens too;
  - the copy gets a changed page and a new worker written by packaging/web/service_worker.cmake, as a new
    build would, and is served again: the next visit installs the new cache and deletes the old one.
Screenshots stay in ARTEFACT_DIR. Exits 77 (skipped) when chromium is missing. Every wait polls up to a generous
deadline.
"""

import hashlib
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_in_browser as page  # noqa: E402

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORKER = "service-worker.js"
MANIFEST = "tarnwick.webmanifest"
NAMED_LESSON = "tarnwick.html?lesson=continued-multiplication&seed=5"
NEW_VERSION_MARK = "<!-- a newer build -->"
Failure = page.Failure


def worker_files(site):
    """The files that the site's service worker keeps, and its cache's name, as written in it."""
    with open(os.path.join(site, WORKER)) as worker:
        text = worker.read()
    files = json.loads(re.search(r"^const FILES = (\[.*\]);$", text, re.M).group(1))
    cache = re.search(r'^const CACHE = "([^"]+)";$', text, re.M).group(1)
    return files, cache


def digest_cache_name(site, files):
    """The cache's name for these files as they are now: "tarnwick-" and the head of the digest of sha256sum's
    listing of them."""
    listing = ""
    for file in files:
        with open(os.path.join(site, file), "rb") as data:
            listing += f"{hashlib.sha256(data.read()).hexdigest()}  {file}\n"
    return "tarnwick-" + hashlib.sha256(listing.encode()).hexdigest()[:16]


def copy_site(site, copy, files):
    """A copy of the site to change as a new build would: the page and the worker as files, the rest as links."""
    for file in files + [WORKER]:
        source, target = os.path.abspath(os.path.join(site, file)), os.path.join(copy, file)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if file in ("tarnwick.html", WORKER):
            shutil.copyfile(source, target)
        else:
            os.symlink(source, target)


class SiteAgain(page.Site):
    """The same folder served again at the same address after the server was stopped: the same origin, whose
    service worker the browser still has."""

    def __init__(self, stopped):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", stopped.server.server_port),
                                                      stopped.server.RequestHandlerClass)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()


def evaluate_async(browser, expression):
    reply = browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                              "returnByValue": True})
    if "exceptionDetails" in reply:
        raise Failure(f"{expression}: {reply['exceptionDetails'].get('text')}")
    return reply["result"].get("value")


def wait_until(description, condition):
    deadline = time.monotonic() + page.DEADLINE_SECONDS
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise Failure(f"not seen within {page.DEADLINE_SECONDS} s: {description}")


def caches_of_page(browser):
    return evaluate_async(browser, "caches.keys()")


def wait_for_worker(browser, cache):
    """Until the page is served by a worker whose cache (the only one) is `cache`, filled with the site's files."""
    wait_until(f"the service worker controlling the page with its cache {cache} alone", lambda: (
        browser.evaluate("navigator.serviceWorker.controller !== null") and caches_of_page(browser) == [cache]))
    kept = evaluate_async(browser, f"caches.open('{cache}').then((c) => c.keys())"
                          ".then((requests) => requests.map((r) => new URL(r.url).pathname.slice(1)))")
    print(f"the service worker controls the page, its cache {cache} holding {sorted(kept)}", flush=True)
    return kept


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise Failure("not a PNG file")
    return struct.unpack(">II", data[16:24])


def check_manifest(browser, site):
    """The page links the manifest; it parses, opens the page full screen under the page's title, and its icons
    are PNG files of the sizes it gives, 192 and 512 among them."""
    linked = browser.evaluate("document.querySelector('link[rel=manifest]')?.href")
    if linked != site.url(MANIFEST):
        raise Failure(f"the page links the manifest {linked}, not {site.url(MANIFEST)}")
    with urllib.request.urlopen(linked) as reply:
        manifest = json.loads(reply.read())
    title = browser.evaluate("document.title")
    if manifest.get("display") != "fullscreen" or not manifest.get("name", "").startswith("Tarnwick") \
            or title not in manifest["name"] or not manifest.get("short_name"):
        raise Failure(f"the manifest does not open the page full screen as Tarnwick, {title}: {manifest}")
    sizes = set()
    for icon in manifest.get("icons", []):
        with urllib.request.urlopen(site.url(icon["src"])) as reply:
            width, height = png_size(reply.read())
        if icon["sizes"] != f"{width}x{height}" or icon.get("type") != "image/png":
            raise Failure(f"the icon {icon['src']} is a {width} x {height} PNG, not what the manifest says: {icon}")
        sizes.add(width)
    if not {192, 512} <= sizes:
        raise Failure(f"the manifest has no icons of 192 and 512 pixels: {manifest.get('icons')}")
    read = browser.send("Page.getAppManifest")
    if read.get("errors") or not read.get("data"):
        raise Failure(f"the browser could not read the manifest: {read.get('errors')}")
    refusals = browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
    if refusals:
        raise Failure(f"the browser would not install the page: {refusals}")
    print(f"the manifest opens the page full screen as {manifest['name']}, with icons of {sorted(sizes)} pixels",
          flush=True)


def reload_page(browser):
    """Reloads the page as the browser's button does, and returns once its load event has come."""
    browser.events = [e for e in browser.events if e.get("method") != "Page.loadEventFired"]
    browser.send("Page.reload", {"ignoreCache": False})
    deadline = time.monotonic() + page.DEADLINE_SECONDS
    while not any(e.get("method") == "Page.loadEventFired" for e in browser.events):
        if time.monotonic() > deadline:
            raise Failure(f"the page did not reload within {page.DEADLINE_SECONDS} s")
        browser.events.append(browser._read())


def check_served_by_worker(browser, files, since):
    """Every one of the page's files that the browser asked for since the events' index `since` came from the
    service worker, and nothing failed to load."""
    asked = {}
    for event in browser.events[since:]:
        method, params = event.get("method"), event.get("params", {})
        if method == "Network.loadingFailed":
            raise Failure(f"with the server gone a request failed: {params.get('errorText')} "
                          f"({params.get('requestId')})")
        if method == "Network.responseReceived":
            file = urllib.parse.urlsplit(params["response"]["url"]).path.lstrip("/")
            if file in files:
                asked[file] = params["response"].get("fromServiceWorker", False)
    missing = {"tarnwick.html", "tarnwick.js", "tarnwick.wasm.gz", "qtloader.js"} - set(asked)
    if missing or not all(asked.values()):
        raise Failure(f"the page's files did not all come from the service worker: {asked}")
    print(f"with the server gone, {', '.join(sorted(asked))} came from the service worker", flush=True)


def server_gone(site):
    try:
        urllib.request.urlopen(site.url("tarnwick.html"), timeout=5)
    except (urllib.error.URLError, ConnectionError):
        return
    raise Failure("the server still answers after it was stopped")


def play_offline(browser, site, lesson, files):
    """Stops the server, switches the HTTP cache off, reloads the page and plays "排列方法"; then opens the
    page with a lesson and a seed in its address."""
    site.close()
    server_gone(site)
    browser.send("Network.enable")
    browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
    since = len(browser.events)
    reload_page(browser)
    lesson.measure_view()
    lesson.wait_for("41-offline-board.png", "offline: a problem drawn, 出題 and 排列方法 shown", page.problem_drawn)
    lesson.click(page.ARRANGE_BUTTON_X + page.BUTTON_W / 2, page.BUTTON_Y + page.BUTTON_H / 2)
    lesson.wait_for("42-offline-walkthrough.png", "offline: six headings and six products, 計算結果 shown",
                    page.walkthrough_shown)
    check_served_by_worker(browser, files, since)

    browser.navigate(site.url(NAMED_LESSON))
    lesson.measure_view()
    lesson.wait_for("43-offline-named-lesson.png", f"offline: {NAMED_LESSON} drawn", page.problem_drawn)
    lesson.check_page_alive()


def publish_new_build(copy, old_site):
    """Changes the page in the copy and writes its worker again, as a build does; serves the copy again."""
    with open(os.path.join(copy, "tarnwick.html"), "a") as html:
        html.write(NEW_VERSION_MARK + "\n")
    subprocess.run(["cmake", f"-DSITE={copy}", "-P",
                    os.path.join(REPO_ROOT, "packaging", "web", "service_worker.cmake")], check=True)
    return SiteAgain(old_site)


def check_update(browser, site, old_cache, new_cache):
    """The next visit installs the new worker: the new cache alone, holding the new page."""
    browser.navigate(site.url("tarnwick.html"))
    wait_until(f"the new build's cache {new_cache} in place of {old_cache}",
               lambda: caches_of_page(browser) == [new_cache])
    kept_page = evaluate_async(browser, f"caches.open('{new_cache}').then((c) => c.match('tarnwick.html'))"
                               ".then((r) => r.text())")
    if NEW_VERSION_MARK not in kept_page:
        raise Failure(f"the new cache {new_cache} does not hold the new build's page")
    print(f"a new build published: the next visit replaced the cache {old_cache} with {new_cache}", flush=True)


def run(site_dir, lesson_screen, artefacts):
    if not shutil.which("chromium"):
        print("SKIPPED: chromium is not installed (Debian package chromium)")
        return page.SKIPPED
    page.read_layout(lesson_screen)
    for file in ("tarnwick.html", "tarnwick.js", "tarnwick.wasm.gz", "qtloader.js", WORKER, MANIFEST):
        if not os.path.isfile(os.path.join(site_dir, file)):
            raise Failure(f"no {file} in {site_dir}")
    files, cache = worker_files(site_dir)
    if digest_cache_name(site_dir, files) != cache:
        raise Failure(f"{WORKER}'s cache {cache} is not named by the digest of the files as they are now "
                      f"({digest_cache_name(site_dir, files)}): a browser would keep the old ones")
    os.makedirs(artefacts, exist_ok=True)
    for old in os.listdir(artefacts):
        if old.endswith(".png"):
            os.remove(os.path.join(artefacts, old))

    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "site")
        copy_site(site_dir, copy, files)
        site = page.Site(copy)
        browser = page.Browser(os.path.join(work, "profile"))
        try:
            browser.open_page(page.WINDOW_WIDTH, page.WINDOW_HEIGHT)
            lesson = page.Lesson(browser, lesson_screen, artefacts, work)
            browser.navigate(site.url("tarnwick.html"))
            lesson.measure_view()
            lesson.wait_for("40-first-visit.png", "the first visit: a problem drawn, 出題 and 排列方法 shown",
                            page.problem_drawn)
            kept = wait_for_worker(browser, cache)
            if sorted(kept) != sorted(files):
                raise Failure(f"the cache holds {sorted(kept)}, not the worker's files {sorted(files)}")
            check_manifest(browser, site)

            play_offline(browser, site, lesson, files)

            site = publish_new_build(copy, site)
            new_cache = digest_cache_name(copy, files)
            if new_cache == cache:
                raise Failure("a changed page left the worker's cache name as it was")
            check_update(browser, site, cache, new_cache)
            lesson.check_page_alive()
        finally:
            browser.close()
            site.close()
    print("PASSED: the page works offline after one visit, and a new build replaces what it keeps")
    return 0


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        return run(*sys.argv[1:])
    except Failure as failure:
        print(f"FAILED: {failure}\nscreenshots: {sys.argv[3]}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
