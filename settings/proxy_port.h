#pragma once

#include <string>

namespace fw {

// The port text of the connection dialog as it stands after a save: "0" for
// the empty text, a text the integer rule refuses, or -1 (the rule's mark of
// a refused text); any other text stays as typed (" 8080", "$1F90", "70000").
std::string NormaliseProxyPortText(const std::string& gridText);

}  // namespace fw
