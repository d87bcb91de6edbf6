#pragma once

#include <string>

namespace limitup {

/// Shuts down, without closing them, the TCP connections of this process to any address of `host`
/// (a name or an address) on `port`. Whoever owns one then reads the end of its stream, as if the
/// peer had hung up, and the handle stays theirs to close. Wine's request object reads on after an
/// abort until that happens.
void ShutDownConnectionsTo(const std::string& host, const std::string& port);

}  // namespace limitup
