/*
 * Turns the animations of a glTF file into clips whose channels name their target node by path.
 * ReadModelClips maps the nodes of the hierarchy to paths, then pairs each channel with its
 * sampler and hands both to ReadChannel, which reads the keys, checks their number and order, and
 * converts them to the engine's space and weight scale. Channels that aim at no node of the
 * hierarchy, or at another property, are skipped, while damaged data fails through the field that
 * holds it.
 */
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
        // `parent` is a position in `nodes`, while `paths` is keyed by the node's index in the
        // file. A parent has to come before its children, or its path would still be empty here.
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
    // Cubic tangents are mirrored too: each group is as wide as a value, so the remainder still
    // tells the component. A rotation (x, y, z, w) becomes (x, -y, -z, w); scales and weights stay
    // as they are.
    std::vector<float>& values = channel.values;
    for (size_t index = 0; index < values.size(); ++index) {
        if ((channel.property == ClipChannel::Property::Position && index % 3 == 0) ||
            (channel.property == ClipChannel::Property::Rotation && (index % 4 == 1 || index % 4 == 2)))
            values[index] = -values[index];
    }
}

/// The names of the blend shapes that the mesh of a "weights" channel's node has, as the model importer names them.
std::vector<std::string> ShapesOf(const gltf::File& file, const Field& target) {
    const Field node = file.Lookup("nodes", target["node"]);
    if (!node["mesh"])
        target["node"].Fail("has no mesh for its weights");
    const Field mesh = file.Lookup("meshes", node["mesh"]);
    // The first primitive speaks for the whole mesh, since the model importer refuses a mesh whose
    // primitives differ in their number of targets.
    const int count = mesh["primitives"].At(0)["targets"].Count();
    if (count == 0)
        node["mesh"].Fail("has no morph targets for the weights");
    std::vector<std::string> shapes;
    for (int index = 0; index < count; ++index)
        shapes.push_back(mesh["extras"]["targetNames"].At(index).TextOr("shape" + std::to_string(index)));
    return shapes;
}

ClipChannel ReadChannel(gltf::File& file, const Field& sampler, const std::string& nodePath, const Field& target) {
    using enum ClipChannel::Property;
    const std::string path = target["path"].TextOr("");
    ClipChannel channel;
    channel.nodePath = nodePath;
    // ReadModelClips lets only four paths through, so what is left over here is "weights".
    channel.property = path == "translation" ? Position
                       : path == "rotation"  ? Rotation
                       : path == "scale"     ? Scale
                                             : Weights;
    channel.interpolation = InterpolationOf(sampler["interpolation"]);
    if (channel.property == Weights)
        channel.shapes = ShapesOf(file, target);
    const int width = channel.property == Rotation  ? 4
                      : channel.property == Weights ? static_cast<int>(channel.shapes.size())
                                                    : 3;
    channel.times = file.ReadFloats(sampler["input"], 1);
    // The weights of a key lie one after another, each a number of its own.
    channel.values = file.ReadFloats(sampler["output"], channel.property == Weights ? 1 : width);

    const size_t groups = channel.interpolation == ClipChannel::Interpolation::Cubic ? 3 : 1;
    // Two cubic rotation keys, for example, need 2 * 3 * 4 = 24 numbers.
    if (channel.values.size() != channel.times.size() * groups * width)
        sampler["output"].Fail("does not have a value for each time");
    // Equal neighbours fail as well: 0, 0.5, 0.5 does not rise.
    if (std::ranges::adjacent_find(channel.times, std::greater_equal()) != channel.times.end())
        sampler["input"].Fail("the times do not rise");
    ToLeftHanded(channel);
    // glTF weights run from 0 to 1, so 0.25 becomes 25; the tangents of cubic keys scale along
    // with them.
    if (channel.property == Weights)
        std::ranges::transform(channel.values, channel.values.begin(), [](float weight) { return weight * 100.0f; });
    return channel;
}

} // namespace

std::vector<ModelClip> ReadModelClips(Import& import) {
    gltf::File file(import);
    const std::map<int, std::string> paths = NodePaths(file);
    std::vector<ModelClip> clips;
    for (const Field& animation : file["animations"].Elements()) {
        // Every animation adds a clip, even one without usable channels, so the number in a
        // made-up name is the animation's position in the file.
        ModelClip clip{animation["name"].TextOr("clip" + std::to_string(clips.size())), {}, animation["extras"].Json()};
        const Field samplers = animation["samplers"];
        for (const Field& channel : animation["channels"].Elements()) {
            const auto node = paths.find(channel["target"]["node"].IndexOr(-1));
            const std::string target = channel["target"]["path"].TextOr("");
            if (node == paths.end() ||
                (target != "translation" && target != "rotation" && target != "scale" && target != "weights"))
                continue;
            const Field sampler = samplers.At(channel["sampler"].Index(samplers.Count()));
            clip.channels.push_back(ReadChannel(file, sampler, node->second, channel["target"]));
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace assets
