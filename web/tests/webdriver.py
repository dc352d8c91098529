"""Headless Chromium through chromium-driver, as a touch phone in landscape."""
import os
import shutil

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def chromium_path():
    """Chromium from QUIZ_CHROMIUM, else the first of its names on PATH."""
    configured = os.environ.get("QUIZ_CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit("web tests: no Chromium on PATH (set QUIZ_CHROMIUM)")


def start(user_data_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_path()
    for flag in ("--headless=new", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required",
                 "--user-data-dir=" + user_data_dir):
        options.add_argument(flag)
    # Chromium refuses to start as root with its sandbox; a user's run keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = os.environ.get("QUIZ_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver_path), options=options)


def emulate_phone(driver, css_width, css_height, ratio):
    """A touch phone whose screen is css_width x css_height CSS pixels at `ratio` device pixels each."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": css_width, "height": css_height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary" if css_width >= css_height else "portraitPrimary",
                              "angle": 90 if css_width >= css_height else 0}})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def touch(driver, kind, x, y):
    """A finger down ("touchStart") or up ("touchEnd") at CSS pixel (x, y)."""
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
