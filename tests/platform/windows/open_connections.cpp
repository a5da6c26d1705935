#include "tests/platform/open_connections.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// after the socket headers, which it needs
#include <iphlpapi.h>

#include <vector>

namespace fw::test {

// The forum site runs in a process of its own here: every TCP connection of
// this process that is not listening is one it opened.
int OutgoingConnections() {
  DWORD size = 0;
  GetExtendedTcpTable(nullptr, &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
  std::vector<BYTE> buffer(size);
  if (GetExtendedTcpTable(buffer.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS,
                          0) != NO_ERROR)
    return -1;
  const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
  int open = 0;
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const MIB_TCPROW_OWNER_PID& row = table->table[i];
    if (row.dwOwningPid == GetCurrentProcessId() && row.dwState != MIB_TCP_STATE_TIME_WAIT &&
        row.dwState != MIB_TCP_STATE_CLOSED)
      ++open;
  }
  return open;
}

}  // namespace fw::test
