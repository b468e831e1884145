/*
 * Checks that a glTF animation of morph weights becomes a clip that drives a blend shape, and that
 * damaged ones give no clip. One JSON template and one binary buffer serve all cases: a case
 * picks, by accessor index, which numbers are its times and weights, and which node it aims at.
 * The models and the buffer go into one zip that is opened as an asset bundle. The tests load from
 * it by path, then either sample the clip and bake the mesh or look for the error in the log.
 */
#include <cstring>

#include "core/File.h"
#include "core/Text.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetBundle.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/io/ZipWriter.h"
#include "engine/scene/SceneObject.h"
#include "support/TestSupport.h"

namespace {

/// A skinned triangle with one morph target, "lift", that raises every vertex by 1 along z, and the animation
/// ANIMATION. The buffer holds the positions, the target's offsets, the times 0 and 1, the weights 0 and 1, the cubic
/// keys (in, value, out) of 0 and 1 with flat tangents, and the falling times 1 and 0.
constexpr std::string_view kModel = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"uri": "morph.bin", "byteLength": 120}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 72}, {"buffer": 0, "byteOffset": 72, "byteLength": 48}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR"},
    {"bufferView": 1, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "SCALAR"},
    {"bufferView": 1, "byteOffset": 16, "componentType": 5126, "count": 6, "type": "SCALAR"},
    {"bufferView": 1, "byteOffset": 8, "componentType": 5126, "count": 1, "type": "SCALAR"},
    {"bufferView": 1, "byteOffset": 40, "componentType": 5126, "count": 2, "type": "SCALAR"}
  ],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}]}],
              "extras": {"targetNames": ["lift"]}}],
  "skins": [{"joints": [1]}],
  "nodes": [{"name": "body", "mesh": 0, "skin": 0, "children": [1]}, {"name": "bone"}],
  "scenes": [{"nodes": [0]}],
  "animations": [ANIMATION]
})";

// input and output are indices into the template's accessors: 2 is the times 0 and 1, 6 the
// falling times, 3 the weights, 4 the cubic keys and 5 a single weight. Node 0 has the mesh, node
// 1 has none.
std::string Model(std::string_view interpolation, int input, int output, int node = 0) {
    const std::string animation =
        R"({"name": "lift", "samplers": [{"input": )" + std::to_string(input) + R"(, "output": )" +
        std::to_string(output) + R"(, "interpolation": ")" + std::string(interpolation) +
        R"("}], "channels": [{"sampler": 0, "target": {"node": )" + std::to_string(node) + R"(, "path": "weights"}}]})";
    return text::Replace(std::string(kModel), "ANIMATION", animation);
}

Bytes Buffer() {
    // The order and sizes have to agree with the template's byte offsets: 18 floats of vertex data
    // fill the first 72 bytes, then the times start at 72, the weights at 80, the cubic keys at 88
    // and the falling times at 112, up to 120.
    const float numbers[30] = {0, 0, 0, 0, 1, 0, 1, 0, 0, // positions
                               0, 0, 1, 0, 0, 1, 0, 0, 1, // the target's offsets
                               0, 1,                      // times
                               0, 1,                      // weights
                               0, 0, 0, 0, 1, 0,          // cubic keys
                               1, 0};                     // falling times
    Bytes bytes(sizeof numbers);
    // The floats are copied as this machine holds them, and glTF buffers are little-endian, so the
    // host has to be little-endian too.
    std::memcpy(bytes.data(), numbers, sizeof numbers);
    return bytes;
}

const std::string kFolder = "Assets/NetRes/Morph/";

