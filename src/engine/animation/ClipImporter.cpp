// Clips from the animations of a model.

#include <numeric>

#include "core/json/JToken.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/ModelClips.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace {

using assets::ClipChannel;

// How many numbers one key holds, which CurveOf uses as its stride through `values`: one for each
// blend shape, 4 for a rotation, 3 for a position or scale.
size_t WidthOf(const ClipChannel& channel) {
    if (channel.property == ClipChannel::Property::Weights)
        return channel.shapes.size();
    return channel.property == ClipChannel::Property::Rotation ? 4 : 3;
}

const char* NameOf(ClipChannel::Property property) {
    if (property == ClipChannel::Property::Position)
        return "localPosition.";
    return property == ClipChannel::Property::Rotation ? "localRotation." : "localScale.";
}

/// A rotation has two quaternions; blending them part by part takes the short way only between like signs.
void AlignRotations(std::vector<float>& values) {
    // Each key is compared with the one before it, which is already aligned, so a flip carries on
    // down the track. After (0, 0, 0, 1), a key of (0, 0, 0, -1) has the product -1 and is negated
    // to (0, 0, 0, 1), the same rotation.
    for (size_t at = 4; at + 4 <= values.size(); at += 4) {
        float* key = &values[at];
        if (std::inner_product(key, key + 4, key - 4, 0.0f) < 0.0f)
            std::transform(key, key + 4, key, std::negate());
    }
}

// Takes one number out of every group of the channel. A cubic channel has three groups for each
// key: the tangent in, the value and the tangent out. So key 2 reads groups 6, 7 and 8, and with a
// width of 3 the value of axis 1 is number 7 * 3 + 1 = 22. `at` throws when the channel has fewer
// numbers than its times call for.
Ref<AnimationCurve> CurveOf(const ClipChannel& channel, size_t axis) {
    const auto number = [&](size_t group) { return channel.values.at(group * WidthOf(channel) + axis); };
    std::vector<Keyframe> keys;
    for (size_t key = 0; key < channel.times.size(); ++key) {
        if (channel.interpolation == ClipChannel::Interpolation::Cubic)
            keys.emplace_back(channel.times[key], number(3 * key + 1), number(3 * key), number(3 * key + 2));
        else
            keys.emplace_back(channel.times[key], number(key), Mathf::Infinity, Mathf::Infinity);
    }
    // A linear segment gets its own slope at both ends: from 1 at 0 s to 3 at 0.5 s that is 4. The
    // first key's tangent in and the last key's tangent out stay infinite, as do all tangents of a
    // channel that is neither linear nor cubic.
    for (size_t key = 1; key < keys.size() && channel.interpolation == ClipChannel::Interpolation::Linear; ++key) {
        Keyframe& before = keys[key - 1];
        before.outTangent = keys[key].inTangent = (keys[key].value - before.value) / (keys[key].time - before.time);
    }
    return New<AnimationCurve>(std::move(keys));
}

// Splits each channel into curves of a single number, with property names such as
// "localPosition.x" that Property::Of takes apart again at the dot.
std::vector<ClipCurve> CurvesOf(std::vector<ClipChannel> channels) {
    std::vector<ClipCurve> curves;
    for (ClipChannel& channel : channels) {
        if (channel.property == ClipChannel::Property::Weights) {
            for (size_t shape = 0; shape < channel.shapes.size(); ++shape)
                curves.push_back({channel.nodePath, typeInfoOf<SkinnedMeshRenderer>.name,
                                  "blendShape." + channel.shapes[shape], CurveOf(channel, shape)});
            continue;
        }
        // This must come before the split into axes, since a sign change has to touch all four
        // parts of a key. Cubic channels are left out because their groups of four include
        // tangents.
        if (WidthOf(channel) == 4 && channel.interpolation == ClipChannel::Interpolation::Linear)
            AlignRotations(channel.values);
        for (size_t axis = 0; axis < WidthOf(channel); ++axis)
            curves.push_back({channel.nodePath, typeInfoOf<Transform>.name,
                              std::string(NameOf(channel.property)) + "xyzw"[axis], CurveOf(channel, axis)});
    }
    return curves;
}

// What the extras do not mention keeps the clip's own setting: without a true "loop" the wrap mode
// stays, and without an "events" array the events stay.
void ReadExtras(const JObject& extras, AnimationClip& clip) {
    if (const Ref<JToken> loop = extras.Get("loop"); loop && loop->ToBool())
        clip.wrapMode = WrapMode::Loop;
    const Ref<JArray> list = extras.GetArray("events");
    if (!list)
        return;
    std::vector<AnimationEvent> events;
    for (const Ref<JToken>& entry : list->values()) {
        const JObject& event = entry->ToObject();
        const Ref<JToken> parameter = event.Get("stringParameter");
        events.push_back({event.At("time").ToFloat(), event.At("functionName").ToText().value_or(""),
                          parameter ? parameter->ToText().value_or("") : ""});
    }
    clip.set_events(std::move(events));
}

// Gives the clip named by `import.part`, or the model's first clip when no part is asked for. Null
// means that no clip matched.
Ref<Object> ImportClip(assets::Import& import) {
    for (assets::ModelClip& source : assets::ReadModelClips(import)) {
        if (!import.part.empty() && source.name != import.part)
            continue;
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->set_name(source.name);
        clip->set_curves(CurvesOf(std::move(source.channels)));
        if (const Ref<JObject> extras = source.extras.empty() ? nullptr : JToken::Parse(source.extras)->AsObject())
            ReadExtras(*extras, *clip);
        return clip;
    }
    return nullptr;
}

const assets::Importer kClips({".gltf", ".glb"}, typeInfoOf<AnimationClip>, &ImportClip, 20);

} // namespace
