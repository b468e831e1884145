#pragma once

#include <optional>

#include "core/Markers.h"

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// How the device is connected.
class Reachability {
public:
    /// When present, the answer in place of the device's own: for trying a game on another kind of network.
    static inline std::optional<NetworkReachability> simulated;

    /// Judged by the network interfaces that are up and have an address.
    PROPERTY static NetworkReachability current();
};
