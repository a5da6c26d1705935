"""What the user is told, with a real notification server (dunst) on a
private session bus: the notification after a poll that brought watched
topics, the next one replacing it but never one the service closed or a
restarted service's, and one error box through an outage."""

import os
import re
import shutil
import signal
import subprocess
import time
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import Process, wait_for
from harness.program import property_ini

CHECK_REPLY = "1*100*0*Тема <один> & co\r\n2*200*5*Тема два\r\n56*300*0*Чужая\r\n"


class NotifyCalls:
    """The Notify calls on the bus, as dbus-monitor prints them: the string
    and uint32 arguments of each, in order."""

    def __init__(self, path):
        self.path = path

    def calls(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        calls = []
        for block in text.split("method call")[1:]:
            if "member=Notify" not in block.split("\n", 1)[0]:
                continue
            args = re.findall(r'^\s+(string|uint32) (?:"((?:[^"\\]|\\.)*)"|(\d+))', block, re.M)
            calls.append([value if kind == "string" else int(number)
                          for kind, value, number in args])
        return calls


class Notifications(ProgramTestCase):
    def setUp(self):
        super().setUp()
        for tool in ("dbus-daemon", "dbus-monitor", "dbus-send", "dunst", "dunstctl", "xclip"):
            if not shutil.which(tool):
                self.skipTest(f"{tool} is not installed")
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=1"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(bus.kill)
        self.bus_address = bus.stdout.readline().decode().strip()
        self.bus_env = env = {**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        monitor_log = os.path.join(self.root, "monitor.log")
        with open(monitor_log, "wb") as out:
            monitor = Process(["dbus-monitor", "--session",
                               "type='method_call',interface='org.freedesktop.Notifications'"],
                              env=env, stdout=out, stderr=subprocess.DEVNULL)
        self.addCleanup(monitor.stop)
        self.dunstctl = lambda *args: subprocess.run(["dunstctl", *args], env=env,
                                                     capture_output=True, text=True).stdout
        self.start_dunst()
        self.notify = NotifyCalls(monitor_log)

    def start_dunst(self):
        with open(os.path.join(self.root, "dunst.log"), "ab") as out:
            self.dunst = Process(["dunst"], env=self.bus_env, stdout=out, stderr=out)
        self.addCleanup(self.dunst.stop)
        wait_for("dunst on the bus", lambda: self.dunstctl("is-paused").strip() == "false")

    def service_pid(self):
        """The process that holds org.freedesktop.Notifications, or None."""
        out = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                              "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.GetConnectionUnixProcessID",
                              "string:org.freedesktop.Notifications"],
                             env=self.bus_env, capture_output=True, text=True).stdout.split()
        return int(out[-1]) if out else None

    def restart_notification_service(self):
        """Kills the service, whoever started it (a call while none ran has the
        bus start one), and starts it again."""
        pid = self.service_pid()
        os.kill(pid, signal.SIGKILL)
        wait_for("the service gone", lambda: self.service_pid() != pid)
        self.start_dunst()

    def wait_for_notifies(self, count):
        return wait_for(f"{count} notification(s)",
                        lambda: (c := self.notify.calls()) and len(c) >= count and c)

    def start_hidden(self, folder):
        """In the tray, Start pressed: the window is never in front."""
        return self.start_program(folder, args=("--hidden", "--start"),
                                  env={"DBUS_SESSION_BUS_ADDRESS": self.bus_address})

    def test_notification_tells_the_topics_and_the_next_replaces_it(self):
        reply = os.path.join(self.root, "reply.txt")
        with open(reply, "wb") as out:
            out.write(CHECK_REPLY.encode("cp1251"))
        site = self.start_site(port=int(self.base_url.rsplit(":", 1)[1]), reply_file=reply,
                               post_interval=0)
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(interval=2))
        program = self.start_hidden(folder)
        site.log.wait_for_checks(2)
        calls = wait_for("two notifications", lambda: (c := self.notify.calls()) and
                         len(c) >= 2 and c)
        app_name, replaces, _icon, summary, body, *_ = calls[0]
        self.assertEqual(app_name, "Следилка")
        self.assertEqual(replaces, 0)
        self.assertEqual(summary, "Новых тем: 2")
        self.assertEqual(body, "Тема &lt;один&gt; &amp; co — Общие вопросы\n"
                               "Тема два — Базы данных")
        self.assertEqual(calls[1][3], "Обновлённых тем: 2")
        self.assertNotEqual(calls[1][1], 0, "the second replaces the first")
        self.assertEqual(self.dunstctl("count", "displayed").strip(), "1")
        self.assertEqual(desktop.windows_of_type(program.pid, None, "NORMAL"), [])

    def test_never_replaces_a_closed_notification_or_a_restarted_services(self):
        reply = os.path.join(self.root, "reply.txt")
        with open(reply, "wb") as out:
            out.write(CHECK_REPLY.encode("cp1251"))
        self.start_site(port=int(self.base_url.rsplit(":", 1)[1]), reply_file=reply,
                        post_interval=0)
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(interval=3))
        self.start_hidden(folder)
        calls = self.wait_for_notifies(2)
        self.assertNotEqual(calls[1][1], 0, "the second replaces the first")
        self.dunstctl("close")  # the user closes ours
        calls = self.wait_for_notifies(3)
        self.assertEqual(calls[2][1], 0, "a closed notification's id may be another's now")
        # Killed and started again, the service hands out the same ids anew.
        self.restart_notification_service()
        calls = self.wait_for_notifies(4)
        self.assertEqual(calls[3][1], 0, "the restarted service never gave us that id")
        self.assertEqual(self.dunstctl("count", "displayed").strip(), "1")

    def test_one_error_box_through_an_outage(self):
        site = self.start_site(port=int(self.base_url.rsplit(":", 1)[1]),
                               fault="mode=status&code=503")
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(interval=3))
        program = self.start_hidden(folder)
        site.log.wait_for_checks(5, timeout=40)
        time.sleep(0.5)  # the fifth failure reaches the box; the sixth is 3 s away
        boxes = program.error_boxes()
        self.assertEqual(len(boxes), 1)
        failed_before = len(site.log.checks())

        def copied():
            desktop.key_to(boxes[0], "ctrl+c")  # the error box copies its text
            time.sleep(0.2)
            text = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                  capture_output=True, text=True).stdout
            return "Повторилось" in text and text
        text = wait_for("the box's copied text", copied, timeout=10, interval=0.3)
        failed_after = len(site.log.checks())
        self.assertEqual(len(program.error_boxes()), 1)
        self.assertIn("503 Service Unavailable", text)
        counted = int(re.search(r"ещё (\d+) раз", text).group(1))
        self.assertIn(counted, (failed_before - 1, failed_after - 1))
        if failed_before == failed_after == 5:
            self.assertIn("Повторилось ещё 4 раза, последний раз в", text)


if __name__ == "__main__":
    unittest.main()
