#pragma once

#include "ports/http_client.h"
#include "qt_support/grid_dialog.h"
#include "settings/proxy_grid.h"

namespace fw {

class WatchSession;

// "Настройки соединения": the four proxy values, saved to Property.ini and
// used by the following requests on "Сохранить настройки". The grid keeps
// what was typed, saved or not, from one opening to the next.
class ConnectionDialog : public GridDialog {
  Q_OBJECT
 public:
  ConnectionDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent = nullptr);

  // Filled by the start-up load; a stored password that could not be read is
  // said under the grid until the next save.
  void showProxy(const ProxySettings& proxy, bool passwordUnreadable = false);
  void save() override;

 private:
  ProxyGrid& proxyGrid() { return static_cast<ProxyGrid&>(rules()); }

  WatchSession& session_;
};

}  // namespace fw
