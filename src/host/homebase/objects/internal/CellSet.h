#pragma once

#include <cstdint>
#include <vector>

#include "host/homebase/grid/CtNode.h"

namespace Morvane::Citadel {

/// A set of cells that is emptied and filled again many times, and allocates only when it must hold more cells
/// than it ever did.
class CellSet {
public:
    /// Empties the set, with room for `count` cells.
    void Reset(size_t count) {
        size_t wanted = 16;
        while (wanted < 2 * count)
            wanted *= 2;
        if (wanted > m_keys.size()) {
            m_keys.assign(wanted, 0);
            m_stamps.assign(wanted, 0);
            m_stamp = 0;
        }
        if (++m_stamp == 0) {
            std::fill(m_stamps.begin(), m_stamps.end(), 0);
            m_stamp = 1;
        }
    }

    /// False when the cell is in the set already.
    bool Insert(CtNode cell) {
        const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(cell.x)) << 32 | static_cast<uint32_t>(cell.y);
        const size_t mask = m_keys.size() - 1;
        for (size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; slot = (slot + 1) & mask) {
            if (m_stamps[slot] != m_stamp) {
                m_stamps[slot] = m_stamp;
                m_keys[slot] = key;
                return true;
            }
            if (m_keys[slot] == key)
                return false;
        }
    }

private:
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_stamps;
    uint32_t m_stamp = 0;
};

} // namespace Morvane::Citadel
