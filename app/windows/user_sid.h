#pragma once

#include <QString>

namespace fw {

// The string form of a process's user's SID (S-1-5-21-…); empty when it
// cannot be had: a process that is gone, or whose token this user may not
// read.
QString UserSidOfProcess(unsigned long pid);

// This process's user's SID.
QString UserSid();

// True when the process runs as this process's user; false for any other
// user, and where its user cannot be read.
bool RunsAsThisUser(unsigned long pid);

}  // namespace fw
