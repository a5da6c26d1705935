"""A fresh Wine prefix per test class on the test desktop, the forum site,
and what the Windows program tests do in them: start a program, find its
windows, close them, read the clipboard."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import desktop
from harness.case import setting
from harness.processes import Process, wait_for
from harness.site import ForumSite

# The build's width: x86_64 or i686.
ARCH = os.environ.get("FW_WINDOWS_ARCH", "x86_64")
# The site's name as Property.ini gives it: the title follows it, whatever
# site the build has built in.
SITE_NAME = "Тестовый форум"


def debian_qt_russian():
    """Qt's Russian texts as Debian ships them, which both packages carry."""
    with open("/usr/share/qt6/translations/qtbase_ru.qm", "rb") as debian:
        return debian.read()


def main_title():
    return "Следилка за форумом " + SITE_NAME


def site_settings(base_url):
    """Property.ini that names the test site, in Windows-1251."""
    return f"[FORUM]\r\nBaseUrl={base_url}\r\nName={SITE_NAME}\r\n".encode("cp1251")


def wine_env(prefix):
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "DISPLAY": os.environ["DISPLAY"],
        "WINEPREFIX": prefix,
        "WINEDEBUG": "-all",
        # No Mono or Gecko to offer at the first start of the prefix.
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        # Local time is UTC and dates read dd.MM.yyyy H:mm:ss.
        "TZ": "UTC",
        "LANG": "ru_RU.UTF-8",
        "HOME": os.path.dirname(prefix),
    }


def windows_named(title, kind=None, *, prefix=False):
    """Visible windows with this exact title, or one that begins with it
    (Wine sets no pid on them)."""
    pattern = "^" + re.escape(title) + ("" if prefix else "$")
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--name", pattern],
                         capture_output=True, text=True, timeout=15).stdout
    found = [int(line) for line in out.split()]
    if kind:
        found = [w for w in found if desktop.window_types(w)[:1] == ["_NET_WM_WINDOW_TYPE_" + kind]]
    return found


def main_windows():
    """The program's main windows, whatever site their title names."""
    return windows_named("Следилка за форумом ", "NORMAL", prefix=True)


def close(window):
    """Alt+F4 until the window goes: under Wine a key sent as a window first
    takes the focus can be lost."""
    def closed():
        if not main_windows():
            return True
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window), "key",
                        "--clearmodifiers", "alt+F4"], capture_output=True, timeout=15)
        time.sleep(1)
        return not main_windows()
    wait_for("the window to close", closed, 30)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          capture_output=True, text=True, timeout=15).stdout


class WinePrefix(unittest.TestCase):
    """A fresh Wine prefix for the class (with Wine's 32-bit half where it is
    installed), the forum site, and helpers to run Windows programs in it."""

    @classmethod
    def setUpClass(cls):
        if not os.environ.get("DISPLAY"):
            raise unittest.SkipTest("no X display (run through x11_session.sh)")
        # Debian's wine32 brings the 32-bit loader beside wine64's.
        if ARCH == "i686" and not os.path.exists("/usr/lib/wine/wine"):
            raise unittest.SkipTest("no 32-bit Wine (wine32:i386) for the i686 program")
        cls.packages = setting("FW_WINDOWS_PACKAGES")
        cls.site_binary = setting("FW_SITE")
        cls.root = tempfile.mkdtemp(prefix="fw-wine-")
        cls.prefix = os.path.join(cls.root, "prefix")
        cls.env = wine_env(cls.prefix)
        booted = subprocess.run(["wineboot", "--init"], env=cls.env, capture_output=True,
                                timeout=300)
        if booted.returncode != 0:
            raise AssertionError(f"wineboot failed: {booted.stderr.decode(errors='replace')}")
        subprocess.run(["wineserver", "-w"], env=cls.env, timeout=300)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["wineserver", "-k"], env=cls.env, timeout=60)
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        # A folder of the case's own: the site's request log is the case's alone.
        self.site = ForumSite(self.site_binary, tempfile.mkdtemp(dir=self.root))
        self.addCleanup(self.site.stop)
        self.base_url = f"http://127.0.0.1:{self.site.port}"

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def appdata(self, *parts):
        """The user's %APPDATA% (Wine names the user as the system does)."""
        users = glob.glob(self.drive_c("users", "*", "AppData", "Roaming"))
        return os.path.join(users[0], *parts)

    def package(self, suffix):
        found = glob.glob(os.path.join(self.packages, f"forum-watcher-*-windows-{ARCH}{suffix}"))
        self.assertEqual(len(found), 1, f"one package *{suffix} in {self.packages}: {found}")
        return found[0]

    def wine(self, *args, name="wine"):
        err = open(os.path.join(self.root, f"{name}-{time.monotonic_ns()}.err"), "wb")
        self.addCleanup(err.close)
        process = Process(["wine", *args], env=self.env, cwd=self.root, stdout=err, stderr=err)
        self.addCleanup(process.stop)
        return process

    def await_main_window(self, process=None):
        """The main window, titled with the site name that Property.ini gives."""
        return wait_for("the main window",
                        lambda: (process is None or process.running())
                        and windows_named(main_title(), "NORMAL"),
                        60)[0]

    def start_watcher(self, exe, *args):
        process = self.wine(exe, *args, name="watcher")
        return process, self.await_main_window(process)
