"""Start-up and close of the real program: where its files are, what the
first start writes, a missing watched-forum list, a lock that nobody
answers for, the start at sign-in ticked in its menu, and Qt's own texts in
Russian."""

import os
import re
import shlex
import shutil
import subprocess
import time
import unittest

from harness import accessibility, desktop
from harness.case import ProgramTestCase
from harness.processes import wait_for
from harness.program import ini_value, property_ini, seconds_of_time_text

CREATED = re.compile(rb"\[LAST_CONNECT\]\r\nTime=([^\r\n]*)\r\nTimeouts=120\r\n")


class StartUp(ProgramTestCase):
    def test_first_start_elsewhere_creates_the_settings_beside_the_program(self):
        folder = self.program_folder()
        # Started through a link from another working folder that holds
        # files of the same names: only the program's real folder counts.
        elsewhere = self.subfolder("elsewhere")
        decoys = {"Property.ini": property_ini("01.01.2001", 7), "Forums.txt": b"99=x\r\n"}
        for name, data in decoys.items():
            with open(os.path.join(elsewhere, name), "wb") as out:
                out.write(data)
        link = os.path.join(elsewhere, "watcher-link")
        os.symlink(folder.binary, link)

        before = int(time.time())
        program = self.start_program(folder, cwd=elsewhere, command=link)
        program.main_window()
        created = wait_for("Property.ini beside the program",
                           lambda: folder.exists("Property.ini")
                           and CREATED.fullmatch(folder.read("Property.ini")))
        stored = created.group(1).decode()
        self.assertLessEqual(before, seconds_of_time_text(stored))
        self.assertLessEqual(seconds_of_time_text(stored), time.time())
        self.assertEqual(program.error_boxes(), [])

        program.close()
        self.assertEqual(program.wait_exit(), 0)
        # The close stores the time loaded at start, cut to the second.
        self.assertEqual(ini_value(folder.read("Property.ini"), "Time"), stored)
        self.assertEqual(sorted(os.listdir(elsewhere)), sorted(list(decoys) + ["watcher-link"]))
        for name, data in decoys.items():
            with open(os.path.join(elsewhere, name), "rb") as kept:
                self.assertEqual(kept.read(), data, name)
        self.assertEqual(folder.left_over_temporaries(), [])

    def test_missing_forum_list_shows_the_box_and_the_program_runs_on(self):
        folder = self.program_folder(forums=False)
        settings = property_ini("05.11.2006 21:03:41", 120)
        folder.write("Property.ini", settings)

        program = self.start_program(folder)
        main = program.main_window()
        program.wait_for_error_box()
        self.assertTrue(program.process.running())
        program.dismiss_error_boxes()
        self.assertEqual(program.main_window(), main)

        program.close()
        self.assertEqual(program.wait_exit(), 0)
        # The settings were never loaded in this run, so nothing is stored.
        self.assertEqual(folder.read("Property.ini"), settings)
        self.assertFalse(folder.exists("Forums.txt"))

    def copied_text(self, box):
        """The box's text, through its Ctrl+C."""
        if not shutil.which("xclip"):
            self.skipTest("xclip is not installed")

        def copied():
            desktop.key_to(box, "ctrl+c")
            time.sleep(0.2)
            return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                  capture_output=True, text=True).stdout
        return wait_for("the box's copied text", copied, timeout=10, interval=0.3)

    def test_lock_from_another_machine_is_told_and_can_be_taken_over(self):
        folder = self.program_folder()
        lock = b"4242\nforum-watcher\nfar-away\n0123456789abcdef0123456789abcdef\nboot\n"
        folder.write("forum-watcher.lock", lock)

        declined = self.start_program(folder)
        text = self.copied_text(declined.wait_for_error_box())
        self.assertIn("Папка: " + folder.path + "/", text)
        self.assertIn("Файл блокировки: " + folder.file("forum-watcher.lock"), text)
        self.assertIn("другой компьютер: «far-away» (процесс 4242)", text)
        desktop.key_to(declined.wait_for_error_box(), "Return")  # the default: do not start
        self.assertEqual(declined.wait_exit(), 1)
        self.assertEqual(folder.read("forum-watcher.lock"), lock)

        program = self.start_program(folder)
        desktop.key_to(program.wait_for_error_box(), "Tab", "Return")  # "Запустить"
        program.main_window()
        self.assertTrue(folder.read("forum-watcher.lock").startswith(b"%d\n" % program.pid))
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertFalse(folder.exists("forum-watcher.lock"))


    def test_start_at_sign_in_from_the_menu_starts_hidden_and_checking(self):
        site = self.start_site()
        folder = self.program_folder()
        folder.write("Property.ini", b"[FORUM]\r\nBaseUrl=http://127.0.0.1:%d/\r\nName=Kvetlar\r\n"
                     % site.port + property_ini(interval=1))
        config = self.subfolder("config")
        entry = os.path.join(config, "autostart", "net.sledilka.ForumWatcher.desktop")
        mine = os.path.join(config, "autostart", "mine.desktop")
        os.makedirs(os.path.dirname(mine))
        with open(mine, "wb") as own:
            own.write(b"[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n")
        env = {"XDG_CONFIG_HOME": config}
        program = self.start_program(folder, env=env)
        program.main_window()
        program.toggle_sign_in_start()
        wait_for("the autostart entry", lambda: os.path.exists(entry))
        with open(entry, encoding="utf-8") as text:
            lines = text.read().splitlines()
        self.assertEqual(lines[0], "[Desktop Entry]")
        execs = [line[len("Exec="):] for line in lines if line.startswith("Exec=")]
        self.assertEqual(len(execs), 1, lines)
        command = shlex.split(execs[0])
        self.assertEqual(command, [folder.binary, "--hidden", "--start"])
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(site.log.checks(), [])

        # As the desktop starts it at the next sign-in: in the tray, checking.
        hidden = self.start_program(folder, command=command[0], args=command[1:], env=env)
        site.log.wait_for_checks(2)
        self.assertEqual(desktop.windows_of_type(hidden.pid, "Следилка за форумом Kvetlar",
                                                 "NORMAL"), [])
        hidden.stop()

        program = self.start_program(folder, env=env)
        program.main_window()
        program.toggle_sign_in_start()
        wait_for("the autostart entry gone", lambda: not os.path.exists(entry))
        self.assertTrue(os.path.exists(mine), "another entry stays")
        self.assertEqual(program.error_boxes(), [])


