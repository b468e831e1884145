#pragma once

#include <deque>
#include <map>
#include <vector>

#include "core/Log.h"
#include "core/Ref.h"

namespace frame {

/// The behaviours of one class that a `System` serves. Each joins in `OnEnable` and leaves in `OnDisable`.
template <class T>
class Roster {
public:
    static void Join(T& member) { Members()[member.GetInstanceID()] = &member; }
    static void Leave(T& member) { Members().erase(member.GetInstanceID()); }

    /// Visits, oldest first, those that were there at the call and are still enabled. Errors are logged.
    template <class Visit>
    static void ForEach(Visit visit) {
        // The snapshot's buffer is kept for the next walk at the same depth, so that a steady frame allocates
        // nothing; a visit that walks the roster again takes the next one.
        static std::deque<std::vector<Ref<T>>> buffers;
        static size_t depth = 0;
        if (buffers.size() <= depth)
            buffers.emplace_back();
        std::vector<Ref<T>>& snapshot = buffers[depth];
        const struct Nesting {
            std::vector<Ref<T>>& snapshot;
            Nesting(std::vector<Ref<T>>& taken) : snapshot(taken) { ++depth; }
            ~Nesting() {
                snapshot.clear();
                --depth;
            }
        } nesting(snapshot);
        snapshot.reserve(Members().size());
        for (const auto& [id, member] : Members())
            snapshot.push_back(member);
        for (const Ref<T>& member : snapshot) {
            if (member && member->isActiveAndEnabled())
                logging::Guarded([&] { visit(*member); });
        }
    }

private:
    static std::map<int, T*>& Members() {
        static std::map<int, T*> members;
        return members;
    }
};

} // namespace frame
