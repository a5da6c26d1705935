#include "settings/ui/connection_dialog.h"

#include "common/int_rule.h"
#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

GridDialogLook ConnectionLook() {
  GridDialogLook look;
  look.title = QString::fromUtf8("Настройки соединения");
  // Client area of a 579 x 386 window with the usual frame and caption.
  look.clientSize = {571, 359};
  look.position = {250, 191};
  look.columnTitles = {QString::fromUtf8("Настройка"), QString::fromUtf8("Значение")};
  look.nameColumnWidth = 211;
  look.valueColumnWidth = 354;
  look.rowHeight = 18;
  look.saveCaption = QString::fromUtf8("Сохранить настройки");
  look.saveGeometry = {384, 8, 169, 25};
  return look;
}

}  // namespace

ConnectionDialog::ConnectionDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent)
    : GridDialog(std::make_unique<ProxyGrid>(), ConnectionLook(), errors, parent),
      session_(session) {}

void ConnectionDialog::fillGrid(const ProxySettings& proxy) {
  ProxyGrid& values = proxyGrid();
  values.SetValue("ProxyServer", proxy.ProxyServer);
  values.SetValue("ProxyPort", IntToStr(proxy.ProxyPort));
  values.SetValue("ProxyUsername", proxy.ProxyUsername);
  values.SetValue("ProxyPassword", proxy.ProxyPassword);
  grid()->Refresh();
}

void ConnectionDialog::save() {
  RunGuarded(errors(), [this] { session_.SaveConnection(proxyGrid()); });
  grid()->Refresh();  // the port may have become "0", also when the write failed
}

}  // namespace fw
