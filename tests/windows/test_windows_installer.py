"""The Windows installer under Wine, as a Windows user meets it: silent
installs into Program Files and into a folder of the user's own, the program
started from its Start-menu and sign-in entries, the user's files in
%APPDATA% through reinstalls, upgrades from 1.0.0 and uninstalls. Each class
has a Wine prefix of its own, made fresh."""

import glob
import os
import shutil
import subprocess
import zipfile

from harness.processes import wait_for
from wine_prefix import ARCH, WinePrefix, close, debian_qt_russian, site_settings, windows_named

SHORTCUT = "Следилка.lnk"
STARTER = "Forums.starter.txt"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\forum-watcher"
# The user's own list, one forum more than the starter list has.
USERS_LIST = "1=Общие вопросы\r\n2=Свой форум\r\n".encode("cp1251")
HERE = os.path.dirname(os.path.abspath(__file__))


class InstallerCase(WinePrefix):
    def run_quietly(self, *command):
        done = subprocess.run(["wine", *command], env=self.env, capture_output=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        # The uninstaller runs on from a copy of itself: wait for every process.
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=300)

    def install(self, *options):
        self.run_quietly(self.package("-setup.exe"), "/S", *options)

    def uninstall(self, folder):
        self.run_quietly(os.path.join(folder, "Uninstall.exe"), "/S")

    def program_files(self):
        """Where the installer of this width goes on this Windows: a 32-bit
        program under Program Files (x86) where Windows has both halves."""
        if ARCH == "i686" and os.path.isdir(self.drive_c("Program Files (x86)")):
            return self.drive_c("Program Files (x86)", "forum-watcher")
        return self.drive_c("Program Files", "forum-watcher")

    def listed_in_apps(self):
        view = "/reg:64" if ARCH == "x86_64" else "/reg:32"
        query = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY, "/v", "DisplayName", view],
                               env=self.env, capture_output=True, timeout=60)
        # reg.exe prints the name in the console's code page: its presence is enough.
        return query.returncode == 0 and b"REG_SZ" in query.stdout

    def start_menu_entries(self):
        """For all users or for this one, in any folder of the Start menu but
        its sign-in folder, StartUp."""
        programs = ("Microsoft", "Windows", "Start Menu", "Programs")
        found = (glob.glob(self.drive_c("ProgramData", *programs, "**", SHORTCUT), recursive=True) +
                 glob.glob(self.appdata(*programs, "**", SHORTCUT), recursive=True))
        return [entry for entry in found if os.path.basename(os.path.dirname(entry)) != "StartUp"]

    def sign_in_entries(self):
        startup = ("Microsoft", "Windows", "Start Menu", "Programs", "StartUp", SHORTCUT)
        return {"all users": glob.glob(self.drive_c("ProgramData", *startup)),
                "this user": glob.glob(self.appdata(*startup))}

    def users_files(self, name):
        return self.appdata("forum-watcher", name)

    def read(self, path):
        with open(path, "rb") as data:
            return data.read()

    def write(self, path, content):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as data:
            data.write(content)

    def name_the_test_site(self):
        """The user's Property.ini names the test site, as a user would."""
        self.write(self.users_files("Property.ini"), site_settings(self.base_url))

    def start_through_the_shell(self, shortcut):
        """Starts a shortcut as Explorer does (Wine's start resolves a .lnk)."""
        return self.wine("start", "/unix", shortcut, name="shell")

    def files_in(self, folder):
        return sorted(os.path.relpath(f, folder) for f in glob.glob(folder + "/**", recursive=True)
                      if os.path.isfile(f))


class Installer(InstallerCase):
    def test_installs_into_program_files_and_starts_from_its_entries(self):
        self.install("/AUTOSTART")
        folder = self.program_files()
        self.assertTrue(os.path.isfile(os.path.join(folder, "forum-watcher.exe")),
                        f"no forum-watcher.exe in {folder}")
        self.assertEqual(self.read(os.path.join(folder, "translations", "qtbase_ru.qm")),
                         debian_qt_russian(), "Qt's Russian texts beside the program")
        self.assertFalse(os.path.exists(os.path.join(folder, "Forums.txt")),
                         "the user's list is no installed file")
        self.assertTrue(self.listed_in_apps())
        entries = self.start_menu_entries()
        self.assertEqual(len(entries), 1, "one Start-menu entry")
        sign_in = self.sign_in_entries()
        self.assertEqual(sign_in["all users"], [], "not started at sign-in for every user")
        self.assertEqual(len(sign_in["this user"]), 1, "started at sign-in for the installer's user")

        self.name_the_test_site()
        self.start_through_the_shell(entries[0])
        main = self.await_main_window()
        self.assertEqual(self.read(self.users_files("Forums.txt")),
                         self.read(os.path.join(folder, STARTER)), "the starter list, copied")
        close(main)
        self.assertEqual(sorted(os.listdir(self.users_files(""))), ["Forums.txt", "Property.ini"])
        self.assertFalse(os.path.exists(os.path.join(folder, "Property.ini")))

        # The sign-in entry starts it hidden, already checking the site.
        self.start_through_the_shell(sign_in["this user"][0])
        self.site.log.wait_for_checks(1, timeout=60)
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)

        self.uninstall(folder)
        self.assertEqual(self.files_in(folder), [], "the uninstaller leaves no program file")
        self.assertEqual(self.start_menu_entries(), [])
        self.assertEqual(self.sign_in_entries(), {"all users": [], "this user": []})
        self.assertFalse(self.listed_in_apps())
        # The copy ended by wineserver leaves its lock, which a next start takes over.
        left = set(os.listdir(self.users_files(""))) - {"forum-watcher.lock"}
        self.assertEqual(sorted(left), ["Forums.txt", "Property.ini"], "the user's files stay")


    def test_speaks_russian_whatever_the_systems_language(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)
        self.env = dict(self.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=self.env, timeout=60)
        self.wine(self.package("-setup.exe"), name="installer")
        wait_for("the installer's window in Russian",
                 lambda: windows_named("Установка Следилка"), 60)


