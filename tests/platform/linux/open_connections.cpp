/*
 * Counts the TCP connections this process has opened itself by joining two views of /proc. The TCP
 * tables give port, state and inode of sockets, those of other processes included; the links in
 * /proc/self/fd tell which inodes are our own. A server in the same process adds accepted
 * connections, which are left out because their local port is a listening one.
 */
#include "tests/platform/open_connections.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fw::test {
namespace {

struct TcpEntry {
  unsigned localPort = 0;
  std::string state;  // "0A": listening
  std::string inode;
};

// The lines of /proc/net/tcp and tcp6: "sl local rem st ... uid timeout inode".
std::vector<TcpEntry> TcpEntries() {
  std::vector<TcpEntry> entries;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      // Addresses look like "0100007F:1F90"; the part after the last colon is the port in
      // hexadecimal, here 8080.
      entries.push_back(
          {static_cast<unsigned>(std::stoul(local.substr(local.rfind(':') + 1), nullptr, 16)),
           state, inode});
    }
  }
  return entries;
}

std::set<std::string> OwnSocketInodes() {
  std::set<std::string> inodes;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor may be closed between the listing and this read; the error code lets it be
    // skipped instead of throwing. From "socket:[12345]" the code below drops 8 characters in
    // front and 1 at the end, leaving "12345".
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (!error && target.rfind("socket:[", 0) == 0)
      inodes.insert(target.substr(8, target.size() - 9));
  }
  return inodes;
}

}  // namespace

int OutgoingConnections() {
  const std::vector<TcpEntry> entries = TcpEntries();
  const std::set<std::string> own = OwnSocketInodes();
  // Gathered in a pass of its own, since a listening entry may come after its connections in the
  // tables.
  std::set<unsigned> listening;
  for (const TcpEntry& e : entries)
    if (e.state == "0A") listening.insert(e.localPort);
  int count = 0;
  for (const TcpEntry& e : entries)
    if (e.state != "0A" && own.count(e.inode) && !listening.count(e.localPort)) ++count;
  return count;
}

}  // namespace fw::test
