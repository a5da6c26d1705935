"""What Qt tells assistive technologies of a program's windows, read over
AT-SPI with dbus-send: a session bus of the case's own, on which the
accessibility bus is started when the program asks for it."""

import re
import subprocess

from .processes import wait_for

ACCESSIBLE = "org.a11y.atspi.Accessible"
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
SCREEN = 0  # coordinates on the screen


def call(address, destination, path, method, *args):
    """The reply of one method call, as dbus-send prints it."""
    result = subprocess.run(
        ["dbus-send", "--bus=" + address, "--print-reply", "--dest=" + destination, path,
         method, *args], capture_output=True, text=True, timeout=15)
    if result.returncode != 0:
        raise AssertionError(f"{method} on {destination} {path}: {result.stderr.strip()}")
    return result.stdout


def strings(reply):
    return re.findall(r'string "((?:[^"\\]|\\.)*)"', reply)


class SessionBus:
    """A private session bus; `env` is what a program needs to use it and to
    show itself to assistive technologies there."""

    def __init__(self):
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self.address = self.process.stdout.readline().decode().strip()
        self.env = {"DBUS_SESSION_BUS_ADDRESS": self.address,
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def stop(self):
        self.process.kill()
        self.process.wait()


class Node:
    """One accessible object: a window, a control, a menu item."""

    def __init__(self, address, name, path):
        self.address, self.bus_name, self.path = address, name, path

    def _call(self, method, *args):
        return call(self.address, self.bus_name, self.path, method, *args)

    def name(self):
        return strings(self._call("org.freedesktop.DBus.Properties.Get",
                                  "string:" + ACCESSIBLE, "string:Name"))[0]

    def role(self):
        return strings(self._call(ACCESSIBLE + ".GetRoleName"))[0]

    def children(self):
        reply = self._call(ACCESSIBLE + ".GetChildren")
        return [Node(self.address, name, path) for name, path in
                re.findall(r'string "([^"]*)"\s+object path "([^"]*)"', reply)]

    def text(self):
        return strings(self._call("org.a11y.atspi.Text.GetText", "int32:0", "int32:-1"))[0]

    def centre(self):
        reply = self._call("org.a11y.atspi.Component.GetExtents", "uint32:%d" % SCREEN)
        x, y, width, height = (int(n) for n in re.findall(r"int32 (-?\d+)", reply))
        return x + width // 2, y + height // 2

    def find(self, wanted, depth=12):
        """The first descendant, breadth first, for which wanted(node) holds."""
        level = [self]
        for _ in range(depth):
            level = [child for node in level for child in node.children()]
            for node in level:
                if wanted(node):
                    return node
        return None


class Accessibility:
    """The accessible applications on the accessibility bus of a session bus."""

    def __init__(self, session):
        self.address = strings(call(session.address, "org.a11y.Bus", "/org/a11y/bus",
                                    "org.a11y.Bus.GetAddress"))[0]

    def application(self, pid, timeout=20.0):
        """The root of the process's accessible objects, once registered."""
        def owner(name):
            reply = call(self.address, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
            return int(re.findall(r"uint32 (\d+)", reply)[0])

        def find():
            for app in Node(self.address, *REGISTRY).children():
                if owner(app.bus_name) == pid:
                    return app
            return None
        return wait_for("the program on the accessibility bus", find, timeout)