class QtTexts(ProgramTestCase):
    """Qt's own texts, loaded in Russian before any window: a text field's
    context menu as the program shows it. The menu is read by its items'
    accelerator letters, which only the Russian texts carry: "В&ставить"
    pastes on С, where Qt's English "&Paste" has P. The field is found and
    read as assistive technologies find and read it."""

    def setUp(self):
        super().setUp()
        for tool in ("dbus-daemon", "dbus-send", "xclip", "setxkbmap"):
            if not shutil.which(tool):
                self.skipTest(f"{tool} is not installed")
        if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
            self.skipTest("the accessibility bus (at-spi2-core) is not installed")
        self.session = accessibility.SessionBus()
        self.addCleanup(self.session.stop)

    def offer_on_the_clipboard(self, text):
        clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(clipboard.wait)
        self.addCleanup(clipboard.kill)
        clipboard.stdin.write(text.encode())
        clipboard.stdin.close()
        wait_for("the clipboard", lambda: subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], capture_output=True,
            text=True).stdout == text)

    def russian_keyboard(self):
        """The keyboard types Cyrillic letters, for the program started
        after: a letter the keyboard lacks would be typed through a key
        that xdotool maps for the moment, which Qt may not see in time."""
        query = subprocess.run(["setxkbmap", "-query"], capture_output=True, text=True,
                               check=True).stdout
        layout = re.search(r"^layout:\s*(\S+)", query, re.M).group(1)
        subprocess.run(["setxkbmap", "-layout", "ru"], check=True)
        self.addCleanup(subprocess.run, ["setxkbmap", "-layout", layout], check=True)

    def test_a_text_fields_context_menu_is_in_russian(self):
        self.russian_keyboard()
        program = self.start_program(self.program_folder(), env=self.session.env)
        program.main_window()
        app = accessibility.Accessibility(self.session).application(program.pid)
        interval = wait_for("the interval field", lambda: app.find(
            lambda node: node.role() == "text" and node.text() == "120"))
        self.offer_on_the_clipboard("7")
        desktop.click_at(*interval.centre(), button=3)
        wait_for("the context menu", lambda: desktop.popup_menus(program.pid))
        desktop.key("Cyrillic_es", "Escape")  # the Escape closes a menu left open
        wait_for("the menu closed", lambda: not desktop.popup_menus(program.pid))
        self.assertEqual(interval.text(), "1207", "pasted through В&ставить")
        program.close()
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
