/*
 * Tells IP literals from host names by two replaceable patterns, and turns names into addresses.
 * `ParseIPByHost` does so while the caller waits, and `RequestIPByHost` in a coroutine that needs
 * a live `NetworkManager` to run on. Both try the patterns first, so a literal costs no lookup,
 * and both take the first address of an answer. The patterns are shared by all callers, so
 * replacing one affects every later check.
 */
#include "host/net/NetworkTool.h"

#include <future>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/http/Reachability.h"
#include "engine/scene/Time.h"
#include "engine/sockets/Dns.h"
#include "host/net/NetworkManager.h"
#include "host/net/internal/SharedPattern.h"

namespace {

/// An alternative for each number of groups before the "::", from seven down to none.
constexpr const char* kIPv6Pattern =
    R"(^\s*((([0-9A-Fa-f]{1,4}:){7}([0-9A-Fa-f]{1,4}|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){6}(:[0-9A-Fa-f]{1,4}|()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3})|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){5}(((:[0-9A-Fa-f]{1,4}){1,2})|:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3})|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){4}(((:[0-9A-Fa-f]{1,4}){1,3})|((:[0-9A-Fa-f]{1,4})?:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){3}(((:[0-9A-Fa-f]{1,4}){1,4})|((:[0-9A-Fa-f]{1,4}){0,2}:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){2}(((:[0-9A-Fa-f]{1,4}){1,5})|((:[0-9A-Fa-f]{1,4}){0,3}:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|)"
    R"((([0-9A-Fa-f]{1,4}:){1}(((:[0-9A-Fa-f]{1,4}){1,6})|((:[0-9A-Fa-f]{1,4}){0,4}:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|)"
    R"((:(((:[0-9A-Fa-f]{1,4}){1,7})|((:[0-9A-Fa-f]{1,4}){0,5}:()"
    R"((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:)))(%.+)?\s*$)";

// The last choice for a number allows leading zeros, so 010 passes as a part while 256 does not.
net::SharedPattern ipv4Pattern(R"(^((25[0-5]|2[0-4]\d|[01]?\d\d?)\.){3}(25[0-5]|2[0-4]\d|[01]?\d\d?)$)");
net::SharedPattern ipv6Pattern(kIPv6Pattern);

/// Errors come back in the answer, worded for the script.
std::future<dns::Answer> BeginLookup(const std::string& host) {
    // The callback can run after this function has returned, and a promise cannot be copied, so
    // its owners share it.
    const auto promise = std::make_shared<std::promise<dns::Answer>>();
    std::future<dns::Answer> future = promise->get_future();
    try {
        dns::BeginLookup(host, [promise](dns::Answer answer) {
            if (answer.error)
                answer.error = text::Format("end parse dns error\n{0}", *answer.error);
            promise->set_value(std::move(answer));
        });
    } catch (const std::exception& error) {
        // A lookup that could not even start yields an answer too, so `RunLookup` has just one
        // future to watch.
        promise->set_value({{}, text::Format("parse dns error\n{0}", error.what())});
    }
    return future;
}

// Throws when there is no address, with the lookup's own error if it gave one.
std::string FirstAddress(const std::string& host) {
    const dns::Answer answer = dns::Lookup(host);
    if (answer.addresses.empty())
        throw Error(answer.error.value_or("The name has no address"));
    return answer.addresses.front().ip;
}

} // namespace

std::string NetworkTool::IPV4MatchStr() {
    return ipv4Pattern.source();
}

void NetworkTool::set_IPV4MatchStr(const std::string& value) {
    ipv4Pattern.SetSource(value);
}

std::string NetworkTool::IPV6MatchStr() {
    return ipv6Pattern.source();
}

void NetworkTool::set_IPV6MatchStr(const std::string& value) {
    ipv6Pattern.SetSource(value);
}

bool NetworkTool::IsIPV4(std::string_view text) {
    return ipv4Pattern.Matches(text);
}

bool NetworkTool::IsIPV6(std::string_view text) {
    return ipv6Pattern.Matches(text);
}

