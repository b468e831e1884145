#pragma once

#include "core/Bytes.h"
#include "core/Ref.h"

enum class SocketMessageType { ConnectSucceed = 0, ConnectFailed = 1, Receive = 2 };

/// A connect result, or one whole frame. Read it during the callback: afterwards the record goes back to the pool,
/// which keeps its array.
class SocketMessage final : public RefCounted {
public:
    static constexpr int BufferLength = 4096;

    /// A `SocketMessageType`.
    int type = 0;
    /// Only the first `count` bytes belong to the message.
    Bytes data = Bytes(BufferLength);
    int count = 0;

    /// Sets `count`, doubling the array until it is long enough. Throws `RangeError` above 2^30.
    void EnsureCount(int count);
};
