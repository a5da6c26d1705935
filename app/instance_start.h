#pragma once

#include <QString>
#include <functional>

#include "app/single_instance.h"

namespace fw {

enum class StartVerdict {
  Run,         // this start holds the folder
  HandedOver,  // the first start shows its window; this one ends
  Declined,    // nobody answered and the user chose not to start
};

// Shows the text and returns true when the user chooses to start anyway.
using StartAnywayQuestion = std::function<bool(const QString& text)>;

// The one-instance rule at start. A start that gets no answer from the holder
// of the lock (on another machine, or not answering on this one, or unknown
// from a damaged lock file) never ends silently: it tells the user and runs
// only when the user says so, taking the lock over where its holder is gone.
StartVerdict ClaimOrHandOver(SingleInstance& instance, const QString& folder,
                             const StartAnywayQuestion& startAnyway);

// What the user is told: the files folder, the lock file and who holds it.
QString LockedOutText(const QString& folder, const QString& lockPath, const LockHolder& holder);

}  // namespace fw
