"""The real program polling the site straight at its compiled-in address,
with no proxy server set (a stored proxy login then plays no part)."""

import re
import unittest

from harness.case import ProgramTestCase
from harness.program import property_ini

STORED_STAMP = 1580536800  # 01.02.2020 10:00:00


class Direct(ProgramTestCase):
    def test_polls_go_straight_to_the_site_without_a_proxy_header(self):
        address = re.fullmatch(r"http://127\.0\.0\.1:(\d+)", self.base_url)
        if not address:
            self.skipTest(f"the program is built for {self.base_url}, not a local site")
        try:
            site = self.start_site(port=int(address.group(1)))
        except AssertionError as error:
            self.skipTest(f"no site on {self.base_url}: {error}")
        folder = self.program_folder()
        folder.write("Property.ini", property_ini("01.02.2020 10:00:00", 1, [
            ("ProxyServer", ""), ("ProxyPort", "3128"),
            ("ProxyUsername", "watcher"), ("ProxyPassword", "secret")]))
        program = self.start_program(folder)
        program.main_window()
        program.press_start()

        first, second = site.log.wait_for_checks(2)
        self.assertEqual(first.line, f"GET /forums/post_test2.php?st={STORED_STAMP} HTTP/1.1")
        self.assertEqual(first.headers, [("Host", f"127.0.0.1:{address.group(1)}"),
                                         ("Accept", "text/html, */*"),
                                         ("User-Agent", "Mozilla/3.0 (compatible; Indy Library)")])
        self.assertLess(STORED_STAMP, second.stamp)
        self.assertEqual(second.headers, first.headers)
        self.assertEqual(program.error_boxes(), [])


if __name__ == "__main__":
    unittest.main()
