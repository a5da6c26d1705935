#pragma once

#include <QString>
#include <string>

namespace fw {

// The caption of the program's windows and boxes: "Следилка за форумом" and
// the name (UTF-8) of the watched site; the program's name alone without one.
QString ProgramCaption(const std::string& siteName);

}  // namespace fw
