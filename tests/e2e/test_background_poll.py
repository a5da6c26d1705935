"""The poll in the background: while the site holds the reply the window
answers and a dialog opens, Stop and a close end the request at once, and the
poll's outcome comes when the site sends the reply."""

import time
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import open_sockets, thread_count, wait_for
from harness.program import ini_value, property_ini, seconds_of_time_text, stamp_of
from test_polls import STORED, STORED_STAMP


class BackgroundPoll(ProgramTestCase):
    def start_held(self):
        """The program polling once (the next poll two minutes away) through
        the site as its proxy, the site holding the reply; what the program
        held open before Start."""
        site = self.start_site(fault="mode=hold&times=1")
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(STORED, 120, self.proxy_through(site)))
        program = self.start_program(folder)
        program.main_window()
        before = (open_sockets(program.pid), thread_count(program.pid))
        program.press_start()
        wait_for("the site to hold the reply", lambda: site.held() == 1)
        self.assertEqual(open_sockets(program.pid), before[0] + 1, "the request's connection")
        return site, folder, program, before

    def left_behind(self, program, before):
        return (open_sockets(program.pid), thread_count(program.pid)) != before

    def test_dialog_opens_during_the_wait_and_the_outcome_comes_with_the_reply(self):
        site, folder, program, before = self.start_held()
        dialog = program.open_forums_dialog()
        desktop.key_to(dialog, "alt+F4")
        wait_for("the dialog to close", lambda: not desktop.is_viewable(dialog))
        program.main_window()
        self.assertEqual(site.held(), 1, "the reply is still held")
        released = time.time()
        site.control("release")
        # The connection closes as the reply is taken and applied, in one turn.
        wait_for("the request to end", lambda: not self.left_behind(program, before))
        self.assertEqual(program.error_boxes(), [])
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        stored = seconds_of_time_text(ini_value(folder.read("Property.ini"), "Time"))
        self.assertLessEqual(stamp_of(released) - 1, stamp_of(stored),
                             "the poll's moment is that of the reply")

    def test_stop_ends_the_request_at_once_and_the_next_start_asks_from_the_same_moment(self):
        site, _, program, before = self.start_held()
        program.press_start()  # Stop
        wait_for("the connection to close", lambda: not self.left_behind(program, before))
        self.assertEqual(site.held(), 1, "closed while the site still held the reply")
        site.control("release")
        self.assertEqual(program.error_boxes(), [])
        program.press_start()
        checks = site.log.wait_for_checks(2)
        self.assertEqual([c.stamp for c in checks], [STORED_STAMP, STORED_STAMP])
        wait_for("the second poll to end", lambda: not self.left_behind(program, before))
        program.close()
        self.assertEqual(program.wait_exit(), 0)

    def test_close_during_the_wait_ends_it_and_keeps_the_stored_moment(self):
        site, folder, program, _ = self.start_held()
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(site.held(), 1, "the program did not wait for the reply")
        self.assertEqual(ini_value(folder.read("Property.ini"), "Time"), STORED)


if __name__ == "__main__":
    unittest.main()
