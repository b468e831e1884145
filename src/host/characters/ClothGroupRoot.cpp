/*
 * Fans one request out over the cloth of every bone configuration: enabling it, aiming its world
 * influence or resetting it. Each request goes through one walker that skips empty entries, and
 * the enabled state follows from a single paused flag that is stored first and then applied. A
 * reset runs at once or is carried by a coroutine that ends in the same call.
 */
#include "host/characters/ClothGroupRoot.h"

#include <cmath>

#include "core/Log.h"

namespace {

template <class Visit>
void ForEachCloth(const List<Ref<BoneData>>& configurations, Visit&& visit) {
    if (!configurations)
        return;
    // Both loops walk copies, so a visit that changes either list cannot invalidate the iteration.
    for (const Ref<BoneData>& configuration : std::vector(configurations.items())) {
        if (!configuration || !configuration->boneList)
            continue;
        for (const Ref<Cloth>& cloth : std::vector(configuration->boneList.items())) {
            if (cloth)
                visit(*cloth);
        }
    }
}

} // namespace

bool ClothGroupRoot::paused() const {
    return _paused;
}

void ClothGroupRoot::set_paused(bool value) {
    if (value == _paused)
        return;
    _paused = value;
    ApplyPaused();
}

void ClothGroupRoot::SetPaused(bool paused) {
    _paused = paused;
    ApplyPaused();
}

void ClothGroupRoot::SetWorldInfluence(const Ref<Transform>& target) {
    ForEachCloth(boneDataList, [&](Cloth& cloth) { cloth.worldInfluenceTarget = target; });
}

void ClothGroupRoot::ResumeLocation(int frameCount, float settleTime) {
    // Refused here, not frames later inside the routine.
    if (!std::isfinite(settleTime))
        throw ArgumentError("ClothGroupRoot.ResumeLocation: the settling time is not finite");
    if (!isActiveAndEnabled()) {
        logging::Warning("ClothGroupRoot: a position reset was tried on an inactive cloth group \"" + name() + "\"");
        return;
    }
    if (frameCount < 0)
        ResetNow(settleTime);
    else
        StartCoroutine(ResetLater(frameCount, settleTime));
}

void ClothGroupRoot::Awake() {
    // Overwrites the serialized value, so `activeOnAwake` alone decides the starting state.
    _paused = !activeOnAwake;
    if (boneDataList) {
        for (const Ref<BoneData>& configuration : boneDataList) {
            if (configuration && configuration->boneList)
                std::erase_if(configuration->boneList.items(), [](const Ref<Cloth>& cloth) { return !cloth; });
        }
    }
    // Applied without comparing, since the components' own enabled state may differ from the flag.
    ApplyPaused();
}

Routine ClothGroupRoot::ResetLater(int frameCount, float settleTime) {
    // Zero waits once for the end of the frame, while 3 yields three times before the reset.
    if (frameCount == 0) {
        co_yield New<WaitForEndOfFrame>();
    } else {
        for (int frame = 0; frame < frameCount; ++frame)
            co_yield nullptr;
    }
    ResetNow(settleTime);
}

void ClothGroupRoot::ResetNow(float settleTime) {
    ForEachCloth(boneDataList, [&](Cloth& cloth) { cloth.ResetCloth(ClothTeleportMode::Reset, settleTime); });
}

void ClothGroupRoot::ApplyPaused() {
    ForEachCloth(boneDataList, [&](Cloth& cloth) { cloth.set_enabled(!_paused); });
}
