#pragma once

class QTranslator;

namespace fw {

// Qt's own texts (a text field's menu, standard buttons, the date picker) in
// Russian like every other text of the program, from qtbase_ru.qm in this
// system's folder for them; without the file they stay English. Needs the
// application object; the translator must outlive every window. Returns
// whether the texts were installed.
bool InstallRussianQtTexts(QTranslator& translator);

}  // namespace fw
