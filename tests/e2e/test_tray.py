"""The real program in the notification area: minimise to the tray, polls
going on there, the double-click and the menu's exit."""

import time
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import wait_for
from harness.program import ini_value, property_ini, seconds_of_time_text, stamp_of


class Tray(ProgramTestCase):
    def test_minimise_to_the_tray_restore_and_exit_from_its_menu(self):
        site = self.start_site()
        folder = self.program_folder()
        folder.write("Property.ini", property_ini("01.02.2020 10:00:00", 1, self.proxy_through(site)))
        program = self.start_program(folder)
        main = program.main_window()
        program.press_start()
        site.log.wait_for_checks(1)
        icon = wait_for("the icon in the tray", lambda: desktop.tray_icon_centre("forum-watcher"))

        def in_tray():
            return not desktop.is_viewable(main) and desktop.wm_state(main) == ""

        def shown_in_front():
            return (desktop.is_viewable(main) and desktop.wm_state(main) == "Normal"
                    and desktop.active_window() == main)

        desktop.minimise(main)
        wait_for("the window to go to the tray", in_tray)
        count = len(site.log.checks())
        site.log.wait_for_checks(count + 2)  # polls go on in the tray

        desktop.click_at(*icon, repeat=2)
        wait_for("the window back in front", shown_in_front)

        desktop.minimise(main)
        wait_for("the window to go to the tray", in_tray)
        desktop.click_at(*icon, button=3)
        wait_for("the tray menu",
                 lambda: desktop.popup_menus(program.pid))
        desktop.key("Up", "Return")  # the last item: "Выход из программы"
        self.assertEqual(program.wait_exit(), 0)
        last = site.log.checks()[-1]
        stored = seconds_of_time_text(ini_value(folder.read("Property.ini"), "Time"))
        self.assertLessEqual(last.stamp, stamp_of(stored))
        self.assertLessEqual(stored, time.time())


if __name__ == "__main__":
    unittest.main()
