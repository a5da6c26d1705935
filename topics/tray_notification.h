#pragma once

#include <string>

namespace fw {

inline constexpr const char* kHintIdle = "Новых сообщений нет.";
inline constexpr const char* kHintNewMessages = "Есть новые сообщения";
inline constexpr int kImageNewMessages = 0;
inline constexpr int kImageIdle = 1;

// The members of the notification-area icon that the program sets.
class TrayIconPort {
 public:
  virtual ~TrayIconPort() = default;
  virtual void SetIconIndex(int index) = 0;
  virtual void SetHint(const std::string& hint) = 0;  // UTF-8
  virtual void SetAnimate(bool on) = 0;
};

// A poll took lines: image 0, then the tooltip, then the blinking.
inline void EnterNewMessages(TrayIconPort& tray) {
  tray.SetIconIndex(kImageNewMessages);
  tray.SetHint(kHintNewMessages);
  tray.SetAnimate(true);
}

// "Сброс новых": the idle image first, so stopping the blinking leaves it.
inline void ReturnToIdle(TrayIconPort& tray) {
  tray.SetIconIndex(kImageIdle);
  tray.SetAnimate(false);
  tray.SetHint(kHintIdle);
}

}  // namespace fw
