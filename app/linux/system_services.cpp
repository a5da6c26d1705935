#include "app/system_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSystemTrayIcon>
#include <csignal>
#include <cstdio>

#include "platform/linux/dbus_notifier.h"
#include "platform/linux/sodium_secret_protector.h"

namespace fw {

void PrepareProcess() {
  // A write past the file-size limit then fails like a full disk, and the
  // save reports it, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

void AddSystemFolderFacts(FolderFacts& facts) {
  facts.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  facts.home = QDir::homePath().toStdString();
  facts.dataFolderBeside =
      QFileInfo(QString::fromStdString(facts.executableFolder) + "../share/forum-watcher").isDir();
}

const char* FilesFolderHelp() {
  return "  else, for an installed copy (under /usr or /usr/local, or in a bin folder with\n"
         "  share/forum-watcher/ beside it), $XDG_CONFIG_HOME/forum-watcher/ (by default\n"
         "  ~/.config/forum-watcher/), made with mode 0700 and given the installed starter\n"
         "  Forums.txt on the first start;\n"
         "  else beside the executable (a portable copy, the build folder).\n";
}

// The window manager decides whom to raise; there is nothing to hand over.
void AllowOtherProcessToComeToFront() {}

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

std::unique_ptr<SecretProtector> NewSecretProtector() {
  return std::make_unique<SodiumSecretProtector>();
}

std::unique_ptr<DesktopNotifier> NewDesktopNotifier(const QImage& icon,
                                                    std::function<QSystemTrayIcon*()> trayIcon) {
  // Where no notification service answers, the tray icon's own message.
  return std::make_unique<DbusNotifier>(
      icon, "net.sledilka.ForumWatcher",
      [trayIcon = std::move(trayIcon)](const QString& summary, const QString& text) {
        if (QSystemTrayIcon* shown = trayIcon()) shown->showMessage(summary, text);
      });
}

std::unique_ptr<QCoreApplication> NewCommandLineApplication(int& argc, char** argv) {
  return std::make_unique<QCoreApplication>(argc, argv);
}

void ShowCommandLineText(const QString& text, bool isError) {
  std::fputs(text.toLocal8Bit().constData(), isError ? stderr : stdout);
}

}  // namespace fw
