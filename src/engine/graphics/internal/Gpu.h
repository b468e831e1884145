#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/ComputeBuffer.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

/// What the graphics classes keep for the device, and the device's own objects.
namespace gpu {

/// One value of a property sheet.
struct PropertyValue {
    enum class Kind { Float, Int, Vector, Color, Matrix, Texture, Buffer, FloatArray, VectorArray, MatrixArray };

    Kind kind = Kind::Float;
    /// Float and Int in x; a colour as it was given, in sRGB.
    Vector4 vector;
    Matrix4x4 matrix = Matrix4x4::identity;
    Ref<Texture> texture;
    Ref<ComputeBuffer> buffer;
    std::vector<float> floats;
    std::vector<Vector4> vectors;
    std::vector<Matrix4x4> matrices;
};

/// Values by property id, and the keywords that are switched on or off.
class PropertySheet {
public:
    std::map<int, PropertyValue> values;
    /// Keyword id to whether it is on.
    std::map<int, bool> keywords;

    const PropertyValue* Find(int id) const {
        const auto found = values.find(id);
        return found == values.end() ? nullptr : &found->second;
    }
    bool empty() const { return values.empty() && keywords.empty(); }
};

struct ShaderProperty {
    std::string name;
    int id = 0;
    PropertyValue value;
};

struct ShaderPass {
    std::string name;
    std::vector<std::pair<std::string, std::string>> tags;
    /// The id of the "LightMode" tag's value, or of "Always" without one.
    int lightModeId = 0;
    RenderState state;
    /// Each set is one `#keywords` line: a variant has at most one keyword of each set; "_" stands for none.
    std::vector<std::vector<int>> keywordSets;
    std::string vertex;
    std::string fragment;
    /// Where the pass's text begins in the file, for compile errors.
    int vertexLine = 0;
    int fragmentLine = 0;
};

struct ComputeKernel {
    std::string name;
};

/// A parsed shader file. The device compiles its programs on first use and keys them by the definition's address, so
/// they go with the definition: the device would otherwise keep them, and hand them to a later definition that
/// happens to get the same address.
struct ShaderDefinition {
    ShaderDefinition() = default;
    ShaderDefinition(const ShaderDefinition&) = default;
    ShaderDefinition(ShaderDefinition&&) = default;
    ShaderDefinition& operator=(const ShaderDefinition&) = default;
    ShaderDefinition& operator=(ShaderDefinition&&) = default;
    ~ShaderDefinition();

    std::string name;
    std::string fileName;
    int renderQueue = 2000;
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<ShaderProperty> properties;
    std::vector<ShaderPass> passes;
    /// Compute kernels, and the text that they share.
    std::vector<ComputeKernel> kernels;
    std::string computeSource;
    int computeLine = 0;

    std::string Tag(std::string_view tag) const {
        for (const auto& [key, value] : tags)
            if (key == tag)
                return value;
        return {};
    }
};

/// How a surface stores its texels.
enum class SurfaceFormat {
    RGBA8,
    SRGBA8,
    R8,
    RG8,
    RGBA16F,
    RGBA32F,
    R16F,
    R32F,
    RG16F,
    RG32F,
    R11G11B10F,
    Depth24,
    Depth32F
};

/// Device objects. They exist only while a device is open, and free their GL objects when they go.
class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    uint32_t texture = 0;
    /// GL_TEXTURE_2D, GL_TEXTURE_2D_MULTISAMPLE or GL_TEXTURE_3D.
    uint32_t target = 0;
    SurfaceFormat format = SurfaceFormat::RGBA8;
    int width = 0;
    int height = 0;
    /// Slices of a volume; 1 otherwise.
    int depth = 1;
    int samples = 1;
    int levels = 1;
    /// The sampler state last given to the texture, to skip setting it again.
    int filter = -1;
    int wrapU = -1;
    int wrapV = -1;
    bool isDepth() const { return format == SurfaceFormat::Depth24 || format == SurfaceFormat::Depth32F; }
};

class MeshBuffers {
public:
    MeshBuffers() = default;
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    uint32_t vertexArray = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;
    uint64_t version = 0;
    /// Where each sub-mesh's indices start, and how many there are.
    std::vector<std::pair<size_t, size_t>> ranges;
    std::vector<uint32_t> modes;
};

class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer();

    uint32_t buffer = 0;
    size_t size = 0;
};

/// Throws `StateError` naming the operation, which needs an open device.
[[noreturn]] void RequireDevice(const char* operation);

} // namespace gpu
