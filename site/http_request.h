#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw::site {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the site received it.
struct HttpRequest {
  std::string method;
  std::string target;  // as in the request line: a path or, to a proxy, an absolute URL
  std::string version;
  HeaderList headers;  // in the order sent, names as spelled
  std::string head;    // request line and headers byte for byte, blank line included
};

// Reads a request head ending in an empty line; nullopt when it is not HTTP.
std::optional<HttpRequest> ParseRequestHead(std::string_view head);

// Value of the first header of that name (letter case aside), or nullopt.
std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name);

// The parts of a request target that the site routes on.
struct TargetParts {
  bool absolute = false;  // "http://host/path": a request to a proxy
  std::string path;
  std::map<std::string, std::string> query;  // percent-decoded; the first of a repeated name
};
TargetParts SplitTarget(std::string_view target);

// "a=1&b=%C0": names and values percent-decoded; the first of a repeated name.
std::map<std::string, std::string> ParseQuery(std::string_view query);

// Decodes %XX escapes and "+" as a blank.
std::string PercentDecode(std::string_view text);

}  // namespace fw::site
