/*
 * Keeps a sorted list of behaviours for each callback and calls them in rank order. `Add` puts
 * newcomers in `arrivals` and `Remove` just raises a flag; `Tidy` applies both, but not while a
 * pass over that list is running. `Dispatch` tidies first and then walks the entries, so a
 * callback may enable, disable or create behaviours without moving the entries under the loop. The
 * bits of a behaviour's `m_listed` tell which lists hold it and must agree with the entries.
 */
#include <unordered_map>

#include "core/Log.h"
#include "core/Patch.h"
#include "engine/scene/internal/FrameLists.h"

namespace {

struct Entry {
    /// The call order, then the instance id.
    std::pair<int, int> rank;
    Ref<Behaviour> behaviour;
    /// Set while the callback has nothing to do unless this is patched, which spares the pass a visit.
    const PatchSlot* idleUnlessPatched = nullptr;
};

struct CallList {
    // Sorted by rank, which the binary search in `Refresh` relies on.
    std::vector<Entry> entries;
    /// They join before the next pass.
    std::vector<Entry> arrivals;
    bool hasLeavers = false;
    // A depth rather than a flag, because a callback can start another pass over the same list.
    int passes = 0;
};

CallList& ListOf(int callback) {
    // Never deleted, so the references in the lists are not released during static destruction.
    static auto* const lists = new std::array<CallList, BehaviourLists::CallbackCount>;
    return (*lists)[callback];
}

/// A bit for each list that the behaviour's class belongs in.
uint8_t DeclaredCallbacks(const Behaviour& behaviour) {
    static auto* const known = new std::unordered_map<const TypeInfo*, uint8_t>;
    const TypeInfo& type = behaviour.GetType();
    if (!type.native || *type.native != typeid(behaviour))
        return (1 << BehaviourLists::CallbackCount) - 1; // Nothing is known of a class that is not exported.
    // The bases are walked once per class. One that declares `Update` and `OnApplicationQuit` gets
    // 1 | 4 | 16 = 21. The `Start` bit is set whether or not the class declares it, because the
    // start pass is also what sets `m_started`.
    const auto [entry, isNew] = known->try_emplace(&type, 1 << BehaviourLists::Start);
    for (const TypeInfo* owner = &type; isNew && owner != &typeInfoOf<Behaviour>; owner = owner->base) {
        for (const std::string_view name : owner->virtuals) {
            entry->second |= (name == "FixedUpdate") << BehaviourLists::FixedUpdate |
                             (name == "Update") << BehaviourLists::Update |
                             (name == "LateUpdate") << BehaviourLists::LateUpdate |
                             name.starts_with("OnApplication") << BehaviourLists::ApplicationEvents;
        }
    }
    return entry->second;
}

std::pair<int, int> RankOf(const Behaviour& behaviour) {
    return {behaviour.GetType().callOrder, behaviour.GetInstanceID()};
}

} // namespace

const PatchSlot* BehaviourLists::IdleHookOf(const Behaviour& behaviour, int callback) {
    switch (callback) {
    case FixedUpdate:
        return behaviour.IdleHook(Behaviour::FrameStep::FixedUpdate);
    case Update:
        return behaviour.IdleHook(Behaviour::FrameStep::Update);
    case LateUpdate:
        return behaviour.IdleHook(Behaviour::FrameStep::LateUpdate);
    default:
        return nullptr;
    }
}

void BehaviourLists::Add(Behaviour& behaviour) {
    const int wanted = DeclaredCallbacks(behaviour) & ~(behaviour.m_started ? 1 << Start : 0);
    for (int callback = 0; callback < CallbackCount; ++callback) {
        // A bit that is still set means the entry is still there: a behaviour disabled and enabled
        // again before the next `Tidy` keeps its old entry and does not gain a second.
        if (wanted & ~behaviour.m_listed & 1 << callback)
            ListOf(callback).arrivals.push_back({RankOf(behaviour), &behaviour, IdleHookOf(behaviour, callback)});
    }
    behaviour.m_listed |= wanted;
}

void BehaviourLists::Refresh(const Behaviour& behaviour) {
    const std::pair<int, int> rank = RankOf(behaviour);
    for (const int callback : {FixedUpdate, Update, LateUpdate}) {
        if (!(behaviour.m_listed & 1 << callback))
            continue;
        // A listed behaviour is in one of the two. The entries stay sorted and in place during a pass.
        CallList& list = ListOf(callback);
        const auto sorted = std::ranges::lower_bound(list.entries, rank, {}, &Entry::rank);
        // Arrivals stay unsorted until `Tidy`, hence the linear search.
        const auto arrived = std::ranges::find(list.arrivals, rank, &Entry::rank);
        Entry* const entry = sorted != list.entries.end() && sorted->rank == rank ? &*sorted
                             : arrived != list.arrivals.end()                     ? &*arrived
                                                                                  : nullptr;
        if (entry)
            entry->idleUnlessPatched = IdleHookOf(behaviour, callback);
    }
}

