/*
 * Samples colour and alpha from two independent key lists and joins them into one colour. The
 * setters sort the keys, which the binary search in `Sample` relies on. Both lists share the
 * gradient's mode.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace {

template <class Key>
std::vector<Key> SortedByTime(std::vector<Key> keys) {
    // NaN has no place in an ordering, so it must go before the sort.
    std::erase_if(keys, [](const Key& key) { return std::isnan(key.time); });
    std::ranges::stable_sort(keys, {}, &Key::time);
    return keys;
}

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::*value, float time, GradientMode mode, Value fallback) {
    if (keys.empty())
        return fallback;
    // Finds the first key at or after `time`, so in `Fixed` mode a key at 0.5 already shows just
    // after the key before it, up to and including 0.5.
    const auto next = std::ranges::lower_bound(keys, time, {}, &Key::time);
    if (next == keys.end())
        return keys.back().*value;
    const Key& to = *next;
    if (next == keys.begin() || mode == GradientMode::Fixed)
        return to.*value;
    const Key& from = next[-1];
    return from.*value + (to.*value - from.*value) * Mathf::InverseLerp(from.time, to.time, time);
}

} // namespace

void Gradient::set_colorKeys(std::vector<GradientColorKey> keys) {
    m_colorKeys = SortedByTime(std::move(keys));
}

void Gradient::set_alphaKeys(std::vector<GradientAlphaKey> keys) {
    m_alphaKeys = SortedByTime(std::move(keys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    set_colorKeys(std::move(colorKeys));
    set_alphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    const Color color = Sample(m_colorKeys, &GradientColorKey::color, time, mode, Color::white);
    return color.WithAlpha(Sample(m_alphaKeys, &GradientAlphaKey::alpha, time, mode, 1.0f));
}
