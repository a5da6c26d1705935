#pragma once

#include <QString>

namespace fw {

// Asks whether to start although another copy holds the files folder: a
// warning box with this caption (the one naming the site in use), "Запустить"
// and "Выйти" (the default, also on Escape). True when the user chose to start.
bool AskToStartAnyway(const QString& caption, const QString& text);

}  // namespace fw
