#pragma once

#include "engine/assets/Importer.h"

namespace assets {

/// The keys of one property of one node, already in the engine's left-handed space.
struct ClipChannel {
    enum class Property { Position, Rotation, Scale, Weights };
    enum class Interpolation { Step, Linear, Cubic };

    /// From the model's root object, as `Transform::Find` takes it.
    std::string nodePath;
    Property property = Property::Position;
    Interpolation interpolation = Interpolation::Linear;
    /// Seconds, rising.
    std::vector<float> times;
    /// Three numbers a key, four (x, y, z, w) for a rotation, or one for each of `shapes` for weights, from 0 to 100.
    /// A cubic key has three such groups: in-tangent, value, out-tangent.
    std::vector<float> values;
    /// For weights: the names of the node's blend shapes, in their index order.
    std::vector<std::string> shapes;
};

struct ModelClip {
    std::string name;
    std::vector<ClipChannel> channels;
    /// The animation's "extras" as JSON text; empty when it has none.
    std::string extras;
};

/// The animations of a glTF file, for the importer of clips. Throws `FormatError` for a damaged file.
std::vector<ModelClip> ReadModelClips(Import& import);

} // namespace assets
