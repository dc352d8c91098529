#!/usr/bin/python3
"""The browser tests of the web build (docs/web.md), in headless Chromium as a touch phone.

For each phone screen (2400x1080 and 1280x720 device pixels, landscape):
  - the tour's first screens (first-screens.txt) are played on a stepped page by touch events,
    and each picture is compared with the one quiz-desktop --tour takes of the same screen;
  - the player picks another language, the page is reloaded, and the home screen comes back in it
    (the progress was kept in IndexedDB).
Also: the page asks to rotate in portrait, and the canvas follows the window's size.

  check.py WEB_DIR DESKTOP_PROGRAM OUT_DIR
Prints one line per check and "N passed, N failed"; exits 1 when any failed.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webdriver as wd  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "first-screens.txt")
STEP = 1 / 60
# Software WebGL (SwiftShader) and the desktop's llvmpipe round colours and
# texture samples differently: a pixel counts as different when a channel is
# more than CHANNEL_TOLERANCE levels apart, and a screen matches when at most
# PIXEL_TOLERANCE of its pixels differ.
CHANNEL_TOLERANCE = 32
PIXEL_TOLERANCE = 0.01
# (device width, device height, CSS width, CSS height, device pixels per CSS pixel)
PHONES = [(2400, 1080, 800, 360, 3), (1280, 720, 640, 360, 2)]


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(("ok     " if ok else "FAILED ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def serve(web_dir, desktop_dir):
    """The build on localhost; /desktop/... are the desktop's pictures."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def translate_path(self, path):
            if path.startswith("/desktop/"):
                return os.path.join(desktop_dir, path[len("/desktop/"):].split("?")[0])
            return super().translate_path(path)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def read_script():
    steps = []
    for line in open(SCRIPT, encoding="utf-8"):
        words = line.split("#")[0].split()
        if words:
            steps.append(words)
    return steps


