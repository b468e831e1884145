/*
 * Collects hit points from the direct children once, in `Awake`, and hands them out. `transList`
 * holds all of them in child order, `transDic` only those with a readable number, and `transTemp`
 * is the pool that drawing without repeats uses up. `GetHit` takes turns or looks up a number, and
 * `GetRadomHit` draws from the list or the pool.
 */
#include "host/battle/colliders/CannonRange.h"

#include <charconv>
#include <optional>

#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"

namespace {

/// The number after "hit_", once spaces are dropped, when the name splits into exactly two pieces at "_".
std::optional<int> HitNumber(const std::string& name) {
    std::string compact;
    for (const char c : name) {
        if (c != ' ')
            compact.push_back(c);
    }
    const size_t split = compact.find('_');
    // "hit_ 1 2" reads as 12, while "hit_1_2" has a second "_" and gives no number.
    if (split == std::string::npos || compact.find('_', split + 1) != std::string::npos)
        return std::nullopt;
    const std::string_view digits = std::string_view(compact).substr(split + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be one number that fits an int, so "hit_", "hit_7a" and an overflowing
    // number give none.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return number;
}

} // namespace

void CannonRange::Awake() {
    Scan();
}

void CannonRange::Scan() {
    transDic.clear();
    transList.clear();
    const Transform& self = transform();
    for (int index = 0; index < self.childCount(); ++index) {
        Transform& child = self.GetChild(index);
        if (const Ref<MeshRenderer> renderer = child.gameObject().GetComponent<MeshRenderer>())
            renderer->set_enabled(false);
        const std::string& name = child.gameObject().name();
        if (!name.starts_with("hit_"))
            continue;
        transList.emplace_back(&child);
        // When two children share a number, the later one takes its place here, but both stay in
        // the list and in `count`.
        if (const std::optional<int> number = HitNumber(name))
            transDic[*number] = &child;
    }
    count = static_cast<int>(transList.size());
}

void CannonRange::Init(int tp) {
    if (tp == 2)
        m_curIdx = -1;
    else if (tp == 0)
        transTemp = transList;
}

Ref<Transform> CannonRange::GetHit(bool getOnce, int idx) {
    // Turns follow child order, not the numbers: with three numbered hit points the cursor runs 0,
    // 1, 2 and then 0 again. Number 0 is looked up only without `getOnce` or when the list is
    // empty.
    if (idx == 0 && getOnce && !transList.empty()) {
        m_curIdx += 1;
        if (m_curIdx >= static_cast<int>(transDic.size()))
            m_curIdx = 0;
        // Numbered hit points are listed ones too, so the cursor stays within the list.
        return transList[static_cast<size_t>(m_curIdx)];
    }
    const auto found = transDic.find(idx);
    return found == transDic.end() ? Ref<Transform>(&transform()) : found->second;
}

Ref<Transform> CannonRange::GetRadomHit(bool getOnce) {
    if (!getOnce) {
        const int n = static_cast<int>(transList.size());
        // A single hit point is also the last listed, so the component's own transform is given
        // instead.
        if (n < 2)
            return &transform();
        return transList[static_cast<size_t>(Random::Range(0, n - 1))];
    }
    if (transTemp.empty()) {
        if (transList.empty())
            return &transform();
        transTemp = transList;
    }
    const int n = static_cast<int>(transTemp.size());
    // With three left this gives 0 or 1, so the pool's last entry is drawn once it is alone.
    const int k = n >= 2 ? Random::Range(0, n - 1) : 0;
    const Ref<Transform> drawn = transTemp[static_cast<size_t>(k)];
    transTemp.erase(transTemp.begin() + k);
    // The pool may hold a transform destroyed since it was filled; that entry is used up all the
    // same.
    if (!drawn || !drawn->IsAlive())
        return &transform();
    return drawn;
}
