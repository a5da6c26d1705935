"""The Windows program from its portable zip, under Wine on the test desktop,
unpacked under a Cyrillic folder name. Each class has a Wine prefix of its
own, made fresh."""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
import zipfile

from harness import desktop
from harness.case import setting
from harness.processes import Process, WaitTimeout, wait_for
from harness.program import APPLICATION_TITLE, main_title, seconds_of_time_text, stamp_of
from harness.site import ForumSite

FOLDER = "Следилка тест"  # where the zip is unpacked, under C:\
# One new topic in forum 1 of the starter list, and another forum's.
REPLY = "1*10*2*Тема с ответами\r\n77*11*0*Чужая\r\n".encode("cp1251")
ROW = "10\tТема с ответами\t2\t1\tОбщие вопросы"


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


def close(window):
    """Alt+F4 until the window goes: under Wine a key sent as a window first
    takes the focus can be lost."""
    def closed():
        if not windows_named(main_title(), "NORMAL"):
            return True
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window), "key",
                        "--clearmodifiers", "alt+F4"], capture_output=True, timeout=15)
        time.sleep(1)
        return not windows_named(main_title(), "NORMAL")
    wait_for("the window to close", closed, 30)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          capture_output=True, text=True, timeout=15).stdout


def copied_row(main):
    """The list's selected row as its Ctrl+C copies it. The keyboard goes from
    Start to the list, then selects the first row and copies it until one is
    there to copy."""
    desktop.key_to(main, "shift+Tab")

    def copied():
        desktop.key_to(main, "Home", "space", "ctrl+c")
        time.sleep(0.2)
        return clipboard()
    return wait_for("a row copied from the list", copied, 30, interval=0.5)


def screen_pixels(window):
    """What the screen shows where the window is."""
    x, y, width, height = desktop.geometry(window)
    return subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                           "rgb:-"], capture_output=True, timeout=15).stdout


def blinks(window):
    """The window's picture changes and comes back, as a blinking icon's
    does; a first paint changes it only once."""
    seen = []
    for _ in range(12):
        picture = screen_pixels(window)
        if seen and picture != seen[-1] and picture in seen[:-1]:
            return True
        seen.append(picture)
        time.sleep(0.15)
    return False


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

    def press_start(self, main):
        """Space on Start, which has the focus, until the site sees the check
        request: under Wine a key sent as a window first takes the focus can
        be lost. The window is active when the poll ends, so the new topics
        stay in the list and the tray, without a balloon."""
        for _ in range(3):
            desktop.key_to(main, "space")
            try:
                return self.site.log.wait_for_checks(1, timeout=10)[0]
            except WaitTimeout:
                pass
        self.fail("Start sent no check request")

    def take_the_x_tray_away(self):
        """Ends trayer, and starts it again as it was when the case ends."""
        owner = subprocess.run(["xprop", "-id", str(desktop.trayer_panel()), "_NET_WM_PID"],
                               capture_output=True, text=True, timeout=15).stdout
        pid = int(re.search(r"= (\d+)", owner).group(1))
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            command = [arg.decode() for arg in cmdline.read().split(b"\0") if arg]
        os.kill(pid, signal.SIGTERM)
        wait_for("trayer to end", lambda: not desktop.trayer_panel())

        def start_again():
            Process(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("trayer again", desktop.trayer_panel, 30)
        self.addCleanup(start_again)

    def test_watches_the_site_and_keeps_its_files_beside_itself(self):
        self.site.control("reply", body=REPLY)
        before = int(time.time())
        process, main = self.start_watcher(self.exe)
        created = wait_for("Property.ini beside the program",
                           lambda: os.path.exists(os.path.join(self.folder, "Property.ini"))
                           and re.search(rb"Time=([^\r\n]+)\r\n", self.file("Property.ini")))
        stored = created.group(1).decode("cp1251")
        self.assertLessEqual(before - 1, seconds_of_time_text(stored))

        check = self.press_start(main)
        self.assertEqual(check.stamp, stamp_of(seconds_of_time_text(stored)))
        # Wine's shell, explorer.exe, docks the icons of all its programs.
        wait_for("the icon in the tray", lambda: desktop.tray_icon_centre("explorer.exe"))
        # The blinking is watched in Wine's own tray window, where the icon
        # moves when the X tray goes: Wine clips a docked icon to trayer's
        # slot as it first saw it, and trayer at times sizes the slot only
        # after that, which leaves the icon drawn nowhere.
        self.take_the_x_tray_away()
        wine_tray = wait_for("Wine's own tray", lambda: windows_named("Wine System Tray"), 30)[0]
        wait_for("the icon to blink", lambda: blinks(wine_tray), 30)
        self.assertEqual(copied_row(main), ROW)

        close(main)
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

    def test_help_and_a_wrong_option_answer_in_a_box(self):
        for args, code, words in ((["--help"], 0, "%APPDATA%\\forum-watcher\\"),
                                  (["--bogus"], 2, "Unknown option 'bogus'")):
            with self.subTest(args=args):
                process = self.wine(self.exe, *args, name="command-line")
                box = wait_for("the box", lambda: windows_named(APPLICATION_TITLE), 60)[0]

                def copied():
                    desktop.key_to(box, "ctrl+c")  # a message box copies its text
                    time.sleep(0.2)
                    return words in clipboard()
                wait_for("the box's text", copied, 15, interval=0.3)
                desktop.key_to(box, "Return")
                self.assertEqual(process.wait_exit(30), code)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "Property.ini")))


