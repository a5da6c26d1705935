"""One copy per files folder on every desktop: a second start raises the
first, with or without a private runtime folder; a first copy that is
stopped, or ends while asked; the socket's own folder refused when it is not
the user's alone; peers of the socket that send too much or nothing."""

import glob
import os
import signal
import socket
import time
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import peak_memory_kib, wait_for


class SingleInstance(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.folder = self.program_folder()
        self.tmp = self.subfolder("tmp", 0o1777)
        self.own = os.path.join(self.tmp, "forum-watcher-%d" % os.getuid())

    def start(self, runtime=None):
        """The program with TMPDIR in the case's folder and the given
        XDG_RUNTIME_DIR (the case's private one by default)."""
        env = {"TMPDIR": self.tmp}
        if runtime is not None:
            env["XDG_RUNTIME_DIR"] = runtime
        return self.start_program(self.folder, env=env)

    def sockets_in(self, folder):
        return glob.glob(os.path.join(folder, "forum-watcher-*"))

    def stopped(self, program):
        os.kill(program.pid, signal.SIGSTOP)
        self.addCleanup(lambda: program.process.running() and os.kill(program.pid, signal.SIGCONT))

    def assert_second_start_raises_the_first(self, first, runtime=None):
        window = first.main_window()
        desktop.minimise(window)
        wait_for("the first window minimised", lambda: not desktop.is_viewable(window))
        second = self.start(runtime)
        self.assertEqual(second.wait_exit(20), 0, second.stderr())
        wait_for("the first window back", lambda: desktop.is_viewable(window))
        self.assertTrue(first.process.running())

    def test_without_a_private_runtime_folder_the_socket_is_in_a_folder_of_its_own(self):
        for name, runtime in (("shared", self.subfolder("shared-runtime", 0o755)), ("unset", "")):
            with self.subTest(name):
                first = self.start(runtime)
                first.main_window()
                self.assertEqual(self.sockets_in(runtime) if runtime else [], [],
                                 "no socket of ours in a runtime folder others may enter")
                info = os.lstat(self.own)
                self.assertEqual(oct(info.st_mode & 0o7777), oct(0o700))
                self.assertEqual(info.st_uid, os.getuid())
                self.assertEqual(len(self.sockets_in(self.own)), 1)
                self.assert_second_start_raises_the_first(first, runtime)
                first.close()
                self.assertEqual(first.wait_exit(), 0)
                self.assertEqual(self.sockets_in(self.own), [])

    def test_a_socket_folder_not_the_users_alone_is_refused(self):
        cases = (("wrong mode", 0o755, os.getuid()), ("someone else's", 0o700, 65534))
        for name, mode, owner in cases:
            with self.subTest(name):
                if owner != os.getuid() and os.getuid() != 0:
                    self.skipTest("giving a folder to another user needs root")
                os.mkdir(self.own)
                os.chmod(self.own, mode)
                os.chown(self.own, owner, -1)
                first = self.start("")
                first.main_window()
                self.assertEqual(os.listdir(self.own), [])
                info = os.lstat(self.own)
                self.assertEqual((oct(info.st_mode & 0o7777), info.st_uid), (oct(mode), owner))
                self.assertIn("is not a folder of this user's alone", first.stderr())
                # A later start cannot reach the first, so it asks.
                second = self.start("")
                desktop.key_to(second.wait_for_error_box(timeout=20), "Escape")
                self.assertEqual(second.wait_exit(), 1)
                self.assertTrue(first.process.running())
                first.close()
                self.assertEqual(first.wait_exit(), 0)
                os.rmdir(self.own)

    def test_start_anyway_runs_beside_a_stopped_first_copy(self):
        first = self.start()
        first.main_window()
        self.stopped(first)
        lock = self.folder.read("forum-watcher.lock")

        second = self.start()
        box = second.wait_for_error_box(timeout=20)
        desktop.key_to(box, "Tab", "Return")  # "Запустить"
        second.main_window()
        self.assertEqual(second.error_boxes(), [])
        self.assertEqual(self.folder.read("forum-watcher.lock"), lock, "the first keeps its lock")
        second.close()
        self.assertEqual(second.wait_exit(), 0)
        self.assertEqual(self.folder.read("forum-watcher.lock"), lock)
        os.kill(first.pid, signal.SIGCONT)
        first.close()
        self.assertEqual(first.wait_exit(), 0)

    def test_a_first_copy_that_ends_while_asked_leaves_the_folder_to_the_second(self):
        first = self.start()
        first.main_window()
        self.stopped(first)
        second = self.start()
        time.sleep(1)  # the second asks and gets no answer
        os.kill(first.pid, signal.SIGKILL)
        first.wait_exit(5)
        second.main_window()
        self.assertEqual(second.error_boxes(), [])
        self.assertTrue(self.folder.read("forum-watcher.lock").startswith(b"%d\n" % second.pid))
        self.assert_second_start_raises_the_first(second)

    def connect(self):
        sockets = self.sockets_in(self.runtime)
        self.assertEqual(len(sockets), 1, sockets)
        peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        peer.connect(sockets[0])
        self.addCleanup(peer.close)
        return peer

    def test_a_peer_that_sends_an_endless_line_or_nothing_is_closed(self):
        first = self.start()
        first.main_window()
        before = peak_memory_kib(first.pid)
        endless = self.connect()
        endless.settimeout(10)
        chunk = b"x" * 65536
        sent = 0
        with self.assertRaises((BrokenPipeError, ConnectionResetError)):
            while sent < 1 << 30:
                sent += endless.send(chunk)
        self.assertLess(peak_memory_kib(first.pid) - before, 16 * 1024,
                        f"grew while {sent} bytes were sent")

        silent = self.connect()
        silent.settimeout(10)
        started = time.monotonic()
        self.assertEqual(silent.recv(16), b"", "closed unanswered")
        self.assertLess(time.monotonic() - started, 8)

        other = self.connect()
        other.sendall(b"raise\n")
        other.settimeout(10)
        self.assertEqual(other.recv(16), b"", "an unknown request is not answered")
        self.assert_second_start_raises_the_first(first)


if __name__ == "__main__":
    unittest.main()
