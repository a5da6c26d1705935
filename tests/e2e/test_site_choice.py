"""The watched site chosen in the program: "Настройки" / "Сайт форума…",
stored in Property.ini, and the next check request at the new site."""

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import wait_for
from harness.program import ini_value, property_ini

STORED = "01.02.2020 10:00:00"
STORED_STAMP = 1580536800  # 2020-02-01 10:00:00 taken as UTC, minus 14400


class SiteChoice(ProgramTestCase):
    def test_site_chosen_through_the_menu_is_stored_and_asked_next(self):
        site = self.start_site()
        folder = self.program_folder()
        folder.write("Property.ini", property_ini(STORED, 1))
        program = self.start_program(folder)
        program.main_window()
        dialog = program.open_site_dialog()
        address = f"http://127.0.0.1:{site.port}/"
        desktop.key_to(dialog, "ctrl+a")
        desktop.type_text(dialog, address)
        desktop.key_to(dialog, "Tab", "ctrl+a")
        desktop.type_text(dialog, "E2E site")
        desktop.key_to(dialog, "Return")
        wait_for("the dialog to close", lambda: not desktop.is_viewable(dialog))
        wait_for("the caption to follow the name",
                 lambda: desktop.windows_of_type(program.pid, "Следилка за форумом E2E site",
                                                 "NORMAL"))
        stored = folder.read("Property.ini")
        self.assertEqual(ini_value(stored, "BaseUrl"), address)
        self.assertEqual(ini_value(stored, "Name"), "E2E site")
        self.assertTrue(stored.startswith(property_ini(STORED, 1)), stored)
        self.assertEqual(site.log.checks(), [])

        program.press_start()
        check = site.log.wait_for_checks(1)[0]
        self.assertEqual(check.header("Host"), f"127.0.0.1:{site.port}")
        self.assertEqual(check.stamp, STORED_STAMP)
        self.assertTrue(check.target.startswith("/forums/post_test2.php?st="), check.line)
        self.assertEqual(program.error_boxes(), [])


if __name__ == "__main__":
    import unittest
    unittest.main()