Ref<AssetBundle> Bundle() {
    // The models name the buffer as "morph.bin", relative to themselves, so it lies in their
    // folder. The last three are damaged: short has one weight for two times, falling has the
    // times 1 and 0, and meshless aims at the bone.
    archive::Entries entries{{kFolder + "morph.bin", Buffer()},
                             {kFolder + "linear.gltf", ToBytes(Model("LINEAR", 2, 3))},
                             {kFolder + "step.gltf", ToBytes(Model("STEP", 2, 3))},
                             {kFolder + "cubic.gltf", ToBytes(Model("CUBICSPLINE", 2, 4))},
                             {kFolder + "short.gltf", ToBytes(Model("LINEAR", 2, 5))},
                             {kFolder + "falling.gltf", ToBytes(Model("LINEAR", 6, 3))},
                             {kFolder + "meshless.gltf", ToBytes(Model("LINEAR", 2, 3, 1))}};
    const std::string path = file::Join(test::ScratchFolder(), "morph.ab");
    file::WriteAtomically(path, archive::WriteZip(entries));
    return AssetBundle::LoadFromFile(path);
}

TEST(MorphClips, AWeightsChannelDrivesTheBlendShapeOfTheSkinnedRendererOnItsNode) {
    const Ref<AssetBundle> bundle = Bundle();
    ASSERT_TRUE(bundle);
    // The weight, from 0 to 100, at 0, a quarter, a half and the whole second.
    const std::pair<const char*, std::array<float, 4>> cases[] = {
        {"linear.gltf", {0, 25, 50, 100}},
        {"step.gltf", {0, 0, 0, 100}},
        // Flat tangents: 3t^2 - 2t^3.
        {"cubic.gltf", {0, 15.625f, 50, 100}},
    };
    for (const auto& [name, weights] : cases) {
        const Ref<SceneObject> model = Cast<SceneObject>(bundle->LoadAsset(kFolder + name, TypeOf<SceneObject>()));
        const Ref<AnimationClip> clip = Cast<AnimationClip>(bundle->LoadAsset(kFolder + name, TypeOf<AnimationClip>()));
        ASSERT_TRUE(model && clip) << name;
        ASSERT_EQ(clip->curves().size(), 1u) << name;
        EXPECT_EQ(clip->curves()[0].property, "blendShape.lift") << name;
        EXPECT_FLOAT_EQ(clip->length(), 1.0f) << name;

        const Ref<Transform> body = model->transform().Find("body");
        ASSERT_TRUE(body) << name;
        const Ref<SkinnedMeshRenderer> renderer = body->GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(renderer) << name;
        ASSERT_EQ(renderer->sharedMesh->GetBlendShapeIndex("lift"), 0) << name;
        const float times[] = {0, 0.25f, 0.5f, 1};
        for (size_t at = 0; at < 4; ++at) {
            // glTF weights of 0 to 1 come out as 0 to 100. Step keeps 0 until its second key at 1
            // s; the cubic at 0.25 gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, so 15.625.
            clip->SampleAnimation(*model, times[at]);
            EXPECT_NEAR(renderer->GetBlendShapeWeight(0), weights[at], 1e-3) << name << " at " << times[at];
            const Ref<Mesh> baked = New<Mesh>();
            renderer->BakeMesh(*baked);
            // The triangle lies at z = 0 and the target moves it by 1, so a baked z is the weight
            // as a fraction: 0.25 for a weight of 25.
            for (const Vector3& vertex : baked->vertices())
                EXPECT_NEAR(vertex.z, weights[at] / 100, 1e-4) << name << " at " << times[at];
        }
    }
    bundle->Unload(true);
}

TEST(MorphClips, ADamagedWeightsChannelNamesItsFieldAndGivesNoClip) {
    const Ref<AssetBundle> bundle = Bundle();
    ASSERT_TRUE(bundle);
    const std::pair<const char*, const char*> cases[] = {
        {"short.gltf", "output: does not have a value for each time"},
        {"falling.gltf", "the times do not rise"},
        {"meshless.gltf", "has no mesh for its weights"},
    };
    for (const auto& [name, problem] : cases) {
        // Each case has its own capture, so that the text found belongs to this file's error and
        // not to an earlier one.
        const test::LogCapture log;
        EXPECT_FALSE(bundle->LoadAsset(kFolder + name, TypeOf<AnimationClip>())) << name;
        EXPECT_THAT(log.text, testing::HasSubstr(problem)) << name;
        EXPECT_THAT(log.text, testing::HasSubstr(kFolder + name)) << name;
    }
    bundle->Unload(true);
}

} // namespace
