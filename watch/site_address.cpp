#include "watch/site_address.h"

#include <algorithm>
#include <cctype>

namespace fw {
namespace {

// "Адрес сайта должен начинаться с http:// или https://"
constexpr const char* kNoScheme =
    "\xC0\xE4\xF0\xE5\xF1 \xF1\xE0\xE9\xF2\xE0 \xE4\xEE\xEB\xE6\xE5\xED "
    "\xED\xE0\xF7\xE8\xED\xE0\xF2\xFC\xF1\xFF \xF1 http:// \xE8\xEB\xE8 https://";
// "В адресе сайта нет имени сервера"
constexpr const char* kNoHost =
    "\xC2 \xE0\xE4\xF0\xE5\xF1\xE5 \xF1\xE0\xE9\xF2\xE0 \xED\xE5\xF2 \xE8\xEC\xE5\xED\xE8 "
    "\xF1\xE5\xF0\xE2\xE5\xF0\xE0";
// "Имя пользователя и пароль в адресе сайта не принимаются"
constexpr const char* kUserInfo =
    "\xC8\xEC\xFF \xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFF \xE8 \xEF\xE0\xF0\xEE\xEB\xFC "
    "\xE2 \xE0\xE4\xF0\xE5\xF1\xE5 \xF1\xE0\xE9\xF2\xE0 \xED\xE5 "
    "\xEF\xF0\xE8\xED\xE8\xEC\xE0\xFE\xF2\xF1\xFF";
// "Порт в адресе сайта — число от 1 до 65535"
constexpr const char* kBadPort =
    "\xCF\xEE\xF0\xF2 \xE2 \xE0\xE4\xF0\xE5\xF1\xE5 \xF1\xE0\xE9\xF2\xE0 \x97 \xF7\xE8\xF1\xEB\xEE "
    "\xEE\xF2 1 \xE4\xEE 65535";
// "Адрес сайта не может содержать запрос (?) или метку (#)"
constexpr const char* kQueryOrFragment =
    "\xC0\xE4\xF0\xE5\xF1 \xF1\xE0\xE9\xF2\xE0 \xED\xE5 \xEC\xEE\xE6\xE5\xF2 "
    "\xF1\xEE\xE4\xE5\xF0\xE6\xE0\xF2\xFC \xE7\xE0\xEF\xF0\xEE\xF1 (?) \xE8\xEB\xE8 "
    "\xEC\xE5\xF2\xEA\xF3 (#)";
// "Адрес сайта не может содержать пробелы и управляющие символы"
constexpr const char* kBlankOrControl =
    "\xC0\xE4\xF0\xE5\xF1 \xF1\xE0\xE9\xF2\xE0 \xED\xE5 \xEC\xEE\xE6\xE5\xF2 "
    "\xF1\xEE\xE4\xE5\xF0\xE6\xE0\xF2\xFC \xEF\xF0\xEE\xE1\xE5\xEB\xFB \xE8 "
    "\xF3\xEF\xF0\xE0\xE2\xEB\xFF\xFE\xF9\xE8\xE5 \xF1\xE8\xEC\xE2\xEE\xEB\xFB";
// "Адрес сайта пишется латиницей: русское имя запишите в виде xn--…"
constexpr const char* kNotAscii =
    "\xC0\xE4\xF0\xE5\xF1 \xF1\xE0\xE9\xF2\xE0 \xEF\xE8\xF8\xE5\xF2\xF1\xFF "
    "\xEB\xE0\xF2\xE8\xED\xE8\xF6\xE5\xE9: \xF0\xF3\xF1\xF1\xEA\xEE\xE5 \xE8\xEC\xFF "
    "\xE7\xE0\xEF\xE8\xF8\xE8\xF2\xE5 \xE2 \xE2\xE8\xE4\xE5 xn--\x85";
// "Адрес сайта не может содержать знак "
constexpr const char* kRefusedSign =
    "\xC0\xE4\xF0\xE5\xF1 \xF1\xE0\xE9\xF2\xE0 \xED\xE5 \xEC\xEE\xE6\xE5\xF2 "
    "\xF1\xEE\xE4\xE5\xF0\xE6\xE0\xF2\xFC \xE7\xED\xE0\xEA ";
// "За знаком % в адресе сайта должны идти две шестнадцатеричные цифры"
constexpr const char* kBadEscape =
    "\xC7\xE0 \xE7\xED\xE0\xEA\xEE\xEC % \xE2 \xE0\xE4\xF0\xE5\xF1\xE5 \xF1\xE0\xE9\xF2\xE0 "
    "\xE4\xEE\xEB\xE6\xED\xFB \xE8\xE4\xF2\xE8 \xE4\xE2\xE5 "
    "\xF8\xE5\xF1\xF2\xED\xE0\xE4\xF6\xE0\xF2\xE5\xF0\xE8\xF7\xED\xFB\xE5 \xF6\xE8\xF4\xF0\xFB";

constexpr std::string_view kRefusedSigns = "|\"'<>^`\\";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The byte rule of the topic opener, and no query or fragment.
std::optional<std::string> ByteFault(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto byte = static_cast<unsigned char>(url[i]);
    if (byte >= 0x80) return kNotAscii;
    if (byte <= ' ' || byte == 0x7F) return kBlankOrControl;
    if (kRefusedSigns.find(url[i]) != std::string_view::npos)
      return kRefusedSign + std::string(1, url[i]);
    if (url[i] == '?' || url[i] == '#') return kQueryOrFragment;
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
      return kBadEscape;
  }
  return std::nullopt;
}

bool IsPort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int port = std::stoi(std::string(digits));
  return port >= 1 && port <= 65535;
}

// Host and port: a name or [IPv6], then ":port" when given.
std::optional<std::string> AuthorityFault(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return kUserInfo;
  std::size_t hostEnd = std::min(authority.find(':'), authority.size());
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return kNoHost;
    hostEnd = close + 1;
  }
  if (hostEnd == 0) return kNoHost;
  if (hostEnd >= authority.size()) return std::nullopt;
  if (authority[hostEnd] != ':' || !IsPort(authority.substr(hostEnd + 1))) return kBadPort;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SiteAddressFault(std::string_view url) {
  std::size_t schemeEnd = 0;
  for (const std::string_view scheme : {"http://", "https://"})
    if (url.substr(0, scheme.size()) == scheme) schemeEnd = scheme.size();
  if (schemeEnd == 0) return kNoScheme;
  if (auto fault = ByteFault(url)) return fault;
  const std::string_view rest = url.substr(schemeEnd);
  return AuthorityFault(rest.substr(0, rest.find('/')));
}

std::optional<std::string> SiteBaseUrl(std::string_view url) {
  if (SiteAddressFault(url)) return std::nullopt;
  std::string base(url);
  while (base.back() == '/') base.pop_back();
  return base;
}

std::string SiteUrlMessage(std::string_view url, std::string_view from) {
  return "The forum site address \"" + std::string(url) + "\" (" + std::string(from) +
         ") is not an http or https address of printable ASCII without user info, query, "
         "fragment, blanks or any of | \" ' < > ^ ` \\";
}

}  // namespace fw
