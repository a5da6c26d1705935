#pragma once

#include <QDialog>

#include "settings/proxy_grid.h"
#include "settings/settings_file.h"
#include "watch/http_client.h"

class QPushButton;

namespace fw {

class ErrorReporter;
class ValueListGrid;

// "Настройки соединения": the four proxy values, saved to Property.ini and
// handed to the HTTP client by "Сохранить настройки". The grid keeps what was
// typed, saved or not, from one opening to the next.
class TFConnect : public QDialog {
  Q_OBJECT
 public:
  TFConnect(const SettingsFile& settings, HttpClient& http, ErrorReporter& errors,
            QWidget* parent = nullptr);
  ~TFConnect() override;

  // Filled once by the settings load, from the HTTP client's values.
  void FillGrid(const ProxySettings& proxy);

  void bSaveClick();

  ValueListGrid* VLE;
  QWidget* Panel1;
  QPushButton* bSave;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const SettingsFile& settings_;
  HttpClient& http_;
  ErrorReporter& errors_;
  ProxyGrid grid_;
};

}  // namespace fw
