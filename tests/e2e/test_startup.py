"""Start-up and close of the real program: where its files are, what the
first start writes, and a missing watched-forum list."""

import os
import re
import time
import unittest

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


if __name__ == "__main__":
    unittest.main()
