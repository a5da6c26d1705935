"""The Windows program from its portable zip, under Wine on the test desktop,
unpacked under a Cyrillic folder name. Each class has a Wine prefix of its
own, made fresh."""

import glob
import os
import re
import signal
import subprocess
import time
import zipfile

from harness import desktop
from harness.processes import Process, WaitTimeout, wait_for
from harness.program import APPLICATION_TITLE, property_ini, seconds_of_time_text, stamp_of
from wine_prefix import (ARCH, SITE_NAME, WinePrefix, clipboard, close, debian_qt_russian,
                         main_windows, site_settings, windows_named)

FOLDER = "Следилка тест"  # where the zip is unpacked, under C:\
# One new topic in forum 1 of the starter list, and another forum's.
REPLY = "1*10*2*Тема с ответами\r\n77*11*0*Чужая\r\n".encode("cp1251")
ROW = "10\tТема с ответами\t2\t1\tОбщие вопросы"
LAST_CHECK = "17.12.2025 12:34:56"  # in Property.ini before the start
# What every Windows 10 and 11 has in system32, whatever else is installed
# (Wine's system32 also holds runtimes that a stock Windows lacks).
STOCK_WINDOWS_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "cfgmgr32.dll", "combase.dll", "comctl32.dll",
    "comdlg32.dll", "crypt32.dll", "d2d1.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll",
    "d3dcompiler_47.dll", "dcomp.dll", "dnsapi.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll",
    "gdi32.dll", "hid.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll", "mpr.dll",
    "msimg32.dll", "msvcrt.dll", "ncrypt.dll", "netapi32.dll", "normaliz.dll", "ntdll.dll",
    "ole32.dll", "oleacc.dll", "oleaut32.dll", "opengl32.dll", "powrprof.dll", "propsys.dll",
    "psapi.dll", "rpcrt4.dll", "secur32.dll", "setupapi.dll", "shcore.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "usp10.dll", "uxtheme.dll", "version.dll",
    "winhttp.dll", "wininet.dll", "winmm.dll", "winspool.drv", "wldap32.dll", "ws2_32.dll",
    "wtsapi32.dll",
}
OBJDUMP = f"{ARCH}-w64-mingw32-objdump"


def copied_row(main):
    """The list's selected row as its Ctrl+C copies it. The keyboard goes from
    Start to the list, then selects the first row and copies it until a text
    of a row's shape (five columns) is there: the clipboard may hold another
    case's text."""
    desktop.key_to(main, "shift+Tab")

    def copied():
        desktop.key_to(main, "Home", "space", "ctrl+c")
        time.sleep(0.2)
        text = clipboard()
        return text if text.count("\t") == 4 else None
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


def imports(binary):
    dump = subprocess.run([OBJDUMP, "-p", binary], capture_output=True, text=True,
                          check=True).stdout
    return [dll.lower() for dll in re.findall(r"DLL Name: (\S+)", dump)
            # API sets: the loader maps them to system DLLs.
            if not dll.lower().startswith(("api-ms-win-", "ext-ms-"))]


class PackageContents(WinePrefix):
    def test_every_dll_the_program_loads_is_beside_it_or_in_every_windows(self):
        zip_path = self.package(".zip")
        self.assertLessEqual(os.path.getsize(zip_path), 12 * 1024 * 1024, "the zip is over 12 MB")
        with zipfile.ZipFile(zip_path) as package:
            package.extractall(os.path.join(self.root, "unpacked"))
        top = glob.glob(os.path.join(self.root, "unpacked", "*"))[0]
        beside = {name.lower() for name in os.listdir(top)}
        for plugin in ("platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"):
            self.assertTrue(os.path.isfile(os.path.join(top, plugin)), plugin + " is missing")
        binaries = glob.glob(top + "/*.exe") + glob.glob(top + "/**/*.dll", recursive=True)
        for binary in binaries:
            # The loader looks beside the program, and a plug-in's DLLs beside it too.
            own = {name.lower() for name in os.listdir(os.path.dirname(binary))}
            for dll in imports(binary):
                with self.subTest(binary=os.path.relpath(binary, top), dll=dll):
                    self.assertIn(dll, beside | own | STOCK_WINDOWS_DLLS,
                                  "neither shipped beside it nor in every Windows")


    def test_qts_russian_texts_are_in_the_zip_beside_the_program(self):
        with zipfile.ZipFile(self.package(".zip")) as package:
            top = package.namelist()[0].split("/")[0]
            self.assertEqual(package.read(f"{top}/translations/qtbase_ru.qm"), debian_qt_russian())


