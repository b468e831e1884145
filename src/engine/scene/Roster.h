#pragma once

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
        std::vector<Ref<T>> snapshot;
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
