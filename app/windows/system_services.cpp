#include "app/system_services.h"

#include <shlobj.h>
#include <windows.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

#include "common/build_config.h"
#include "platform/windows/dpapi_secret_protector.h"
#include "topics/ui/tray_message_notifier.h"

namespace fw {
namespace {

// A known folder with "/" separators and no trailing one; empty when the
// system has none.
QString KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  QString folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)))
    folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  CoTaskMemFree(path);
  return folder;
}

bool IsUnder(const QString& folder, const QString& parent) {
  return !parent.isEmpty() && folder.startsWith(parent + "/", Qt::CaseInsensitive);
}

// Only a file really made there tells: the folder's rights decide, not its
// attributes.
bool CanWriteIn(const QString& folder) {
  QTemporaryFile probe(folder + "forum-watcher-XXXXXX.tmp");
  return probe.open();
}

// The installer leaves its marker and its uninstaller beside the program;
// either one is enough, whatever the marker holds.
bool InstallerLeftBeside(const QString& folder) {
  return QFileInfo(folder + kInstalledMarkerName).isFile() ||
         QFileInfo(folder + kUninstallerName).isFile();
}

}  // namespace

void PrepareProcess() {}

void AddSystemFolderFacts(FolderFacts& facts) {
  const QString executableFolder = QString::fromStdString(facts.executableFolder);
  facts.appDataFolder = KnownFolder(FOLDERID_RoamingAppData).toStdString();
  facts.underProgramFiles = IsUnder(executableFolder, KnownFolder(FOLDERID_ProgramFiles)) ||
                            IsUnder(executableFolder, KnownFolder(FOLDERID_ProgramFilesX86));
  facts.installerLeftBeside = InstallerLeftBeside(executableFolder);
  facts.executableFolderWritable = !facts.underProgramFiles && CanWriteIn(executableFolder);
}

const char* FilesFolderHelp() {
  return "  else, for an installed copy (one the installer put anywhere, or one under\n"
         "  Program Files or in a folder that cannot be written),\n"
         "  %APPDATA%\\forum-watcher\\, given the starter list on the first start;\n"
         "  else beside forum-watcher.exe (a portable copy).\n";
}

// Windows lets only the process the user last acted in take the foreground:
// this start hands that right on, or the first copy would only flash.
void AllowOtherProcessToComeToFront() { AllowSetForegroundWindow(ASFW_ANY); }

QString QtTranslationsFolder() { return QCoreApplication::applicationDirPath() + "/translations"; }

std::unique_ptr<SecretProtector> NewSecretProtector() {
  return std::make_unique<DpapiSecretProtector>();
}

std::unique_ptr<DesktopNotifier> NewDesktopNotifier(const QImage& icon,
                                                    std::function<QSystemTrayIcon*()> trayIcon) {
  return std::make_unique<TrayMessageNotifier>(QIcon(QPixmap::fromImage(icon)),
                                               std::move(trayIcon));
}

std::unique_ptr<QCoreApplication> NewCommandLineApplication(int& argc, char** argv) {
  return std::make_unique<QApplication>(argc, argv);
}

// A program without a console answers in a box.
void ShowCommandLineText(const QString& text, bool isError) {
  QMessageBox box(isError ? QMessageBox::Warning : QMessageBox::Information,
                  QString::fromUtf8(kApplicationTitle), text.trimmed(), QMessageBox::Ok);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace fw
