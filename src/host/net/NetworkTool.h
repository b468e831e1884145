#pragma once

#include <optional>
#include <string>

#include "engine/scene/Coroutine.h"
#include "engine/sockets/Socket.h"

/// Address texts, name lookup and the kind of connection. The tests of address texts may run on any thread.
class NetworkTool {
public:
    /// Takes whether the address is IPv6, the address, and the error.
    using LookupCallback = Delegate<void(bool, std::optional<std::string>, std::optional<std::string>)>;

    /// The regular expressions that decide what counts as an address.
    PROPERTY static std::string IPV4MatchStr();
    PROPERTY static void set_IPV4MatchStr(const std::string& value);
    PROPERTY static std::string IPV6MatchStr();
    PROPERTY static void set_IPV6MatchStr(const std::string& value);

    /// These throw `FormatError` while their pattern is malformed.
    static bool IsIPV4(std::string_view text);
    static bool IsIPV6(std::string_view text);
    /// Turns the IPv4 family into IPv6 when the text is IPv6.
    static void ParseAddressFamily(std::string_view host, InOut<AddressFamily> addressFamily);
    static Ref<Socket> CreateSocketInstance(std::string_view serverIp, InOut<AddressFamily> addressFamily,
                                            SocketType socketType, ProtocolType protocolType);

    /// Blocks for the whole lookup.
    static bool ParseIPByHost(const std::string& host, Out<std::optional<std::string>> ip);
    /// An address is answered at once, without a routine. A name needs the hub. `timeout` is in unscaled seconds.
    static Ref<Coroutine> RequestIPByHost(const std::string& host, const LookupCallback& callback,
                                          float timeout = 5.0f);
    /// The lookup's callback is then never called.
    static void StopNetCoroutine(const Ref<Coroutine>& handle);

    /// "wifi" on a local-area network, and otherwise empty.
    static std::string CheckNetworkConnectionType();
    /// Always 0.
    static int CheckWifiStrengthWithSystem();

private:
    static std::string GetHostInfo(const std::string& host);
    static Routine RunLookup(std::string host, LookupCallback callback, float timeout);
};
