#pragma once

#include <winsock2.h>

namespace limitup {

/// Winsock for as long as it lives.
struct WinsockScope {
    WinsockScope() : started(WSAStartup(MAKEWORD(2, 2), &data) == 0) {}
    WinsockScope(const WinsockScope&) = delete;
    WinsockScope& operator=(const WinsockScope&) = delete;
    ~WinsockScope() {
        if (started) WSACleanup();
    }

    WSADATA data{};
    const bool started;
};

/// The sole owner of a socket. Not an `Owned`: threads other than the one that counts the live
/// objects use sockets too, and the system counts its own.
struct Socket {
    explicit Socket(SOCKET socket) : handle(socket) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (handle != INVALID_SOCKET) closesocket(handle);
    }

    const SOCKET handle;
};

}  // namespace limitup
