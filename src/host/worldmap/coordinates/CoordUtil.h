#pragma once

#include "host/worldmap/coordinates/Node2.h"

namespace EditableMap {

using HashSet_Int = HashSet<int>;
using HashSet_Long = HashSet<int64_t>;

/// Compares and hashes cells. On a map of at most 100 cells a side every cell has a hash of its own.
class NormalCoordHash final : public RefCounted {
public:
    bool Equals(Node2 x, Node2 y) const;
    int GetHashCode(Node2 obj) const;
};

/// Packs a cell into one integer: x in the low half, y in the high half.
class CoordUtil {
public:
    READONLY static inline Ref<NormalCoordHash> normalHash = New<NormalCoordHash>();

    EXTENSION static bool Equals(Node2 node, int x, int y);

    static int GetNodeKey32(int16_t x, int16_t y);
    static void GetNodeXY32(int key, Out<int16_t> x, Out<int16_t> y);
    static int64_t GetNodeKey64(int x, int y);
    static void GetNodeXY64(int64_t key, Out<int> x, Out<int> y);

    /// Adds the key of every cell at most `see` straight steps from (x, y), as far as keys reach.
    static void AppendPointNear32(const HashSet<int>& set, int16_t x, int16_t y, int see);
    static void AppendPointNear64(const HashSet<int64_t>& set, int x, int y, int see);
};

} // namespace EditableMap
