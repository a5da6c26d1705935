#pragma once

// What the session shows in the main window's button and status bar
// (Windows-1251, as every text of the model).
namespace fw {

inline constexpr const char* kStartCaption = "\xD1\xF2\xE0\xF0\xF2";  // Старт
inline constexpr const char* kStopCaption = "\xD1\xF2\xEE\xEF";       // Стоп
inline constexpr const char* kStoppedText =
    "\xCE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE";  // Остановлено
inline constexpr const char* kCountdownPrefix =
    "\xC4\xEE \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE8: ";  // До проверки:
inline constexpr const char* kCheckingText =
    "\xC8\xE4\xB8\xF2 \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\x85";  // Идёт проверка…
// "Сайт форума не выбран"
inline constexpr const char* kNoSiteText =
    "\xD1\xE0\xE9\xF2 \xF4\xEE\xF0\xF3\xEC\xE0 \xED\xE5 \xE2\xFB\xE1\xF0\xE0\xED";
// "Последняя проверка: "
inline constexpr const char* kLastCheckPrefix =
    "\xCF\xEE\xF1\xEB\xE5\xE4\xED\xFF\xFF \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0: ";

}  // namespace fw
