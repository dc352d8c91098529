#!/usr/bin/python3
"""The web build's figures (docs/web.md, docs/testing.md), measured in headless Chromium:

  - load to first frame: from the start of the page's navigation to the game's first drawn frame,
    on a new profile (nothing cached), at 2400x1080;
  - play-screen frames per second: the play screen of the first level, reached by touches on the
    running page, frames counted over FPS_SECONDS in software WebGL at 2400x1080;
  - download size: quiz.wasm, quiz.js, quiz.data and quiz.html, each gzip-compressed (as a web
    server sends them), against the goal of 10 MB.

  bench.py WEB_DIR
Prints one table row per figure.
"""
import gzip
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webdriver as wd  # noqa: E402
from check import Page, serve  # noqa: E402

FPS_SECONDS = 5
GOAL_BYTES = 10 * 1000 * 1000


def compressed_sizes(web_dir):
    sizes = {}
    for name in ("quiz.wasm", "quiz.js", "quiz.data", "quiz.html"):
        with open(os.path.join(web_dir, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), compresslevel=9))
    return sizes


class LivePage(Page):
    """A page that runs by itself: taps are real touches, then time passes."""

    def frames(self, n):
        time.sleep(n / 60)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    web_dir = os.path.abspath(sys.argv[1])
    server = serve(web_dir, web_dir)
    url = "http://127.0.0.1:%d/quiz.html" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="quiz-web-bench-")
    driver = wd.start(profile)
    try:
        wd.emulate_phone(driver, 800, 360, 3)
        driver.get(url)
        end = time.time() + 120
        while time.time() < end and not driver.execute_script("return !!(window.Module && Module.quizFirstFrameAt)"):
            time.sleep(0.05)
        first = driver.execute_script("return Module.quizFirstFrameAt")
        page = LivePage(driver, 3)
        reached = page.until("HomeScene", 30) and page.tap("mainMenu/play") and page.until("LevelsScene", 20) \
            and page.tap("levelItem-1") and page.until("PlayScene", 20)
        fps = None
        if reached:
            time.sleep(2)  # the question's entrance
            f0 = driver.execute_script("return Module._quiz_web_frames()")
            time.sleep(FPS_SECONDS)
            f1 = driver.execute_script("return Module._quiz_web_frames()")
            fps = (f1 - f0) / FPS_SECONDS
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    sizes = compressed_sizes(web_dir)
    total = sum(sizes.values())
    print("%-44s %14s   %s" % ("web: load to first frame (2400x1080)",
                                "%.0f ms" % first if first else "none", "new profile, localhost"))
    print("%-44s %14s   %s" % ("web: play screen frames per second",
                                "%.1f fps" % fps if fps is not None else "not reached",
                                "software WebGL, 2400x1080, %d s" % FPS_SECONDS))
    print("%-44s %14s   %s" % ("web: download size, gzip", "%.2f MB" % (total / 1e6),
                                "goal < 10 MB: " + ("met" if total < GOAL_BYTES else "MISSED") + "; " +
                                ", ".join("%s %.2f MB" % (k, v / 1e6) for k, v in sizes.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
