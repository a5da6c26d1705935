#pragma once

#include <QDialog>
#include <memory>

#include "watch/site_check.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fw {

class ErrorReporter;
class WatchSession;

// "Сайт форума": the address of the watched site and the name the caption
// shows. "Проверить" asks the typed address once and says what came, storing
// nothing; "Сохранить" stores the site and watches it at once, or says why
// the address is refused; "Отмена" changes nothing.
class SiteDialog : public QDialog {
  Q_OBJECT
 public:
  // Checks go through `checkClient`, never the session's own; without one
  // the dialog cannot check.
  SiteDialog(WatchSession& session, HttpClient* checkClient, ErrorReporter& errors,
             QWidget* parent = nullptr);
  ~SiteDialog() override;

  // Fills the fields with the site in use and forgets an earlier check.
  void showSite(const QString& url, const QString& name);
  void check();
  void save();
  void done(int result) override;

 private:
  void buildFields();
  void buildButtons();
  void showOutcome(const std::string& text);
  std::string typedUrl() const;

  WatchSession& session_;
  ErrorReporter& errors_;
  std::unique_ptr<SiteCheck> check_;
  QLineEdit* addressEdit_;
  QLineEdit* nameEdit_;
  QPushButton* checkButton_;
  QLabel* outcomeLabel_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
};

}  // namespace fw
