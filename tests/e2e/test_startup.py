"""Start-up and close of the real program: where its files are, what the
first start writes, a missing watched-forum list, and a lock that nobody
answers for."""

import os
import re
import shutil
import subprocess
import time
import unittest

from harness import desktop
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


if __name__ == "__main__":
    unittest.main()
