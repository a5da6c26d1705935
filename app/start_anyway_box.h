#pragma once

#include <QString>

namespace fw {

// Asks whether to start although another copy holds the files folder: a
// warning box captioned with the application title, "Запустить" and "Выйти"
// (the default, also on Escape). True when the user chose to start.
bool AskToStartAnyway(const QString& text);

}  // namespace fw
