#include "platform/system_tray_host.h"

namespace fw {
namespace {

// The taskbar's notification area is always there on Windows; when Explorer
// restarts, Qt puts the icon back by itself.
class TaskbarTrayHost : public TrayHost {
 public:
  bool Present() const override { return true; }
  bool Settled() const override { return true; }
  void OnChange(std::function<void()>) override {}
  void IconMade() override {}
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<TaskbarTrayHost>(); }

}  // namespace fw
