"""Saves of the real program that cannot be written: a full disk, a file
size limit, a folder of another user. Each save shows the error box and
leaves the old files byte for byte with no temporary file beside them; the
first close is abandoned and the window stays open, the second ends the
program."""

import os
import pwd
import subprocess
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import on_emergency, private_mounts, wait_for
from harness.program import property_ini

SETTINGS = property_ini("05.11.2006 21:03:41", 120)  # the field shows 120: nothing written at start


class FileFaults(ProgramTestCase):
    def prepared_folder(self, name="app"):
        folder = self.program_folder(name)
        folder.write("Property.ini", SETTINGS)
        self.old_files = {name: folder.read(name) for name in ("Forums.txt", "Property.ini")}
        return folder

    def assertFilesKept(self, folder):
        for name, data in self.old_files.items():
            self.assertEqual(folder.read(name), data, name)
        self.assertEqual(folder.left_over_temporaries(), [])

    def check_failing_saves(self, program, folder):
        program.main_window()
        self.assertEqual(program.error_boxes(), [], "a write at start")

        dialog = program.open_forums_dialog()
        program.save_forums(dialog)
        program.wait_for_error_box()
        program.dismiss_error_boxes()
        self.assertFilesKept(folder)
        desktop.key_to(dialog, "alt+F4")
        wait_for("the dialog to close", lambda: not desktop.is_viewable(dialog))

        program.close()
        program.wait_for_error_box()
        program.dismiss_error_boxes()
        self.assertTrue(desktop.is_viewable(program.main_window()))
        self.assertTrue(program.process.running())
        self.assertFilesKept(folder)

    def test_full_disk(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small tmpfs needs root")
        private_mounts()  # where allowed: no mount outlives a killed run
        mount = self.subfolder("small-disk")
        size = os.path.getsize(self.watcher) + (1 << 20)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", mount],
                                 capture_output=True, text=True)
        if mounted.returncode != 0:
            self.skipTest(f"cannot mount a tmpfs here: {mounted.stderr.strip()}")
        unregister = on_emergency(lambda: subprocess.run(["umount", "-l", mount]))
        self.addCleanup(lambda: (subprocess.run(["umount", "-l", mount]), unregister()))
        folder = self.prepared_folder(os.path.join("small-disk", "app"))
        filler = os.path.join(mount, "filler")
        with open(filler, "wb", buffering=0) as out:
            try:
                while out.write(b"\0" * 4096):
                    pass
            except OSError:  # the disk is full
                pass

        program = self.start_program(folder)
        self.check_failing_saves(program, folder)

        os.remove(filler)
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(folder.read("Property.ini"), SETTINGS)

    def test_file_size_limit(self):
        # Smaller than either file; a write past it fails with EFBIG once
        # SIGXFSZ no longer ends the program.
        folder = self.prepared_folder()
        program = self.start_program(folder, file_size_limit=16)
        self.check_failing_saves(program, folder)

    def test_folder_of_another_user(self):
        if os.geteuid() != 0:
            self.skipTest("running the program as nobody needs root")
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("there is no user nobody")
        folder = self.prepared_folder()  # root's, mode 755, files 644
        program = self.start_program(folder, user=nobody)
        self.check_failing_saves(program, folder)

        # A second close in the run shows the error again, then ends it.
        program.close()
        program.wait_for_error_box()
        program.dismiss_error_boxes()
        self.assertEqual(program.wait_exit(), 0)
        self.assertFilesKept(folder)


if __name__ == "__main__":
    unittest.main()