class Installer(WinePrefix):
    UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\forum-watcher"

    def run_quietly(self, *command):
        done = subprocess.run(["wine", *command, "/S"], env=self.env, capture_output=True,
                              timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        # The uninstaller runs on from a copy of itself: wait for every process.
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=300)

    def listed_in_apps(self):
        query = subprocess.run(["wine", "reg", "query", self.UNINSTALL_KEY, "/v", "DisplayName"],
                               env=self.env, capture_output=True, timeout=60)
        # reg.exe prints the name in the console's code page: its presence is enough.
        return query.returncode == 0 and b"REG_SZ" in query.stdout

    def start_menu_entries(self):
        """For all users or for this one (Wine's user folders lead into $HOME:
        no walk through them)."""
        entry = ("Microsoft", "Windows", "Start Menu", "Programs", "Следилка.lnk")
        return (glob.glob(self.drive_c("ProgramData", *entry)) +
                glob.glob(self.drive_c("users", "*", "AppData", "Roaming", *entry)))

    def test_installs_keeps_the_users_files_in_appdata_and_uninstalls_without_them(self):
        self.run_quietly(self.package("-setup.exe"))
        folder = self.drive_c("Program Files", "forum-watcher")
        exe = os.path.join(folder, "forum-watcher.exe")
        self.assertTrue(os.path.isfile(exe))
        self.assertEqual(len(self.start_menu_entries()), 1, "one Start-menu entry")
        self.assertTrue(self.listed_in_apps())

        process, main = self.start_watcher(exe)
        appdata = wait_for("the files folder in %APPDATA%", lambda: glob.glob(
            self.drive_c("users", "*", "AppData", "Roaming", "forum-watcher", "Property.ini")))
        files = os.path.dirname(appdata[0])
        with open(os.path.join(folder, "Forums.txt"), "rb") as starter, \
                open(os.path.join(files, "Forums.txt"), "rb") as copied:
            self.assertEqual(copied.read(), starter.read(), "the starter list, copied")
        close(main)
        self.assertEqual(process.wait_exit(30), 0)
        self.assertFalse(os.path.exists(os.path.join(folder, "Property.ini")))

        self.run_quietly(os.path.join(folder, "Uninstall.exe"))
        left = [f for f in glob.glob(folder + "/**", recursive=True) if os.path.isfile(f)]
        self.assertEqual(left, [], "the uninstaller leaves no program file")
        self.assertEqual(self.start_menu_entries(), [])
        self.assertFalse(self.listed_in_apps())
        self.assertEqual(sorted(os.listdir(files)), ["Forums.txt", "Property.ini"],
                         "the user's files stay")


if __name__ == "__main__":
    unittest.main()
