#pragma once

#include <string>

namespace fw {

// The folder of the program's executable (symbolic links resolved), ending
// in "/": Forums.txt and Property.ini live there, whatever the working folder.
std::string ExecutableFolder();

}  // namespace fw
