#include "platform/system_tray_host.h"

namespace fw {
namespace {

// The taskbar's notification area is always there on Windows; when Explorer
// restarts, Qt puts the icon back by itself.
class TaskbarTrayHost : public TrayHost {
 public:
  bool Takes(TrayIconKind kind) const override { return kind == TrayIconKind::Standard; }
  bool Settled() const override { return true; }
  void OnChange(std::function<void()>) override {}
  void StandardIconMade() override {}
  bool Dock(std::uintptr_t, std::function<void()>) override { return false; }
  bool StillDocks(std::uintptr_t) const override { return false; }
  ScreenRect PlaceOf(std::uintptr_t) const override { return {}; }
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<TaskbarTrayHost>(); }

}  // namespace fw