class InstalledInTheUsersFolder(InstallerCase):
    """Installed where the user can write: still an installed copy, its
    files in %APPDATA%, through a reinstall and an uninstall."""

    def test_keeps_the_users_list_through_reinstall_and_uninstall(self):
        folder = self.drive_c("Apps", "Sled")
        self.install(r"/D=C:\Apps\Sled")
        exe = os.path.join(folder, "forum-watcher.exe")
        self.name_the_test_site()
        process, main = self.start_watcher(exe)
        close(main)
        self.assertEqual(process.wait_exit(30), 0)
        self.assertFalse(os.path.exists(os.path.join(folder, "Property.ini")),
                         "nothing written beside the program")
        self.write(self.users_files("Forums.txt"), USERS_LIST)

        self.install()  # again: the same folder, the list untouched
        self.assertTrue(os.path.isfile(exe))
        self.assertEqual(self.read(self.users_files("Forums.txt")), USERS_LIST)
        # Without its marker (its content is never read) the uninstaller
        # beside it still marks an installed copy.
        os.remove(os.path.join(folder, "installed.txt"))
        process, main = self.start_watcher(exe)
        close(main)
        self.assertEqual(process.wait_exit(30), 0)
        self.assertFalse(os.path.exists(os.path.join(folder, "Forums.txt")))
        self.assertFalse(os.path.exists(os.path.join(folder, "Property.ini")))
        settings = self.read(self.users_files("Property.ini"))

        self.uninstall(folder)
        self.assertFalse(os.path.exists(folder), "the folder goes with the program")
        self.assertEqual(self.read(self.users_files("Forums.txt")), USERS_LIST)
        self.assertEqual(self.read(self.users_files("Property.ini")), settings)


class UpgradeFrom100(InstallerCase):
    """1.0.0 kept the files beside itself outside Program Files, and its
    uninstaller, which every upgrade runs, deletes the Forums.txt there."""

    def old_installer(self):
        with zipfile.ZipFile(self.package(".zip")) as package:
            package.extractall(os.path.join(self.root, "zip"))
        zip_folder = glob.glob(os.path.join(self.root, "zip", "*"))[0]
        made = os.path.join(self.root, "setup-1.0.0.exe")
        target = "amd64-unicode" if ARCH == "x86_64" else "x86-unicode"
        subprocess.run(["makensis", "-V1", "-DTARGET=" + target,
                        "-DEXE=" + os.path.join(zip_folder, "forum-watcher.exe"),
                        "-DFORUMS=" + os.path.join(zip_folder, "Forums.txt"), "-DOUT=" + made,
                        os.path.join(HERE, "installer_1_0_0.nsi")], check=True,
                       capture_output=True, timeout=120)
        return made

    def setUp(self):
        super().setUp()
        self.old = self.old_installer()

    def test_the_users_files_come_through_the_upgrade(self):
        users_settings = site_settings(self.base_url) + b"[LAST_CONNECT]\r\nTimeouts=300\r\n"
        for where in ("C:\\Apps\\Sled", None):
            with self.subTest(folder=where or "Program Files"):
                folder = self.drive_c("Apps", "Sled") if where else self.program_files()
                self.run_quietly(self.old, "/S", *([f"/D={where}"] if where else []))
                # Outside Program Files 1.0.0 kept the files beside itself,
                # under Program Files in %APPDATA%.
                files_at = folder if where else self.users_files("")
                self.write(os.path.join(files_at, "Forums.txt"), USERS_LIST)
                self.write(os.path.join(files_at, "Property.ini"), users_settings)

                self.install()
                self.assertTrue(os.path.isfile(os.path.join(folder, "installed.txt")),
                                "upgraded in place")
                self.assertEqual(self.read(self.users_files("Forums.txt")), USERS_LIST)
                self.assertEqual(self.read(self.users_files("Property.ini")), users_settings)
                if where:
                    self.assertEqual(self.read(os.path.join(folder, "Forums.txt")), USERS_LIST,
                                     "1.0.0's uninstaller took the list beside it")
                entries = self.start_menu_entries()
                self.assertEqual(len(entries), 1, f"1.0.0's entry replaced: {entries}")
                self.start_through_the_shell(entries[0])
                close(self.await_main_window())  # its title names the site in Property.ini

                self.uninstall(folder)
                self.assertEqual(self.read(self.users_files("Forums.txt")), USERS_LIST)
                shutil.rmtree(self.users_files(""))
                shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    import unittest
    unittest.main()
