"""The program as installed (cmake --install into a temporary prefix), run
as an unprivileged user with an empty home: its files in the user's config
folder with the starter list, one instance per folder, a start in the tray
that polls at once, and the watched site chosen without rebuilding."""

import os
import pwd
import shutil
import stat
import subprocess
import unittest

from harness import desktop
from harness.case import ProgramTestCase, setting
from harness.processes import wait_for
from harness.program import property_ini
from harness.site import ForumSite

TITLE = "Следилка за форумом "


class InstalledCopy:
    """The installed program and the config folder it uses for `home`."""

    def __init__(self, prefix, home):
        self.binary = os.path.join(prefix, "bin", "forum-watcher")
        self.starter = os.path.join(prefix, "share", "forum-watcher", "Forums.txt")
        self.path = os.path.join(home, ".config", "forum-watcher")

    def file(self, name):
        return os.path.join(self.path, name)

    def read(self, name):
        with open(self.file(name), "rb") as data:
            return data.read()


class Installed(ProgramTestCase):
    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("running the installed program as nobody needs root")
        try:
            self.user = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("there is no user nobody")
        prefix = self.subfolder("prefix")
        installed = subprocess.run(
            ["cmake", "--install", setting("FW_BUILD_DIR"), "--prefix", prefix],
            capture_output=True, text=True)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        self.user_home = self.subfolder("user-home", 0o755)
        os.chown(self.user_home, self.user.pw_uid, self.user.pw_gid)
        self.copy = InstalledCopy(prefix, self.user_home)
        self.site = self.start_site()

    def start(self, *args, title_name="Kvetlar"):
        return self.start_program(self.copy, command=self.copy.binary, args=args,
                                  user=self.user, home=self.user_home,
                                  title=TITLE + title_name)

    def give_settings(self, data):
        """The config folder as a first run would have left it, with these settings."""
        os.makedirs(self.copy.path, mode=0o700)
        shutil.copy(self.copy.starter, self.copy.file("Forums.txt"))
        with open(self.copy.file("Property.ini"), "wb") as out:
            out.write(data)
        for path in (os.path.dirname(self.copy.path), self.copy.path,
                     self.copy.file("Forums.txt"), self.copy.file("Property.ini")):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)

    def site_option(self, site):
        return "--site", f"http://127.0.0.1:{site.port}"

    def test_files_live_in_the_config_folder_with_the_starter_list(self):
        program = self.start(*self.site_option(self.site))
        program.main_window()
        wait_for("Property.ini in the config folder",
                 lambda: os.path.exists(self.copy.file("Property.ini")))
        info = os.stat(self.copy.path)
        self.assertEqual(stat.S_IMODE(info.st_mode), 0o700)
        self.assertEqual(info.st_uid, self.user.pw_uid)
        with open(self.copy.starter, "rb") as starter:
            self.assertEqual(self.copy.read("Forums.txt"), starter.read())
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.copy.binary))),
                         ["forum-site", "forum-watcher"], "nothing written beside the program")
        self.assertEqual(program.error_boxes(), [])

        program.press_start()
        self.site.log.wait_for_checks(1)
        program.close()
        self.assertEqual(program.wait_exit(), 0)

    def test_second_start_shows_the_first_window_and_exits(self):
        self.give_settings(property_ini(interval=1))
        first = self.start(*self.site_option(self.site))
        window = first.main_window()
        first.press_start()
        self.site.log.wait_for_checks(1)
        desktop.minimise(window)
        wait_for("the window in the tray", lambda: not desktop.is_viewable(window))

        second = self.start(*self.site_option(self.site))
        self.assertEqual(second.wait_exit(), 0)
        wait_for("the first window back", lambda: desktop.is_viewable(window))
        polled = len(self.site.log.checks())
        self.site.log.wait_for_checks(polled + 2)
        self.assertTrue(first.process.running())

    def test_hidden_start_polls_without_a_window(self):
        self.give_settings(property_ini(interval=1))
        program = self.start("--hidden", "--start", *self.site_option(self.site))
        self.site.log.wait_for_checks(3)
        self.assertEqual(desktop.windows_of_type(program.pid, TITLE + "Kvetlar", "NORMAL"), [])
        self.assertTrue(program.process.running())

    def test_forum_keys_and_site_option_choose_the_site(self):
        other = ForumSite(self.site_binary, self.subfolder("other-site"))
        self.addCleanup(other.stop)
        self.give_settings(
            b"[FORUM]\r\nBaseUrl=http://127.0.0.1:%d/\r\nName=\xc4\xf0\xf3\xe3\xee\xe9\r\n"
            % self.site.port + property_ini(interval=1))
        program = self.start("--start", title_name="Другой")  # the Name, in Windows-1251
        program.main_window()
        self.site.log.wait_for_checks(1)
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertTrue(self.copy.read("Property.ini").startswith(b"[FORUM]\r\nBaseUrl="),
                        "a close keeps the site keys")

        program = self.start("--start", *self.site_option(other), "--site-name", "Test",
                             title_name="Test")
        program.main_window()
        other.log.wait_for_checks(1)
        checks_at_first = len(self.site.log.checks())
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(len(self.site.log.checks()), checks_at_first)


if __name__ == "__main__":
    unittest.main()
