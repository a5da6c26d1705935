/*
 * Joins the fixed program name and an optional site name with one space.
 */
#include "qt_support/program_caption.h"

namespace fw {

QString ProgramCaption(const std::string& siteName) {
  const QString program = QString::fromUtf8("Следилка за форумом");
  return siteName.empty() ? program : program + ' ' + QString::fromStdString(siteName);
}

}  // namespace fw
