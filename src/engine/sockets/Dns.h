#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sockets/Socket.h"

/// Name lookup. Any thread may call these.
namespace dns {

struct Address {
    std::string ip;
    AddressFamily family = AddressFamily::InterNetwork;
};

struct Answer {
    /// Empty after a failure, and for a name that exists without an address.
    std::vector<Address> addresses;
    std::optional<std::string> error;
};

/// Blocks. Throws `ArgumentError` for a text that cannot be a host's name.
Answer Lookup(const std::string& host);
/// `Lookup` on a worker thread, where `done` then runs. Throws at once what `Lookup` would throw.
void BeginLookup(const std::string& host, std::function<void(const Answer&)> done);

/// For tests: answers in place of the system. Set it before the first lookup.
inline std::function<Answer(const std::string& host)> resolver;

} // namespace dns
