#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace fw {

// The two images of the tray icon. 0: a hand with the index finger raised,
// chequered yellow and white with a black outline, above a black cuff with
// a cyan stripe (new messages). 1: the same hand as a grey outline with
// white highlights, its inside transparent (idle).
inline constexpr std::array<int, 3> kHandSizes = {16, 32, 64};

// One image at one of kHandSizes, with an alpha channel.
QImage HandImage(int index, int size);
// Both sizes in one icon, so that the tray stays sharp on dense screens.
QIcon HandIcon(int index);

}  // namespace fw