void BehaviourLists::Remove(const Behaviour& behaviour) {
    // The entry and its `m_listed` bit stay until `Tidy`, as a pass may be walking the list now.
    for (int callback = 0; callback < CallbackCount; ++callback)
        ListOf(callback).hasLeavers |= (behaviour.m_listed & 1 << callback) != 0;
}

void BehaviourLists::Tidy(Callback callback) {
    CallList& list = ListOf(callback);
    // Inserting or erasing would invalidate the iterators of the running loop in `Dispatch`.
    if (list.passes > 0)
        return;
    if (!list.arrivals.empty()) {
        std::ranges::sort(list.arrivals, {}, &Entry::rank);
        const auto middle = list.entries.insert(list.entries.end(), std::make_move_iterator(list.arrivals.begin()),
                                                std::make_move_iterator(list.arrivals.end()));
        // Ranks 1, 4 with arrivals 3, 2 become 1, 4, 2, 3 and then 1, 2, 3, 4. Merging before the
        // removal lets an arrival that has stopped running leave in the same call.
        std::ranges::inplace_merge(list.entries, middle, {}, &Entry::rank);
        list.arrivals.clear();
    }
    if (!std::exchange(list.hasLeavers, false))
        return;
    std::erase_if(list.entries, [&](const Entry& entry) {
        Behaviour& behaviour = *entry.behaviour.get();
        const bool leaves = !behaviour.m_running || (callback == Start && behaviour.m_started);
        // Without this a later `Add` would take the behaviour for listed and skip it.
        if (leaves)
            behaviour.m_listed &= ~(1 << callback);
        return leaves;
    });
}

template <class Call>
void BehaviourLists::Dispatch(Callback callback, Call&& call) {
    Tidy(callback);
    CallList& list = ListOf(callback);
    ++list.passes;
    for (const Entry& entry : list.entries) {
        if (entry.idleUnlessPatched && !entry.idleUnlessPatched->IsPatched())
            continue;
        Behaviour& behaviour = *entry.behaviour.get();
        // Tested right before the call, since an earlier callback of this pass may have disabled
        // the behaviour.
        if (behaviour.m_running)
            logging::Guarded([&] { call(behaviour); });
    }
    --list.passes;
}

void BehaviourLists::RunStarts() {
    // One `Start` can create more behaviours; an endless chain of them is spread over frames.
    constexpr int kMaxRounds = 64;
    CallList& waiting = ListOf(Start);
    for (int round = 0; round < kMaxRounds && !(waiting.entries.empty() && waiting.arrivals.empty()); ++round) {
        Dispatch(Start, [](Behaviour& behaviour) {
            // Set before the call, so that `Start` is not entered again if it throws or leads to
            // another start pass.
            if (!std::exchange(behaviour.m_started, true))
                behaviour.Start();
        });
        // Started behaviours leave this list without a `Remove`, so the flag is raised here.
        waiting.hasLeavers = true;
        Tidy(Start);
    }
}

void BehaviourLists::Run(Callback callback) {
    // An enabled behaviour is in these lists before its `Start` has run; the test of `m_started`
    // holds it back until then.
    if (callback == FixedUpdate)
        Dispatch(callback, [](Behaviour& behaviour) { behaviour.m_started ? behaviour.FixedUpdate() : void(); });
    else if (callback == Update)
        Dispatch(callback, [](Behaviour& behaviour) { behaviour.m_started ? behaviour.Update() : void(); });
    else if (callback == LateUpdate)
        Dispatch(callback, [](Behaviour& behaviour) { behaviour.m_started ? behaviour.LateUpdate() : void(); });
}

void BehaviourLists::SendFocus(bool hasFocus) {
    // Application events also reach running behaviours that have not started yet.
    Dispatch(ApplicationEvents, [&](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void BehaviourLists::SendPause(bool paused) {
    Dispatch(ApplicationEvents, [&](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void BehaviourLists::SendQuit() {
    Dispatch(ApplicationEvents, [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

void BehaviourLists::Prune() {
    // Entries hold references, so a list that seldom has a pass would otherwise keep its leavers
    // alive until the next one.
    for (int callback = 0; callback < CallbackCount; ++callback)
        Tidy(static_cast<Callback>(callback));
}
