#include "settings/ui/connect_dialog.h"

#include "app/error_box.h"

namespace fw {

TFConnect::TFConnect(const SettingsFile& settings, HttpClient& http, ErrorReporter& errors,
                     QWidget* parent)
    : QDialog(parent), settings_(settings), http_(http), errors_(errors) {
  setWindowTitle(QString::fromUtf8("Настройки соединения"));
}

void TFConnect::FillGrid(const ProxySettings&) {}

void TFConnect::bSaveClick() {}

}  // namespace fw
