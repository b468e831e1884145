/*
 * Rates the entries of the system's interface list and answers with the best rating, unless a
 * simulated answer is set. The list has an entry for each address of an interface, so one usable
 * address is enough for it to count.
 */
#include "engine/http/Reachability.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

/// How the drivers of mobile modems name their interfaces.
constexpr std::array<std::string_view, 8> kCarrierPrefixes = {"rmnet", "v4-rmnet", "ccmni", "v4-ccmni",
                                                              "wwan",  "pdp_ip",   "seth_", "clat"};
/// Tunnels and placeholders, which say nothing about the link beneath them.
constexpr std::array<std::string_view, 3> kVirtualPrefixes = {"tun", "ipsec", "dummy"};

bool HasRoutableAddress(const ifaddrs& entry) {
    if (!entry.ifa_addr)
        return false;
    // An interface can give itself a link-local IPv6 address without any network, so that one
    // proves nothing.
    if (entry.ifa_addr->sa_family == AF_INET6)
        return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr)->sin6_addr);
    return entry.ifa_addr->sa_family == AF_INET;
}

NetworkReachability ReachabilityThrough(const ifaddrs& entry) {
    const auto isPrefix = [&](std::string_view prefix) { return std::string_view(entry.ifa_name).starts_with(prefix); };
    // True only with the running flag set and the loopback flag clear.
    const bool running = (entry.ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    if (!running || !HasRoutableAddress(entry) || std::ranges::any_of(kVirtualPrefixes, isPrefix))
        return NetworkReachability::NotReachable;
    // A name outside the carrier table counts as local, such as wlan0.
    return std::ranges::any_of(kCarrierPrefixes, isPrefix) ? NetworkReachability::ViaCarrierDataNetwork
                                                           : NetworkReachability::ViaLocalAreaNetwork;
}

} // namespace

NetworkReachability Reachability::current() {
    if (simulated)
        return *simulated;
    auto best = NetworkReachability::NotReachable;
    ifaddrs* entries = nullptr;
    if (getifaddrs(&entries) != 0)
        return best;
    // The enumerators are declared from worst to best, so with Wi-Fi and a modem both up the local
    // network wins.
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next)
        best = std::max(best, ReachabilityThrough(*entry));
    freeifaddrs(entries);
    return best;
}
