#pragma once

#include <QDialog>

#include "settings/settings_file.h"
#include "watch/http_client.h"

namespace fw {

class ErrorReporter;

// "Настройки соединения": the four proxy values, saved to Property.ini and
// handed to the HTTP client by "Сохранить настройки".
class TFConnect : public QDialog {
  Q_OBJECT
 public:
  TFConnect(const SettingsFile& settings, HttpClient& http, ErrorReporter& errors,
            QWidget* parent = nullptr);

  // Filled once by the settings load, from the HTTP client's values.
  void FillGrid(const ProxySettings& proxy);

  void bSaveClick();

 private:
  const SettingsFile& settings_;
  HttpClient& http_;
  ErrorReporter& errors_;
};

}  // namespace fw
