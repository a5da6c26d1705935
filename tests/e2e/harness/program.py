"""The program under test: its folder, its files, a run of it on the desktop."""

import calendar
import datetime
import fnmatch
import os
import re
import shutil

from . import desktop
from .processes import Process, wait_for

APPLICATION_TITLE = "Следилка за форумом Kvetlar"


def main_title():
    return "Следилка за форумом " + os.environ.get("FW_DISPLAY_NAME", "Kvetlar")


def stamp_of(seconds):
    """The check stamp of a local reading given as seconds since 1970 of
    that reading taken as UTC: minus 14400, wrapped into 32 bits."""
    value = (int(seconds) - 14400) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def time_text(moment):
    """A datetime as the program writes it under the C locale: dd.MM.yyyy
    H:mm:ss, the date alone at midnight."""
    text = moment.strftime("%d.%m.%Y")
    if (moment.hour, moment.minute, moment.second) != (0, 0, 0):
        text += f" {moment.hour}:{moment.minute:02}:{moment.second:02}"
    return text


def seconds_of_time_text(text):
    """The reverse of time_text, as seconds since 1970 of the reading taken as UTC."""
    found = re.fullmatch(r"(\d\d)\.(\d\d)\.(\d{4})(?: (\d{1,2}):(\d\d):(\d\d))?", text)
    if not found:
        raise AssertionError(f"not a stored date-time: {text!r}")
    day, month, year, hour, minute, second = (int(g or 0) for g in found.groups())
    return calendar.timegm(datetime.datetime(year, month, day, hour, minute, second).timetuple())


def property_ini(time=None, interval=None, proxy=()):
    """Property.ini bytes: LAST_CONNECT with the given keys, then
    PROXY_CONNECT with proxy's (key, value) pairs."""
    lines = ["[LAST_CONNECT]"]
    if time is not None:
        lines.append(f"Time={time}")
    if interval is not None:
        lines.append(f"Timeouts={interval}")
    if proxy:
        lines.append("[PROXY_CONNECT]")
        lines += [f"{key}={value}" for key, value in proxy]
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


def ini_value(data, key):
    found = re.search(rb"^" + key.encode() + rb"=(.*?)\r?$", data, re.M)
    return found.group(1).decode("cp1251") if found else None


class ProgramFolder:
    """A folder holding a copy of the program, and its two files."""

    def __init__(self, path, binary, forums=None):
        self.path = path
        os.makedirs(path, exist_ok=True)
        self.binary = os.path.join(path, os.path.basename(binary))
        shutil.copy2(binary, self.binary)
        if forums:
            shutil.copy2(forums, self.file("Forums.txt"))

    def file(self, name):
        return os.path.join(self.path, name)

    def write(self, name, data):
        with open(self.file(name), "wb") as out:
            out.write(data)

    def read(self, name):
        with open(self.file(name), "rb") as data:
            return data.read()

    def exists(self, name):
        return os.path.exists(self.file(name))

    def left_over_temporaries(self):
        return fnmatch.filter(os.listdir(self.path), "*.tmp-*")


class Program:
    """One run of the program on the test desktop."""

    def __init__(self, folder, env, *, cwd, log_folder, command=None, args=(), user=None,
                 file_size_limit=None, title=None):
        self.folder = folder
        self.title = title or main_title()
        self.stderr_path = os.path.join(log_folder, f"program-{id(self)}.err")
        with open(self.stderr_path, "wb") as err:
            self.process = Process([command or folder.binary, *args], env=env, cwd=cwd,
                                   stdout=err, stderr=err, user=user,
                                   file_size_limit=file_size_limit)
        self.pid = self.process.pid
        self._main = None

    def main_window(self, timeout=20.0):
        """The visible main window; waits for it."""
        def find():
            self.fail_if_ended()
            windows = desktop.windows_of_type(self.pid, self.title, "NORMAL")
            return windows[0] if windows else None
        if self._main is None or not desktop.is_viewable(self._main):
            self._main = wait_for("the main window", find, timeout)
        return self._main

    def fail_if_ended(self):
        if not self.process.running():
            raise AssertionError(f"the program ended with code {self.process.popen.returncode}: "
                                 f"{self.stderr()}")

    def stderr(self):
        with open(self.stderr_path, "rb") as err:
            return err.read().decode(errors="replace")

    def error_boxes(self):
        return desktop.windows_of_type(self.pid, APPLICATION_TITLE, "DIALOG")

    def wait_for_error_box(self, timeout=15.0):
        def find():
            self.fail_if_ended()
            return self.error_boxes()
        return wait_for("an error box", find, timeout)[0]

    def dismiss_error_boxes(self, timeout=15.0):
        """Presses Return in every open error box until none is left."""
        def dismissed():
            for box in self.error_boxes():
                desktop.key_to(box, "Return")
            return not self.error_boxes()
        wait_for("the error boxes to close", dismissed, timeout, interval=0.2)

    def press_start(self):
        """Start/Stop: the button has the keyboard focus in the main window."""
        desktop.key_to(self.main_window(), "space")

    def open_forums_dialog(self):
        """"Настройки" / "Форумы" in the main menu; the dialog's window."""
        desktop.activate(self.main_window())
        desktop.click_in(self.main_window(), 30, 10)  # the menu bar's "Настройки"
        desktop.key("Down", "Return")
        return wait_for("the dialog Список форумов",
                        lambda: desktop.windows_of_type(self.pid, "Список форумов", "DIALOG"))[0]

    def open_site_dialog(self):
        """"Настройки" / "Сайт форума…", the menu's third item; the dialog's window."""
        desktop.activate(self.main_window())
        desktop.click_in(self.main_window(), 30, 10)
        desktop.key("Down", "Down", "Down", "Return")
        return wait_for("the dialog Сайт форума",
                        lambda: desktop.windows_of_type(self.pid, "Сайт форума", "DIALOG"))[0]

    def save_forums(self, dialog):
        """A click on "Сохранить" (161 x 25 at 352 from the left, 8 into the
        41 pixels high bottom panel)."""
        _, height = desktop.size_of(dialog)
        desktop.click_in(dialog, 352 + 80, height - 41 + 8 + 12)

    def close(self):
        """The window manager's close command (Alt+F4) on the main window."""
        desktop.key_to(self.main_window(), "alt+F4")

    def wait_exit(self, timeout=15.0):
        return self.process.wait_exit(timeout)

    def stop(self):
        self.process.stop()
