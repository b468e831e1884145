/*
 * Turns a host name into numeric addresses: both entry points check the name first, then the
 * caller's thread or a worker asks `resolver`, or the system when none is set.
 */
#include "engine/sockets/Dns.h"

#include <array>

#include <netdb.h>

#include "core/WorkerPool.h"

namespace dns {
namespace {

/// Several, so that a name whose servers are silent does not hold up the others.
constexpr size_t kLookupThreads = 4;
constexpr size_t kMaxHostLength = 255;

void CheckHost(const std::string& host) {
    if (host.empty())
        throw ArgumentError("The host is missing");
    // The system gets a C string, which would end at an embedded zero byte and look up a shorter
    // name.
    if (host.size() > kMaxHostLength || host.find('\0') != host.npos)
        throw ArgumentError("The host is not a valid name");
}

Answer AskSystem(const std::string& host) {
    addrinfo hints = {};
    // Without a socket type the system may list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* entries = nullptr;
    Answer answer;
    if (const int code = getaddrinfo(host.c_str(), nullptr, &hints, &entries)) {
        if (code != EAI_NODATA)
            answer.error = gai_strerror(code);
        return answer;
    }
    for (const addrinfo* entry = entries; entry; entry = entry->ai_next) {
        std::array<char, NI_MAXHOST> ip;
        const auto family = entry->ai_family == AF_INET6 ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, ip.data(), ip.size(), nullptr, 0, NI_NUMERICHOST) == 0)
            answer.addresses.push_back({ip.data(), family});
    }
    freeaddrinfo(entries);
    return answer;
}

} // namespace

Answer Lookup(const std::string& host) {
    CheckHost(host);
    return resolver ? resolver(host) : AskSystem(host);
}

void BeginLookup(const std::string& host, std::function<void(const Answer&)> done) {
    static WorkerPool workers(kLookupThreads);
    // Checked here too, so that a bad name throws to the caller and not on a worker.
    CheckHost(host);
    workers.Post([host, done = std::move(done)] { done(Lookup(host)); });
}

} // namespace dns
