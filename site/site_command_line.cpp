/*
 * Turns the program's arguments into a CommandLine. ParseCommandLine handles the flags itself and
 * passes every other argument, with the one after it, to Apply, which checks the value and stores
 * it. Any mistake is thrown as std::invalid_argument with text meant for the user. Options are
 * applied from left to right, so a repeated one takes its last value.
 */
#include "site/site_command_line.h"

#include <stdexcept>

#include "site/http_request.h"

namespace fw::site {
namespace {

long long Number(const std::string& option, const std::string& text, long long low,
                 long long high) {
  std::size_t used = 0;
  // Starting below the range makes a failed conversion fail the check as well. This is what
  // refuses an empty text, where `used` and the size are both 0.
  long long n = low - 1;
  try {
    n = std::stoll(text, &used);
  } catch (const std::exception&) {
  }
  // stoll stops at the first character it cannot use: "80x" leaves `used` at 2 against a size of 3
  // and is refused.
  if (used != text.size() || n < low || n > high)
    throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not '" + text + "'");
  return n;
}

void Apply(CommandLine& line, const std::string& option, const std::string& value) {
  if (option == "--port") {
    line.port = static_cast<int>(Number(option, value, 0, 65535));
  } else if (option == "--seed") {
    line.site.seed = static_cast<unsigned>(Number(option, value, 0, 4294967295LL));
  } else if (option == "--log") {
    line.site.logPath = value;
  } else if (option == "--post-interval") {
    line.site.postInterval = std::chrono::seconds(Number(option, value, 0, 86400));
  } else if (option == "--fault") {
    // Faults share the query syntax of the control path: "mode=status&code=500" becomes two map
    // entries, and "+" or %XX in a value is decoded.
    line.fault = ParseFault(ParseQuery(value));
  } else if (option == "--reply-file") {
    line.replyFile = value;
  } else if (option == "--proxy-auth") {
    line.proxyCredential = value;
  } else {
    throw std::invalid_argument("unknown option " + option + "\n" + UsageText());
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Set before the loop so that --post-interval can still override it.
  line.site.postInterval = std::chrono::seconds(5);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      // Parsing goes on after this, so a bad option later in the line still throws instead of
      // showing the help.
      line.help = true;
    } else if (args[i] == "--no-topics") {
      line.site.seedTopics = false;
    } else if (i + 1 < args.size()) {
      // The next argument is the value whatever it looks like: "--log --help" logs to a file named
      // "--help". ++i then keeps it from being read as an option.
      Apply(line, args[i], args[i + 1]);
      ++i;
    } else {
      throw std::invalid_argument(args[i] + " needs a value\n" + UsageText());
    }
  }
  return line;
}

// The defaults quoted here are typed in by hand: 8471 must match CommandLine::port and 5 the
// interval set in ParseCommandLine.
std::string UsageText() {
  return "usage: forum-site [options]\n"
         "  --port N             listen on 127.0.0.1:N (default 8471; 0: a free port,\n"
         "                       printed on the first line of the output)\n"
         "  --seed N             seed of the made-up topics and posts (default 1)\n"
         "  --post-interval S    a new post every S seconds (default 5; 0: none)\n"
         "  --no-topics          start without topics\n"
         "  --log FILE           append every request's line and headers to FILE\n"
         "  --reply-file FILE    answer the check request with FILE's bytes\n"
         "  --proxy-auth U:P     as a proxy, require Basic credentials U:P\n"
         "  --fault FAULT        misbehave on the check request, FAULT as for\n"
         "                       /control/fault: mode=status&code=500&body=...\n"
         "                       modes: none status delay stall reset badstatus chunked\n"
         "                       close oversized endless hold trickle; values: code\n"
         "                       reason location body line pause(ms) size(bytes) times\n"
         "control paths, for tests: /control/fault?FAULT, /control/reply?body=BYTES (or a\n"
         "  POST of the bytes), /control/post?f=&t=&title=&author=&text=,\n"
         "  /control/proxy-login?credential=U:P, /control/reset, /control/log,\n"
         "  /control/held (how many replies a hold keeps), /control/release (sends them),\n"
         "  /control/connections (how many the site holds open besides this one)\n";
}

}  // namespace fw::site
