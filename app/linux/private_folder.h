#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

namespace fw {

// A folder that only `owner` may enter: a folder itself (not a link to one),
// owned by `owner`, with no rights for its group or anyone else.
bool IsPrivateFolder(const QString& path, uid_t owner);

// The program's own socket folder in `parent` for `owner`, the way terminal
// multiplexers keep theirs: made 0700 when missing, and checked each time;
// none when what is there is not `owner`'s private folder (a folder of
// someone else's is never used, nor changed).
std::optional<QString> OwnSocketFolder(const QString& parent, uid_t owner);

}  // namespace fw
