/*
 * Lets the user type a site's address and name, try the address, and save both. check() and save()
 * read the address through typedUrl() and write their answers to the same outcome label. A check
 * runs through the dialog's own SiteCheck, which is absent when no client was given, so its uses
 * test for null. Saving goes through the session, and the dialog closes as accepted only when the
 * session refuses nothing and throws nothing.
 */
#include "watch/ui/site_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_support/ansi_text.h"
#include "qt_support/error_box.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

SiteDialog::SiteDialog(WatchSession& session, HttpClient* checkClient, ErrorReporter& errors,
                       QWidget* parent)
    : QDialog(parent), session_(session), errors_(errors) {
  // Must precede buildButtons(), which enables the check button by whether check_ exists.
  if (checkClient) check_ = std::make_unique<SiteCheck>(*checkClient);
  setWindowTitle(Utf8("Сайт форума"));
  setModal(true);
  // The builders fetch this layout through layout() and cast it to QVBoxLayout, so it has to be
  // installed before they run.
  auto* layout = new QVBoxLayout(this);
  buildFields();
  buildButtons();
  // Keeps the dialog at its layout's preferred size, so it adapts as the outcome text changes and
  // the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// check_ is destroyed before the QDialog base deletes the child widgets, so the label that its
// callback writes to outlives it.
SiteDialog::~SiteDialog() = default;

void SiteDialog::buildFields() {
  auto* form = new QFormLayout;
  addressEdit_ = new QLineEdit(this);
  addressEdit_->setObjectName("siteAddressEdit");
  addressEdit_->setMinimumWidth(320);
  addressEdit_->setPlaceholderText("https://forum.example");
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName("siteNameEdit");
  for (QLineEdit* field : {addressEdit_, nameEdit_}) {
    auto* label = new QLabel(Utf8(field == addressEdit_ ? "Адрес сайта:" : "Название:"), this);
    label->setBuddy(field);
    form->addRow(label, field);
  }
  outcomeLabel_ = new QLabel(this);
  outcomeLabel_->setObjectName("siteOutcomeLabel");
  outcomeLabel_->setWordWrap(true);
  outcomeLabel_->setTextFormat(Qt::PlainText);  // a failure text may come from the site
  static_cast<QVBoxLayout*>(this->layout())->addLayout(form);
  static_cast<QVBoxLayout*>(this->layout())->addWidget(outcomeLabel_);
}

void SiteDialog::buildButtons() {
  auto* buttons = new QDialogButtonBox(this);
  checkButton_ = buttons->addButton(Utf8("Проверить"), QDialogButtonBox::ActionRole);
  checkButton_->setObjectName("siteCheckButton");
  checkButton_->setEnabled(check_ != nullptr);
  // The role only places the button. The box's own accepted signal is not connected, so a click
  // runs save(), which decides whether to close.
  saveButton_ = buttons->addButton(Utf8("Сохранить"), QDialogButtonBox::AcceptRole);
  saveButton_->setObjectName("siteSaveButton");
  // Enter in either field saves.
  saveButton_->setDefault(true);
  cancelButton_ = buttons->addButton(Utf8("Отмена"), QDialogButtonBox::RejectRole);
  cancelButton_->setObjectName("siteCancelButton");
  connect(checkButton_, &QPushButton::clicked, this, [this] { check(); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
  static_cast<QVBoxLayout*>(layout())->addWidget(buttons);
}

void SiteDialog::showSite(const QString& url, const QString& name) {
  // Otherwise the outcome for the earlier address could appear beside the new one.
  if (check_) check_->Cancel();
  addressEdit_->setText(url);
  nameEdit_->setText(name);
  outcomeLabel_->clear();
  addressEdit_->setFocus();
}

// Blanks around a pasted address are no part of it. Any letter outside
// ASCII stays a byte outside it, which the site rule names.
std::string SiteDialog::typedUrl() const { return addressEdit_->text().trimmed().toStdString(); }

void SiteDialog::check() {
  if (!check_) return;
  // Shown before Start, so that an outcome replaces this text however soon it comes.
  showOutcome(kCheckingText);
  // The address is the one in the field, saved or not, while the proxy is the one the session uses
  // now.
  const std::optional<std::string> refused =
      check_->Start(typedUrl(), session_.Now(), session_.Proxy(),
                    [this](const std::string& outcome) { showOutcome(outcome); });
  if (refused) showOutcome(*refused);
}

void SiteDialog::save() {
  // If ApplySite throws, accept() is not reached and the dialog stays open with the typed text.
  RunGuarded(errors_, [this] {
    const std::optional<std::string> refused =
        session_.ApplySite(typedUrl(), ToAnsi(nameEdit_->text()));
    if (refused) return showOutcome(*refused);
    accept();
  });
}

// However the dialog ends, a check still running comes to nothing.
void SiteDialog::done(int result) {
  // QDialog brings accept(), reject(), Esc and the window's close button through here.
  if (check_) check_->Cancel();
  QDialog::done(result);
}

// Session and check texts are ANSI bytes, unlike this file's own UTF-8 literals.
void SiteDialog::showOutcome(const std::string& text) { outcomeLabel_->setText(FromAnsi(text)); }

}  // namespace fw
