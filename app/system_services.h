#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ports/desktop_notifier.h"
#include "ports/secret_protector.h"
#include "settings/files_folder.h"

class QCoreApplication;
class QImage;
class QSystemTrayIcon;

namespace fw {

// What the wiring of the program asks of the system it runs on; each system
// answers in a file of its own (app/linux/, app/windows/).

// Settles process-wide matters before anything else runs.
void PrepareProcess();

// The facts of this system that decide where the files live (beside the
// executable, or in the user's own folder for an installed copy).
void AddSystemFolderFacts(FolderFacts& facts);

// The lines of --help that tell where the files live when --config-dir is
// not given, as this system's rule decides.
const char* FilesFolderHelp();

// Lets the first copy of the program come to the front when this one, which
// the user just started, asks it to.
void AllowOtherProcessToComeToFront();

// Where Qt's own translations (qtbase_ru.qm) are: Qt's translations folder
// of the system, or translations/ beside the executable where Qt ships with
// the program.
QString QtTranslationsFolder();

// The proxy password's protection on this system.
std::unique_ptr<SecretProtector> NewSecretProtector();

// Desktop notifications; trayIcon gives the tray icon, or null while there is
// none, for systems whose notifications are the tray's own messages.
std::unique_ptr<DesktopNotifier> NewDesktopNotifier(const QImage& icon,
                                                    std::function<QSystemTrayIcon*()> trayIcon);

// The application that answers --help and --version: one without a display
// where the answer goes to a console, one that can show a box where not.
std::unique_ptr<QCoreApplication> NewCommandLineApplication(int& argc, char** argv);

// What --help, --version or a wrong command line has to say: on standard
// output or error where the program has a console, in a box where it has not.
void ShowCommandLineText(const QString& text, bool isError);

}  // namespace fw
