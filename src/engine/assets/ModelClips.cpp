#include "engine/assets/ModelClips.h"

#include "engine/assets/GltfFile.h"
#include "engine/scene/Transform.h"

namespace assets {
namespace {

using gltf::Field;

/// The paths from the model's root, by node index.
std::map<int, std::string> NodePaths(const gltf::File& file) {
    const std::vector<gltf::File::Node> nodes = file.Hierarchy();
    std::map<int, std::string> paths;
    for (const gltf::File::Node& node : nodes) {
        const std::string path = node.parent < 0 ? node.name : paths[nodes[node.parent].index] + "/" + node.name;
        if (std::ranges::count(path, '/') >= Transform::MaxDepth)
            node.field.Fail("lies too deep");
        paths[node.index] = path;
    }
    return paths;
}

ClipChannel::Interpolation InterpolationOf(const Field& field) {
    const std::string name = field.TextOr("LINEAR");
    if (name != "LINEAR" && name != "STEP" && name != "CUBICSPLINE")
        field.Fail("unknown interpolation");
    using enum ClipChannel::Interpolation;
    return name == "LINEAR" ? Linear : name == "STEP" ? Step : Cubic;
}

/// Mirrors along x, as the model is.
void ToLeftHanded(ClipChannel& channel) {
    std::vector<float>& values = channel.values;
    for (size_t index = 0; index < values.size(); ++index) {
        if ((channel.property == ClipChannel::Property::Position && index % 3 == 0) ||
            (channel.property == ClipChannel::Property::Rotation && (index % 4 == 1 || index % 4 == 2)))
            values[index] = -values[index];
    }
}

ClipChannel ReadChannel(gltf::File& file, const Field& sampler, const std::string& nodePath,
                        const std::string& target) {
    using enum ClipChannel::Property;
    ClipChannel channel;
    channel.nodePath = nodePath;
    channel.property = target == "translation" ? Position : target == "rotation" ? Rotation : Scale;
    channel.interpolation = InterpolationOf(sampler["interpolation"]);
    const int width = channel.property == Rotation ? 4 : 3;
    channel.times = file.ReadFloats(sampler["input"], 1);
    channel.values = file.ReadFloats(sampler["output"], width);

    const size_t groups = channel.interpolation == ClipChannel::Interpolation::Cubic ? 3 : 1;
    if (channel.values.size() != channel.times.size() * groups * width)
        sampler["output"].Fail("does not have a value for each time");
    if (std::ranges::adjacent_find(channel.times, std::greater_equal()) != channel.times.end())
        sampler["input"].Fail("the times do not rise");
    ToLeftHanded(channel);
    return channel;
}

} // namespace

std::vector<ModelClip> ReadModelClips(Import& import) {
    gltf::File file(import);
    const std::map<int, std::string> paths = NodePaths(file);
    std::vector<ModelClip> clips;
    for (const Field& animation : file["animations"].Elements()) {
        ModelClip clip{animation["name"].TextOr("clip" + std::to_string(clips.size())), {}, animation["extras"].Json()};
        const Field samplers = animation["samplers"];
        for (const Field& channel : animation["channels"].Elements()) {
            const auto node = paths.find(channel["target"]["node"].IndexOr(-1));
            const std::string target = channel["target"]["path"].TextOr("");
            if (node == paths.end() || (target != "translation" && target != "rotation" && target != "scale"))
                continue;
            const Field sampler = samplers.At(channel["sampler"].Index(samplers.Count()));
            clip.channels.push_back(ReadChannel(file, sampler, node->second, target));
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace assets
