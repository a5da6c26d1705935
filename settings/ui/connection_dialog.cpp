#include "settings/ui/connection_dialog.h"

#include <QLabel>

#include "common/int_rule.h"
#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "watch/watch_session.h"

namespace fw {

// The client area is that of a 579 x 386 window with the usual frame and
// caption; the rows are 18 pixels high.
// clang-format off
ConnectionDialog::ConnectionDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent)
    : GridDialog(std::make_unique<ProxyGrid>(), {"Настройки соединения", {571, 359}, {250, 191},
          {"Настройка", "Значение"}, {211, 354}, 18, "Сохранить настройки", {384, 8, 169, 25}},
          errors, parent), session_(session) {}
// clang-format on

void ConnectionDialog::showProxy(const ProxySettings& proxy, bool passwordUnreadable) {
  ProxyGrid& values = proxyGrid();
  values.SetValue("ProxyServer", proxy.ProxyServer);
  values.SetValue("ProxyPort", IntToStr(proxy.ProxyPort));
  values.SetValue("ProxyUsername", proxy.ProxyUsername);
  values.SetValue("ProxyPassword", proxy.ProxyPassword);
  grid()->Refresh();
  note()->setText(
      QString::fromUtf8("Сохранённый пароль прокси не удалось прочитать: введите его заново."));
  note()->setVisible(passwordUnreadable);
}

void ConnectionDialog::save() {
  RunGuarded(errors(), [this] { session_.SaveConnection(proxyGrid()); });
  grid()->Refresh();  // the port may have become "0", also when the write failed
  note()->setVisible(session_.PasswordUnreadable());
}

}  // namespace fw