// Only `InterNetwork` is ever changed, and only to `InterNetworkV6`. A host name matches neither
// pattern and leaves the family alone, as does an error, which is just logged. Text that both
// patterns accept stays IPv4.
void NetworkTool::ParseAddressFamily(std::string_view host, InOut<AddressFamily> addressFamily) {
    try {
        if (addressFamily == AddressFamily::InterNetwork && !IsIPV4(host) && IsIPV6(host))
            addressFamily = AddressFamily::InterNetworkV6;
    } catch (const Error& error) {
        logging::Error(std::string("ParseAddressFamily error:") + error.what());
    }
}

Ref<Socket> NetworkTool::CreateSocketInstance(std::string_view serverIp, InOut<AddressFamily> addressFamily,
                                              SocketType socketType, ProtocolType protocolType) {
    // This has to come first, because a socket's family is fixed when it is created. The caller
    // sees the changed family as well.
    ParseAddressFamily(serverIp, addressFamily);
    return New<Socket>(addressFamily, socketType, protocolType);
}

bool NetworkTool::ParseIPByHost(const std::string& host, Out<std::optional<std::string>> ip) {
    // Clears any earlier value, so a failed lookup leaves `ip` empty.
    ip.reset();
    if (IsIPV4(host) || IsIPV6(host)) {
        ip = host;
        return true;
    }
    try {
        ip = FirstAddress(host);
    } catch (const Error& error) {
        logging::Warning(text::Format("dns获取服务器失败({0}):{1}", host, error.what()));
        return false;
    }
    logging::Info("初始化域名服务器:" + host + "->>>" + *ip);
    return true;
}

Ref<Coroutine> NetworkTool::RequestIPByHost(const std::string& host, const LookupCallback& callback, float timeout) {
    // For a literal the callback runs before this method returns, and the null result means that
    // there is no coroutine to stop.
    if (const bool isIPv4 = IsIPV4(host); isIPv4 || IsIPV6(host)) {
        callback(!isIPv4, host, std::nullopt);
        return nullptr;
    }
    const Ref<NetworkManager> hub = NetworkManager::Ins();
    if (!hub)
        throw NullError("Looking up a name needs a NetworkManager");
    return hub->StartCoroutine(RunLookup(host, callback, timeout));
}

Routine NetworkTool::RunLookup(std::string host, LookupCallback callback, float timeout) {
    std::future<dns::Answer> lookup = BeginLookup(host);
    const float start = Time::unscaledTime();
    bool completed = false;
    bool timedOut = false;
    while (!completed && !timedOut) {
        co_yield nullptr;
        // A wait of zero seconds only polls, so the frame is not held up.
        completed = lookup.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        // Unscaled time keeps the limit in real seconds when the game is slowed or paused.
        timedOut = Time::unscaledTime() - start >= timeout;
    }

    // `get` would block on an unfinished lookup. Dropping the future does not, since it comes from
    // a promise and not from `std::async`.
    dns::Answer answer = completed ? lookup.get() : dns::Answer();
    const auto ip = answer.addresses.empty() ? std::nullopt : std::optional(answer.addresses.front().ip);
    // The timeout takes precedence: an answer that arrives in the very frame in which time runs
    // out is reported as a timeout, but with its address.
    if (timedOut) {
        callback(false, ip, "parse dns timeout");
    } else if (ip) {
        AddressFamily family = answer.addresses.front().family;
        // Corrects an answer that is labelled `InterNetwork` although its text is an IPv6 address.
        ParseAddressFamily(*ip, family);
        callback(family == AddressFamily::InterNetworkV6, ip, std::nullopt);
    } else {
        callback(false, std::nullopt, answer.error);
    }
}

void NetworkTool::StopNetCoroutine(const Ref<Coroutine>& handle) {
    // The lookups run on the hub, so without one there is nothing to stop.
    if (const Ref<NetworkManager> hub = NetworkManager::Ins())
        hub->StopCoroutine(handle);
}

// Every state other than a local network, being offline included, gives an empty string.
std::string NetworkTool::CheckNetworkConnectionType() {
    return Reachability::current() == NetworkReachability::ViaLocalAreaNetwork ? "wifi" : "";
}

int NetworkTool::CheckWifiStrengthWithSystem() {
    CheckNetworkConnectionType();
    return 0;
}

// Whatever does not match the IPv6 pattern is marked as IPv4, names included: "localhost" becomes
// "localhost&&ipv4".
std::string NetworkTool::GetHostInfo(const std::string& host) {
    return host + (IsIPV6(host) ? "&&ipv6" : "&&ipv4");
}
