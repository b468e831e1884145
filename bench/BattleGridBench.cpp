/*
 * Times the map's grid search against the same search on flat arrays, on a 100 x 100 field with
 * walls and a goal that cannot be reached. Each obstacle goes into both the map and the byte
 * array, so both searches see the same cells. A timed pass makes one search that succeeds and one
 * that has to run out of open cells. The two paths are then compared point by point, so both sides
 * must also settle ties alike.
 */
#include <cmath>

#include "bench/Bench.h"
#include "engine/scene/SceneObject.h"
#include "host/navigation/battlegrid/RTSMapData.h"


namespace {

constexpr int kSide = 100;

/// The same search on flat arrays: costs 1 and 1.414214, the straight distance as the estimate, the goal taken
/// when it is least, blocked cells closed, and the open cells ordered by f, g, x and z.
class BareSearch {
public:
    explicit BareSearch(std::vector<uint8_t> blocks)
        : m_blocks(std::move(blocks)), m_g(m_blocks.size()), m_h(m_blocks.size()), m_parent(m_blocks.size(), -1),
          m_slot(m_blocks.size(), -1), m_closed(m_blocks.size()) {
        m_heap.reserve(m_blocks.size());
    }

    /// Corners of the cells from the first step on; false without a way.
    bool Find(int start, int goal, int level, std::vector<Vector3>& path) {
        // Costs and parents may be left over from an earlier search. They are read only for cells
        // pushed in this one, which sets them first, so just the closed marks, the slots and the
        // heap need a reset.
        std::fill(m_closed.begin(), m_closed.end(), false);
        std::ranges::fill(m_slot, -1);
        m_heap.clear();
        m_g[start] = m_h[start] = 0;
        Push(start);
        while (!m_heap.empty()) {
            const int least = m_heap.front();
            // The goal is tested when it is taken, not when it is first seen, so a cheaper way
            // found in between can still replace its parent.
            if (least == goal) {
                path.clear();
                // A cell is x + z * kSide, so 9050 is x 50, z 90. The start is left out, and the
                // walk runs backwards, hence the reverse below.
                for (int cell = goal; cell != start && cell >= 0; cell = m_parent[cell])
                    path.emplace_back(static_cast<float>(cell % kSide), 0.0f, static_cast<float>(cell / kSide));
                std::ranges::reverse(path);
                return true;
            }
            static constexpr int kSteps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
            const int lx = least % kSide, lz = least / kSide;
            for (int step = 0; step < 8; ++step) {
                const int x = lx + kSteps[step][0], z = lz + kSteps[step][1];
                // Must come before the index is built: x = 100 would otherwise land on x = 0 of
                // the next row.
                if (x < 0 || z < 0 || x >= kSide || z >= kSide)
                    continue;
                const int cell = x + z * kSide;
                if (m_closed[cell])
                    continue;
                // At level 1 a cell of value 1 is open to the search and a higher one is not.
                // Closing it here spares later neighbours the test.
                if (level < m_blocks[cell]) {
                    m_closed[cell] = true;
                    continue;
                }
                const float g = m_g[least] + (step < 4 ? 1.0f : 1.414214f);
                if (m_slot[cell] >= 0) {
                    // On a tie the cell keeps its first parent. The estimate is the same on both
                    // sides, but adding it rounds the sums, so costs that differ very slightly can
                    // count as equal.
                    if (m_g[cell] + m_h[cell] <= g + m_h[cell])
                        continue;
                    // The cell leaves the heap before its cost changes, because the heap's order
                    // is computed from `m_g` and `m_h`.
                    Remove(cell);
                }
                const int dx = x - goal % kSide, dz = z - goal / kSide;
                m_g[cell] = g;
                m_h[cell] = std::sqrt(static_cast<float>(dx * dx + dz * dz));
                m_parent[cell] = least;
                Push(cell);
            }
            Remove(least);
            m_closed[least] = true;
        }
        return false;
    }

private:
    // A strict order in which two different cells never tie, so the cell taken next does not
    // depend on how the heap happens to be laid out.
    bool Less(int a, int b) const {
        const float fa = m_g[a] + m_h[a], fb = m_g[b] + m_h[b];
        if (fa != fb)
            return fa < fb;
        if (m_g[a] != m_g[b])
            return m_g[a] < m_g[b];
        if (a % kSide != b % kSide)
            return a % kSide < b % kSide;
        return a / kSide < b / kSide;
    }
    void Put(size_t slot, int cell) {
        m_heap[slot] = cell;
        m_slot[cell] = static_cast<int>(slot);
    }
    void Up(size_t slot) {
        const int cell = m_heap[slot];
        for (; slot > 0 && Less(cell, m_heap[(slot - 1) / 2]); slot = (slot - 1) / 2)
            Put(slot, m_heap[(slot - 1) / 2]);
        Put(slot, cell);
    }
    void Down(size_t slot) {
        const int cell = m_heap[slot];
        for (size_t child = 2 * slot + 1; child < m_heap.size(); child = 2 * slot + 1) {
            if (child + 1 < m_heap.size() && Less(m_heap[child + 1], m_heap[child]))
                ++child;
            if (!Less(m_heap[child], cell))
                break;
            Put(slot, m_heap[child]);
            slot = child;
        }
        Put(slot, cell);
    }
    void Push(int cell) {
        m_heap.push_back(cell);
        Up(m_heap.size() - 1);
    }
    // Takes a cell out from anywhere in the heap, found through its slot. The last cell fills the
    // hole and may belong higher or lower than that, so it is moved up and then, from wherever it
    // now stands, down.
    void Remove(int cell) {
        const int slot = m_slot[cell];
        m_slot[cell] = -1;
        const int last = m_heap.back();
        m_heap.pop_back();
        if (static_cast<size_t>(slot) == m_heap.size())
            return;
        Put(static_cast<size_t>(slot), last);
        Up(static_cast<size_t>(slot));
        Down(static_cast<size_t>(m_slot[last]));
    }

