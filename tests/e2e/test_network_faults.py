"""The real program against a site that misbehaves: a reply that stalls
and then ends, and a body that never ends."""

import unittest

from harness.case import ProgramTestCase
from harness.processes import peak_memory_kib
from harness.program import ini_value, property_ini, stamp_of
from test_polls import STORED, quiet

MEMORY_LIMIT_KIB = 200 * 1024


class NetworkFaults(ProgramTestCase):
    def start_polling(self, fault, interval):
        site = self.start_site(fault=fault)
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(STORED, interval, self.proxy_through(site)))
        program = self.start_program(folder)
        program.main_window()
        program.press_start()
        return site, folder, program

    def test_stalled_reply_ends_and_the_window_answers_again(self):
        pause = 4
        site, _, program = self.start_polling(f"mode=stall&pause={pause * 1000}&times=1", 1)
        stalled, after = site.log.wait_for_checks(2, timeout=pause + 15)
        # The stalled poll succeeded when its reply ended: the next request
        # carries a moment after the pause.
        self.assertLessEqual(stamp_of(stalled.seen) + pause - 1, after.stamp)
        self.assertEqual(program.error_boxes(), [])
        # The window takes keys again: Stop ends the polls, Alt+F4 the program.
        program.press_start()
        quiet(site.log)
        program.close()
        self.assertEqual(program.wait_exit(), 0)

    def test_endless_body_fails_the_poll_within_bounded_memory(self):
        site, folder, program = self.start_polling("mode=endless", 120)
        program.wait_for_error_box(timeout=30)
        peak = peak_memory_kib(program.pid)
        print(f"peak memory {peak} KiB", end=" ... ", flush=True)
        self.assertLess(peak, MEMORY_LIMIT_KIB, "VmHWM in KiB")
        self.assertEqual(len(site.log.checks()), 1)
        program.dismiss_error_boxes()
        program.close()
        self.assertEqual(program.wait_exit(), 0)
        # No poll succeeded, so the stored moment stays.
        self.assertEqual(ini_value(folder.read("Property.ini"), "Time"), STORED)


if __name__ == "__main__":
    unittest.main()
