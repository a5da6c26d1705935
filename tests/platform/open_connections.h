#pragma once

namespace fw::test {

// TCP connections this process opened to a listening port (its own outgoing
// ones): sockets among its descriptors whose local port is not one it
// listens on. Connections that the in-process forum site accepted are left
// out.
int OutgoingConnections();

}  // namespace fw::test