    // Has to stay the first member: the constructor sizes the others from it, and members are
    // initialised in the order of their declaration.
    std::vector<uint8_t> m_blocks;
    std::vector<float> m_g, m_h;
    std::vector<int> m_parent, m_slot;
    std::vector<bool> m_closed;
    std::vector<int> m_heap;
};

} // namespace

BENCH(BattleGrid) {
    RTSMapData& map = *New<SceneObject>("battle")->AddComponent<RTSMapData>();
    map.startHeight = 0;
    map.transform().set_position({kSide * 0.5f, 0, kSide * 0.5f});
    map.InitAStart(kSide, kSide);
    std::vector<uint8_t> blocks(kSide * kSide, 1);
    const auto block = [&](int x, int z, RTSMapData::BlockType type) {
        map.SetNode(x, z, 0, type);
        blocks[x + z * kSide] = static_cast<uint8_t>(type);
    };
    // Walls with gaps, and a goal shut in a ring of water.
    for (int wall = 10; wall < kSide - 10; wall += 12) {
        for (int z = 0; z < kSide; ++z) {
            // Leaves gaps at z = 5, 42 and 79 in each wall.
            if (z % 37 != 5)
                block(wall, z, RTSMapData::BlockType::wall);
        }
    }
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // Picks the 16 cells of the square's edge, from (48, 88) to (52, 92). Corners are
            // included, so not even a diagonal step gets across to the goal at (50, 90).
            if (std::max(std::abs(i), std::abs(j)) == 2)
                block(50 + i, 90 + j, RTSMapData::BlockType::water);
        }
    }
    // The search takes its own copy of the blocks, so every obstacle must be set by now.
    BareSearch bare(blocks);
    Ref<AStartPath> found, shut;
    std::vector<Vector3> barePath;
    bool bareShut = true;
    bench::Compare(
        "a battle-grid search on 100 x 100, reachable and not", 1.5,
        [&] {
            found = map.GetPathVectors(0, 0, 99, 99, 1, 0);
            shut = map.GetPathVectors(0, 0, 50, 90, 1, 0);
        },
        [&] {
            bare.Find(0, 99 + 99 * kSide, 1, barePath);
            std::vector<Vector3> none;
            bareShut = bare.Find(0, 50 + 90 * kSide, 1, none);
        });
    bench::Check(found && !shut && !bareShut, "one goal is reached and the other is not");
    bench::Check(found->points.items() == barePath, "both find the same way");
    bench::Report("allocations of a battle-grid search without a way",
                  static_cast<double>(bench::Allocations([&] { map.GetPathVectors(0, 0, 50, 90, 1, 0); })), 0.0,
                  " allocations");
}
