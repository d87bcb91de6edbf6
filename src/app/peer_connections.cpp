#include "app/peer_connections.h"

#include <winsock2.h>
#include <winternl.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "runtime/sockets.h"
#include "runtime/win32.h"

namespace limitup {
namespace {

/// The family, the port and the address, without the padding and the IPv6 extras.
using Address = std::vector<char>;

Address AddressBytes(const sockaddr* address) {
    const auto bytes = [](const auto& value) {
        const auto* const first = reinterpret_cast<const char*>(&value);
        return Address(first, first + sizeof value);
    };
    Address key = bytes(address->sa_family);
    if (address->sa_family == AF_INET) {
        const auto* const v4 = reinterpret_cast<const sockaddr_in*>(address);
        std::ranges::copy(bytes(v4->sin_port), std::back_inserter(key));
        std::ranges::copy(bytes(v4->sin_addr), std::back_inserter(key));
    } else if (address->sa_family == AF_INET6) {
        const auto* const v6 = reinterpret_cast<const sockaddr_in6*>(address);
        std::ranges::copy(bytes(v6->sin6_port), std::back_inserter(key));
        std::ranges::copy(bytes(v6->sin6_addr), std::back_inserter(key));
    }
    return key;
}

std::vector<Address> AddressesOf(const std::string& host, const std::string& port) {
    const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return {};
    std::vector<Address> addresses;
    for (const addrinfo* each = found; each; each = each->ai_next) {
        addresses.push_back(AddressBytes(each->ai_addr));
    }
    freeaddrinfo(found);
    return addresses;
}

std::optional<Address> PeerOf(SOCKET socket) {
    sockaddr_storage peer{};
    int size = sizeof peer;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return std::nullopt;
    return AddressBytes(reinterpret_cast<const sockaddr*>(&peer));
}

using QuerySystemInformation = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, void*, ULONG, ULONG*);

/// The handles that all processes hold, or none when the system does not tell.
std::vector<SYSTEM_HANDLE_ENTRY> SystemHandles() {
    constexpr auto kLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return {};
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ULONG needed = 0;
        const NTSTATUS status = query(SystemHandleInformation, buffer.data(),
                                      static_cast<ULONG>(buffer.size()), &needed);
        if (status == kLengthMismatch) {
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
            continue;
        }
        if (status < 0) return {};
        const auto* const table = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
        return {table->Handle, table->Handle + table->Count};
    }
}

/// This process's sockets: the handles of the same kind as one made to tell them by.
std::vector<SOCKET> OwnSockets() {
    const Socket sample(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (sample.handle == INVALID_SOCKET) return {};
    const DWORD process = GetCurrentProcessId();
    const std::vector<SYSTEM_HANDLE_ENTRY> handles = SystemHandles();
    std::optional<BYTE> socketType;
    for (const SYSTEM_HANDLE_ENTRY& handle : handles) {
        if (handle.OwnerPid == process && handle.HandleValue == sample.handle) {
            socketType = handle.ObjectType;
        }
    }
    std::vector<SOCKET> sockets;
    for (const SYSTEM_HANDLE_ENTRY& handle : handles) {
        if (handle.OwnerPid != process || handle.ObjectType != socketType) continue;
        if (handle.HandleValue != sample.handle) sockets.push_back(handle.HandleValue);
    }
    return sockets;
}

}  // namespace

void ShutDownConnectionsTo(const std::string& host, const std::string& port) {
    const WinsockScope winsock;
    if (!winsock.started) return;
    const std::vector<Address> addresses = AddressesOf(host, port);
    if (addresses.empty()) return;
    for (const SOCKET socket : OwnSockets()) {
        const std::optional<Address> peer = PeerOf(socket);
        if (peer && std::ranges::find(addresses, *peer) != addresses.end()) {
            shutdown(socket, SD_BOTH);
        }
    }
}

}  // namespace limitup
