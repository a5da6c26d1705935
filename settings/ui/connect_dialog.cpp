#include "settings/ui/connect_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "common/int_rule.h"
#include "qt_support/error_box.h"
#include "qt_support/grid_dialog_layout.h"
#include "qt_support/value_list_grid.h"
#include "settings/connection_save.h"

namespace fw {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TFConnect::TFConnect(const SettingsFile& settings, HttpClient& http, ErrorReporter& errors,
                     QWidget* parent)
    : QDialog(parent), settings_(settings), http_(http), errors_(errors) {
  setWindowTitle(Utf8("Настройки соединения"));
  setFont(QFont("MS Sans Serif", 8));
  // Client area of a 579 x 386 window with the usual frame and caption.
  resize(571, 359);
  move(250, 191);
  VLE = new ValueListGrid(grid_, {Utf8("Настройка"), Utf8("Значение")}, errors_, this);
  VLE->SetColumnWidths(211, 354);
  VLE->SetRowHeight(18);
  Panel1 = LayOutGridAndSaveStrip(*this, VLE, Utf8("Сохранить настройки"), QRect(384, 8, 169, 25),
                                  bSave);
  connect(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
}

// The grid goes first: it reads the rules, which are members.
TFConnect::~TFConnect() { delete VLE; }

void TFConnect::FillGrid(const ProxySettings& proxy) {
  grid_.SetValue("ProxyServer", proxy.ProxyServer);
  grid_.SetValue("ProxyPort", IntToStr(proxy.ProxyPort));
  grid_.SetValue("ProxyUsername", proxy.ProxyUsername);
  grid_.SetValue("ProxyPassword", proxy.ProxyPassword);
  VLE->Refresh();
}

void TFConnect::bSaveClick() {
  RunGuarded(errors_, [this] { SaveConnection(grid_, settings_, http_); });
  VLE->Refresh();  // the port may have become "0", also when the write failed
}

// There is no cancel button: Esc belongs to the grid and never closes.
void TFConnect::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace fw
