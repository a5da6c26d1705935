"""Polls of the real program through the site acting as its proxy: the
stamps sent, a failing site, the proxy credential, the time stored at close."""

import base64
import time
import unittest

from harness.case import ProgramTestCase
from harness.processes import wait_for
from harness.program import ini_value, property_ini, seconds_of_time_text, stamp_of

STORED = "01.02.2020 10:00:00"
STORED_STAMP = 1580536800  # 2020-02-01 10:00:00 taken as UTC, minus 14400


def quiet(log, seconds=1.5, timeout=10.0):
    """The check requests once none has come for the given seconds."""
    last = [len(log.checks()), time.monotonic()]

    def settled():
        count = len(log.checks())
        if count != last[0]:
            last[:] = [count, time.monotonic()]
        return time.monotonic() - last[1] >= seconds and log.checks()
    return wait_for(f"{seconds:g} s without a check request", settled, timeout)


class Polls(ProgramTestCase):
    def start_polling(self, interval=1, fault=None, proxy_auth=None, login=None):
        site = self.start_site(fault=fault, proxy_auth=proxy_auth)
        folder = self.program_folder()
        folder.write("Property.ini",
                     property_ini(STORED, interval, self.proxy_through(site, *(login or ()))))
        program = self.start_program(folder)
        program.main_window()
        program.press_start()
        return site, folder, program

    def assertCheckRequest(self, request):
        self.assertEqual(request.method, "GET")
        self.assertTrue(request.target.startswith(self.base_url + "/forums/post_test2.php?st="),
                        request.line)
        self.assertTrue(request.line.endswith(" HTTP/1.1"), request.line)
        self.assertEqual(request.header_names[:3], ["Host", "Accept", "User-Agent"])
        self.assertEqual(request.header("Host"), self.base_url.split("://", 1)[1])
        self.assertEqual(request.header("Accept"), "text/html, */*")
        self.assertEqual(request.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)")
        self.assertIsNone(request.header("Proxy-Connection"))

    def test_first_poll_sends_the_stored_moment_then_each_that_of_the_poll_before(self):
        pressed = time.time()
        site, _, program = self.start_polling(interval=2)
        checks = site.log.wait_for_checks(4)
        for request in checks:
            self.assertCheckRequest(request)
            self.assertIsNone(request.header("Proxy-Authorization"))
        self.assertEqual(checks[0].stamp, STORED_STAMP)
        # Each later stamp is the moment of the poll before it: after the
        # Start, before its own request, and later than the one before.
        self.assertLessEqual(stamp_of(pressed), checks[1].stamp)
        for before, request in zip(checks[1:], checks[2:]):
            self.assertLess(before.stamp, request.stamp)
        for request in checks[1:]:
            self.assertLessEqual(request.stamp, stamp_of(request.seen))
        self.assertEqual(program.error_boxes(), [])

    def test_failed_poll_shows_the_box_and_the_next_resends_its_stamp(self):
        site, _, program = self.start_polling(fault="mode=status&code=500&times=1")
        program.wait_for_error_box()
        # The countdown goes on behind the box.
        checks = site.log.wait_for_checks(3)
        self.assertTrue(program.error_boxes(), "the box closed by itself")
        self.assertEqual([r.stamp for r in checks[:2]], [STORED_STAMP, STORED_STAMP])
        self.assertLess(STORED_STAMP, checks[2].stamp)
        self.assertEqual(len(program.error_boxes()), 1, "a box for a poll that did not fail")
        program.dismiss_error_boxes()
        program.main_window()
        self.assertTrue(program.process.running())

    def test_proxy_login_sends_the_basic_credential_to_the_proxy(self):
        # A plain password written into the file by hand is used as it is.
        site, folder, program = self.start_polling(proxy_auth="watcher:пароль 1",
                                                   login=("watcher", "пароль 1"))
        request = site.log.wait_for_checks(2)[1]
        self.assertCheckRequest(request)
        self.assertEqual(request.header("Proxy-Authorization"),
                         "Basic " + base64.b64encode("watcher:пароль 1".encode("cp1251")).decode())
        self.assertEqual(program.error_boxes(), [], "the proxy refused the credential")
        self.assertEqual(ini_value(folder.read("Property.ini"), "ProxyPassword"), "пароль 1")

    def test_close_stores_the_last_poll_which_the_next_run_sends(self):
        site, folder, program = self.start_polling()
        site.log.wait_for_checks(2)
        program.press_start()  # Stop
        last = quiet(site.log)[-1]
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        stored = seconds_of_time_text(ini_value(folder.read("Property.ini"), "Time"))
        # The last poll came after the one whose moment its request sent.
        self.assertLessEqual(last.stamp, stamp_of(stored))
        self.assertLessEqual(stored, time.time())

        program = self.start_program(folder)
        program.main_window()
        count = len(site.log.checks())
        program.press_start()
        first = site.log.wait_for_checks(count + 1)[count]
        self.assertEqual(first.stamp, stamp_of(stored))


if __name__ == "__main__":
    unittest.main()
