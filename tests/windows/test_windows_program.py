"""The Windows program from its portable zip, under Wine on the test desktop,
unpacked under a Cyrillic folder name. Each class has a Wine prefix of its
own, made fresh."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from harness import desktop
from harness.case import setting
from harness.processes import Process, wait_for
from harness.program import main_title, seconds_of_time_text, stamp_of
from harness.site import ForumSite

FOLDER = "Следилка тест"  # where the zip is unpacked, under C:\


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


def windows_named(title, kind=None):
    """Visible windows with this exact title (Wine sets no pid on them)."""
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--name",
                          "^" + re.escape(title) + "$"], capture_output=True, text=True,
                         timeout=15).stdout
    found = [int(line) for line in out.split()]
    if kind:
        found = [w for w in found if desktop.window_types(w)[:1] == ["_NET_WM_WINDOW_TYPE_" + kind]]
    return found


class WinePrefix(unittest.TestCase):
    """A fresh Wine prefix for the class, the forum site, and helpers to run
    Windows programs in it."""

    @classmethod
    def setUpClass(cls):
        if not os.environ.get("DISPLAY"):
            raise unittest.SkipTest("no X display (run through x11_session.sh)")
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
        self.site = ForumSite(self.site_binary, self.root)
        self.addCleanup(self.site.stop)
        self.base_url = f"http://127.0.0.1:{self.site.port}"

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def package(self, suffix):
        found = glob.glob(os.path.join(self.packages, f"forum-watcher-*-windows-x86_64{suffix}"))
        self.assertEqual(len(found), 1, f"one package *{suffix} in {self.packages}: {found}")
        return found[0]

    def wine(self, *args, name="wine"):
        err = open(os.path.join(self.root, f"{name}-{time.monotonic_ns()}.err"), "wb")
        self.addCleanup(err.close)
        process = Process(["wine", *args], env=self.env, cwd=self.root, stdout=err, stderr=err)
        self.addCleanup(process.stop)
        return process

    def start_watcher(self, exe, *args):
        process = self.wine(exe, "--site", self.base_url, *args, name="watcher")
        main = wait_for("the main window",
                        lambda: process.running() and windows_named(main_title(), "NORMAL"),
                        60)[0]
        return process, main


class PackageContents(WinePrefix):
    def test_every_dll_the_program_loads_is_in_the_zip_or_the_system(self):
        zip_path = self.package(".zip")
        self.assertLessEqual(os.path.getsize(zip_path), 12 * 1024 * 1024, "the zip is over 12 MB")
        unpacked = os.path.join(self.root, "unpacked")
        with zipfile.ZipFile(zip_path) as package:
            package.extractall(unpacked)
        binaries = glob.glob(unpacked + "/*/*.exe") + glob.glob(unpacked + "/*/**/*.dll",
                                                                 recursive=True)
        shipped = {os.path.basename(b).lower() for b in binaries}
        system = {name.lower() for name in os.listdir(self.drive_c("windows", "system32"))}
        for plugin in ("platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"):
            self.assertTrue(glob.glob(f"{unpacked}/*/{plugin}"), plugin + " is missing")
        for binary in binaries:
            dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", binary],
                                  capture_output=True, text=True, check=True).stdout
            for dll in re.findall(r"DLL Name: (\S+)", dump):
                if dll.lower().startswith(("api-ms-win-", "ext-ms-")):
                    continue  # API sets: the loader maps them to system DLLs
                self.assertIn(dll.lower(), shipped | system,
                              f"{os.path.basename(binary)} needs {dll}, which is nowhere")


class PortableZip(WinePrefix):
    def setUp(self):
        super().setUp()
        with zipfile.ZipFile(self.package(".zip")) as package:
            top = package.namelist()[0].split("/")[0]
            package.extractall(self.drive_c(FOLDER))
        self.folder = self.drive_c(FOLDER, top)
        self.exe = self.folder + "/forum-watcher.exe"
        with open(os.path.join(self.folder, "Forums.txt"), "rb") as forums:
            self.forums = forums.read()

    def tearDown(self):
        shutil.rmtree(self.drive_c(FOLDER), ignore_errors=True)

    def file(self, name):
        with open(os.path.join(self.folder, name), "rb") as data:
            return data.read()

    def test_watches_the_site_and_keeps_its_files_beside_itself(self):
        before = int(time.time())
        process, main = self.start_watcher(self.exe)
        created = wait_for("Property.ini beside the program",
                           lambda: os.path.exists(os.path.join(self.folder, "Property.ini"))
                           and re.search(rb"Time=([^\r\n]+)\r\n", self.file("Property.ini")))
        stored = created.group(1).decode("cp1251")
        self.assertLessEqual(before - 1, seconds_of_time_text(stored))

        desktop.key_to(main, "space")  # Start has the keyboard focus
        check = self.site.log.wait_for_checks(1, timeout=30)[0]
        self.assertEqual(check.stamp, stamp_of(seconds_of_time_text(stored)))

        desktop.key_to(main, "alt+F4")
        self.assertEqual(process.wait_exit(30), 0)
        settings = self.file("Property.ini")
        self.assertNotIn(b"\n", settings.replace(b"\r\n", b""), "lines end in CR LF")
        settings.decode("cp1251")
        self.assertEqual(self.file("Forums.txt"), self.forums)
        self.assertEqual(glob.glob(os.path.join(self.folder, "*.tmp*")), [])

    def test_a_second_start_brings_the_first_to_the_front_and_ends(self):
        process, main = self.start_watcher(self.exe)
        other = subprocess.run(["wine", self.exe], env=self.env, capture_output=True, timeout=60)
        self.assertEqual(other.returncode, 0)
        wait_for("the first window in front", lambda: desktop.active_window() == main, 15)
        self.assertTrue(process.running())
        self.assertEqual(len(windows_named(main_title(), "NORMAL")), 1)


if __name__ == "__main__":
    unittest.main()