class Page:
    """A stepped page of the game: frames only when asked."""

    def __init__(self, driver, ratio):
        self.d = driver
        self.ratio = ratio

    def wait_ready(self, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            if self.d.execute_script("return !!(window.Module && Module.quizReady)"):
                return True
            time.sleep(0.2)
        return False

    def frames(self, n):
        if n > 0:
            self.d.execute_script("Module._quiz_web_step(arguments[0])", n)

    def screen(self):
        return self.d.execute_script("return Module.UTF8ToString(Module._quiz_web_screen())")

    def node_pixel(self, path):
        text = self.d.execute_script(
            "var p = Module.ccall('quiz_web_node_pixel', 'number', ['string'], [arguments[0]]);"
            "return Module.UTF8ToString(p);", path)
        return tuple(float(v) for v in text.split()) if text else None

    def present(self, name):
        return self.screen() == name or self.node_pixel(name) is not None

    def until(self, name, seconds):
        for _ in range(round(seconds / STEP) + 1):
            if self.present(name):
                return True
            self.frames(1)
        return False

    def tap(self, path):
        for _ in range(round(10 / STEP) + 1):
            pixel = self.node_pixel(path)
            if pixel:
                break
            self.frames(1)
        else:
            return False
        x, y = pixel[0] / self.ratio, pixel[1] / self.ratio
        wd.touch(self.d, "touchStart", x, y)
        self.frames(1)
        wd.touch(self.d, "touchEnd", x, y)
        self.frames(1)
        return True

    def picture(self):
        url = self.d.execute_script("return document.getElementById('canvas').toDataURL('image/png')")
        return base64.b64decode(url.split(",", 1)[1])

    def compare(self, desktop_url):
        """Share of pixels that differ from the desktop's picture (1.0 when sizes differ or it is missing)."""
        return self.d.execute_async_script("""
            var url = arguments[0], done = arguments[arguments.length - 1];
            var tolerance = arguments[1];
            fetch(url).then(function (r) { if (!r.ok) throw new Error('missing'); return r.blob(); })
              .then(createImageBitmap).then(function (bitmap) {
                var gl = document.getElementById('canvas');
                if (bitmap.width !== gl.width || bitmap.height !== gl.height) { done(1.0); return; }
                function pixels(source) {
                  var c = document.createElement('canvas');
                  c.width = gl.width; c.height = gl.height;
                  var g = c.getContext('2d');
                  g.drawImage(source, 0, 0);
                  return g.getImageData(0, 0, c.width, c.height).data;
                }
                var a = pixels(bitmap), b = pixels(gl), differ = 0;
                for (var i = 0; i < a.length; i += 4) {
                  if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance ||
                      Math.abs(a[i + 2] - b[i + 2]) > tolerance) differ++;
                }
                done(differ / (a.length / 4));
              }).catch(function () { done(1.0); });
            """, desktop_url, CHANNEL_TOLERANCE)


def desktop_tour(program, out_dir, width, height):
    """quiz-desktop's pictures of the same screens; the folder, or None."""
    shots = os.path.join(out_dir, "desktop", "%dx%d" % (width, height))
    shutil.rmtree(shots, ignore_errors=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([program, "--tour", shots, "--frame", "%dx%d" % (width, height), "--tour-script", SCRIPT],
                         env=env, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        print(run.stdout[-2000:] + run.stderr[-2000:])
        return None
    return shots


def play_first_screens(results, page, base_url, size, out_dir):
    shots = 0
    for words in read_script():
        kind = words[0]
        if kind == "until":
            seconds = float(words[2]) if len(words) > 2 else 10
            if not results.check(page.until(words[1], seconds), "%s: the screen %s comes" % (size, words[1])):
                return False
        elif kind == "wait":
            page.frames(round(float(words[1]) / STEP))
        elif kind == "tap":
            if not results.check(page.tap(words[1]), "%s: %s is shown and touched" % (size, words[1])):
                return False
        elif kind == "shot":
            shots += 1
            name = "%02d-%s.png" % (shots, words[1])
            with open(os.path.join(out_dir, "web", size, name), "wb") as f:
                f.write(page.picture())
            differ = page.compare("%s/desktop/%s/%s" % (base_url, size, name))
            results.check(differ <= PIXEL_TOLERANCE, "%s: %s matches the desktop's picture (%.3f%% of the pixels "
                          "differ by more than %d levels)" % (size, name, differ * 100, CHANNEL_TOLERANCE))
        else:
            raise SystemExit("first-screens.txt: the browser tests play no '%s' step" % kind)
    return True


def progress_survives_reload(results, page, url, size, out_dir):
    """Another language picked, the page reloaded: the home screen comes back in it."""
    if not results.check(page.tap("currentFlag"), "%s: the language chooser opens" % size):
        return
    page.frames(60)
    if not results.check(page.tap("popupLanguages/holder/menu/language-esES"),
                         "%s: Spanish is picked in the language chooser" % size):
        return
    page.until("HomeScene", 20)
    page.frames(120)
    before = page.picture()
    # Give the save its moment: the flush after the write is asynchronous.
    end = time.time() + 10
    while time.time() < end and page.d.execute_script("return Module.quizFlushed") < 1:
        time.sleep(0.1)
    page.d.refresh()
    if not results.check(page.wait_ready(), "%s: the reloaded page starts" % size):
        return
    page.until("HomeScene", 20)
    page.frames(round(1.5 / STEP) + 120)
    after = page.picture()
    for name, data in (("before-reload.png", before), ("after-reload.png", after)):
        with open(os.path.join(out_dir, "web", size, name), "wb") as f:
            f.write(data)
    flag = page.node_pixel("currentFlag")
    results.check(flag is not None, "%s: the home screen is back after the reload" % size)
    same = page.d.execute_async_script("""
        var done = arguments[arguments.length - 1];
        Promise.all([arguments[0], arguments[1]].map(function (b64) {
          return fetch('data:image/png;base64,' + b64).then(function (r) { return r.blob(); }).then(createImageBitmap);
        })).then(function (bitmaps) {
          function pixels(bm) {
            var c = document.createElement('canvas'); c.width = bm.width; c.height = bm.height;
            var g = c.getContext('2d'); g.drawImage(bm, 0, 0);
            return g.getImageData(0, 0, bm.width, bm.height).data;
          }
          var a = pixels(bitmaps[0]), b = pixels(bitmaps[1]), differ = 0;
          for (var i = 0; i < a.length; i += 4)
            if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) differ++;
          done(differ / (a.length / 4));
        });
        """, base64.b64encode(before).decode(), base64.b64encode(after).decode())
    results.check(same <= PIXEL_TOLERANCE, "%s: after the reload the home screen is in the language picked "
                  "before it (%.3f%% of the pixels differ)" % (size, same * 100))
    english = open(os.path.join(out_dir, "web", size, "01-home.png"), "rb").read()
    results.check(after != english, "%s: the reloaded home screen is not the new player's" % size)


def layout_checks(results, driver, base_url):
    """Portrait asks to rotate; the canvas follows the window."""
    wd.emulate_phone(driver, 360, 800, 3)
    driver.get(base_url + "/quiz.html?stepped")
    page = Page(driver, 3)
    page.wait_ready()
    rotate = driver.execute_script("return getComputedStyle(document.getElementById('rotate')).display")
    results.check(rotate != "none", "portrait: the page asks to turn the phone (#rotate is %s)" % rotate)
    wd.emulate_phone(driver, 700, 350, 2)
    time.sleep(0.5)
    page.frames(1)
    size = driver.execute_script("var c = document.getElementById('canvas'); return [c.width, c.height]")
    rotate = driver.execute_script("return getComputedStyle(document.getElementById('rotate')).display")
    results.check(size == [1400, 700] and rotate == "none",
                  "landscape again: the canvas is %s device pixels (1400x700 asked), nothing over it" % size)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    web_dir, program, out_dir = (os.path.abspath(a) for a in sys.argv[1:])
    results = Results()
    server = serve(web_dir, os.path.join(out_dir, "desktop"))
    base_url = "http://127.0.0.1:%d" % server.server_address[1]
    for width, height, css_w, css_h, ratio in PHONES:
        size = "%dx%d" % (width, height)
        os.makedirs(os.path.join(out_dir, "web", size), exist_ok=True)
        if not results.check(desktop_tour(program, out_dir, width, height) is not None,
                             "%s: quiz-desktop takes the pictures to compare with" % size):
            continue
        profile = tempfile.mkdtemp(prefix="quiz-web-chromium-")
        driver = wd.start(profile)
        try:
            wd.emulate_phone(driver, css_w, css_h, ratio)
            driver.get(base_url + "/quiz.html?stepped")
            page = Page(driver, ratio)
            if not results.check(page.wait_ready(), "%s: the page starts" % size):
                continue
            canvas = driver.execute_script("var c = document.getElementById('canvas'); return [c.width, c.height]")
            results.check(canvas == [width, height], "%s: the canvas fills the screen (%s)" % (size, canvas))
            if play_first_screens(results, page, base_url, size, out_dir):
                progress_survives_reload(results, page, base_url, size, out_dir)
            problems = [e["message"] for e in driver.get_log("browser")
                        if e["level"] == "SEVERE" and "favicon" not in e["message"]]
            results.check(not problems, "%s: no errors in the page's console %s" % (size, json.dumps(problems[:3])))
            if (width, height) == PHONES[-1][:2]:
                layout_checks(results, driver, base_url)
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
    print("web tests: %d passed, %d failed" % (results.passed, results.failed))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
