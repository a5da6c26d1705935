/*
 * Installs the Russian catalogue only after it has loaded, so a missing file leaves the
 * application's translators untouched.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/system_services.h"

namespace fw {

bool InstallRussianQtTexts(QTranslator& translator) {
  return translator.load("qtbase_ru", QtTranslationsFolder()) &&
         QCoreApplication::installTranslator(&translator);
}

}  // namespace fw