class PortableZip(WinePrefix):
    def setUp(self):
        super().setUp()
        with zipfile.ZipFile(self.package(".zip")) as package:
            top = package.namelist()[0].split("/")[0]
            package.extractall(self.drive_c(FOLDER))
        self.addCleanup(subprocess.run, ["rm", "-rf", self.drive_c(FOLDER)])
        self.folder = self.drive_c(FOLDER, top)
        self.exe = self.folder + "/forum-watcher.exe"
        with open(os.path.join(self.folder, "Forums.txt"), "rb") as forums:
            self.forums = forums.read()

    def file(self, name):
        with open(os.path.join(self.folder, name), "rb") as data:
            return data.read()

    def start_portable(self, settings=b""):
        """The zip's program, watching the test site that Property.ini beside
        it names."""
        with open(os.path.join(self.folder, "Property.ini"), "wb") as ini:
            ini.write(site_settings(self.base_url) + settings)
        return self.start_watcher(self.exe)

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
        process, main = self.start_portable(property_ini(time=LAST_CHECK))

        check = self.press_start(main)
        self.assertEqual(check.stamp, stamp_of(seconds_of_time_text(LAST_CHECK)),
                         "the check time read from Property.ini beside the program")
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
        stored = re.search(rb"\nTime=([^\r\n]+)\r\n", settings).group(1).decode("cp1251")
        self.assertLessEqual(before - 1, seconds_of_time_text(stored), "the poll's time stored")
        self.assertNotIn(b"\n", settings.replace(b"\r\n", b""), "lines end in CR LF")
        self.assertIn(b"\r\nName=" + SITE_NAME.encode("cp1251") + b"\r\n", settings,
                      "the site's name stays in Windows-1251")
        self.assertEqual(self.file("Forums.txt"), self.forums)
        self.assertEqual(glob.glob(os.path.join(self.folder, "*.tmp*")), [])

    def test_without_a_stored_site_it_asks_for_one_and_the_next_check_goes_there(self):
        """The packages carry no site: the first start opens the site dialog
        over the main window, and the site saved there is the one asked."""
        process = self.wine(self.exe, name="watcher")
        dialog = wait_for("the site dialog",
                          lambda: process.running() and windows_named("Сайт форума", "DIALOG"),
                          60)[0]
        # Until a site is saved the title names the built-in display name.
        main = windows_named(APPLICATION_TITLE, "NORMAL")[0]
        desktop.key_to(dialog, "ctrl+a")
        desktop.type_text(dialog, self.base_url)
        desktop.key_to(dialog, "Return")
        wait_for("the dialog to close", lambda: not windows_named("Сайт форума", "DIALOG"), 30)
        self.assertIn(b"[FORUM]\r\nBaseUrl=" + self.base_url.encode() + b"\r\nName=",
                      self.file("Property.ini"))
        self.assertEqual(self.site.log.checks(), [])
        check = self.press_start(main)
        self.assertTrue(check.target.startswith("/forums/post_test2.php?st="), check.line)
        close(main)
        self.assertEqual(process.wait_exit(30), 0)

    def test_a_second_start_brings_the_first_to_the_front_and_ends(self):
        process, main = self.start_portable()
        # The window manager made the first window active: it goes to the
        # tray first, so that only the second start can bring it back.
        desktop.minimise(main)
        wait_for("the first window away", lambda: desktop.active_window() not in main_windows())
        other = subprocess.run(["wine", self.exe], env=self.env, capture_output=True, timeout=60)
        self.assertEqual(other.returncode, 0)
        wait_for("the first window in front",
                 lambda: desktop.active_window() in main_windows(), 15)
        self.assertTrue(process.running())
        self.assertEqual(len(main_windows()), 1)

    def test_help_and_a_wrong_option_answer_in_a_box(self):
        for args, code, words in ((["--help"], 0, "%APPDATA%\\forum-watcher\\"),
                                  (["--bogus"], 2, "Неизвестный параметр «bogus»")):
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


if __name__ == "__main__":
    import unittest
    unittest.main()
