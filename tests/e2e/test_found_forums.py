"""Forums that the site's replies name and the list does not watch: offered
from the forums dialog, added to the list and saved into Forums.txt."""

import os
import unittest

from harness import desktop
from harness.case import ProgramTestCase
from harness.processes import wait_for
from harness.program import property_ini

REPLY = ("1*101*0*Своя тема\r\n"
         "56*201*3*Чужая тема\r\n"
         "7*301*0*Ещё одна\r\n"
         "56*202*0*Новая\r\n")


class FoundForums(ProgramTestCase):
    def open_found_forums(self, program, dialog):
        """A click on "Найденные на сайте…" (161 x 25 at 8 from the left, 8
        into the bottom panel); the window it opens."""
        _, height = desktop.size_of(dialog)
        desktop.click_in(dialog, 8 + 80, height - 41 + 8 + 12)
        return wait_for("the window Форумы на сайте",
                        lambda: desktop.windows_of_type(program.pid, "Форумы на сайте", "DIALOG"))[0]

    def test_a_found_forum_added_from_the_list_is_saved_into_forums_txt(self):
        reply = os.path.join(self.root, "reply.txt")
        with open(reply, "wb") as out:
            out.write(REPLY.encode("cp1251"))
        site = self.start_site(reply_file=reply, post_interval=0)
        folder = self.program_folder(forums=False)
        folder.write("Forums.txt", "1=Общие вопросы\r\n".encode("cp1251"))
        folder.write("Property.ini", property_ini("01.02.2020 10:00:00", 100,
                                                  self.proxy_through(site)))
        program = self.start_program(folder)
        program.main_window()
        program.press_start()
        site.log.wait_for_checks(1)

        forums = program.open_forums_dialog()
        found = self.open_found_forums(program, forums)
        # The first row (forum 7) is selected; Down selects forum 56, Tab
        # goes to "Добавить", Escape closes the window.
        desktop.key_to(found, "Down", "Tab", "space", "Escape")
        wait_for("the window closed",
                 lambda: not desktop.windows_of_type(program.pid, "Форумы на сайте", "DIALOG"))
        self.assertEqual(folder.read("Forums.txt"), "1=Общие вопросы\r\n".encode("cp1251"),
                         "nothing is written before Сохранить")
        program.save_forums(forums)
        wait_for("Forums.txt saved",
                 lambda: folder.read("Forums.txt") != "1=Общие вопросы\r\n".encode("cp1251"))
        self.assertEqual(folder.read("Forums.txt").decode("cp1251"),
                         "1=Общие вопросы\r\n56=Форум 56\r\n")
        self.assertEqual(program.error_boxes(), [])


if __name__ == "__main__":
    unittest.main()
