#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/graphics/internal/Gpu.h"
#include "engine/math/Rect.h"

struct Instancing;

/// The device that draws, when one is open. Without one, under `--no-graphics`, these answer as a device that draws
/// nothing would; the calls that need a device are made only when `IsOpen`.
namespace gpu::device {

enum class Kind { None, Headless, Window };

bool IsOpen();
/// Opens the device with a screen of that size. Throws `Error` when it cannot.
void Open(Kind kind, int width, int height);
void Close();
std::string Name();
int MaxTextureSize();
int MaxSamples();

/// The global values that shaders read when a material lacks one.
const PropertySheet& Globals();

/// Drops the programs compiled for the shader.
void ForgetShader(const ShaderDefinition& shader);
/// Whether every pass compiles without keywords; true without a device.
bool CompilesWithoutKeywords(const ShaderDefinition& shader);

int LiveObjects();
int64_t CreatedObjects();
int DrawCalls();
/// Shows the screen and starts counting the next frame's draws.
void EndFrame();

// Surfaces.
std::unique_ptr<Surface> CreateSurface(int width, int height, SurfaceFormat format, int samples, int levels);
/// Replaces level 0. `pixels` holds tightly packed rows of `format`, bottom first; RGB8 data is given as `rgb`.
void Upload(Surface& surface, std::span<const uint8_t> pixels, bool rgb = false);
/// Replaces the block of level 0 at column `x`, row `y`, reading it out of `level`, the level's tightly packed rows.
void UploadBlock(Surface& surface, int x, int y, int width, int height, std::span<const uint8_t> level);
/// A volume of RGBA8 texels, filtered linearly and clamped on all three axes.
std::unique_ptr<Surface> CreateVolume(int width, int height, int depth);
/// Texels by x, then y, then z.
void UploadVolume(Surface& surface, std::span<const uint8_t> rgba);
void GenerateMips(Surface& surface);
void ApplySampler(Surface& surface, FilterMode filter, TextureWrapMode u, TextureWrapMode v);

// Meshes and buffers.
std::unique_ptr<MeshBuffers> CreateMeshBuffers();
/// The GL primitive of a `MeshTopology`.
uint32_t ModeOf(int topology);
/// Interleaved floats: position 3, normal 3, tangent 4, colour 4, uv 2, uv2 2, uv3 4.
constexpr int VertexFloats = 22;
void UploadMesh(MeshBuffers& buffers, std::span<const float> vertices, std::span<const uint32_t> indices);
std::unique_ptr<Buffer> CreateBuffer(size_t size);
void WriteBuffer(Buffer& buffer, size_t offset, std::span<const uint8_t> bytes);
void ReadBuffer(const Buffer& buffer, std::span<uint8_t> bytes);
void CopyBuffer(const Buffer& from, size_t fromOffset, Buffer& to, size_t toOffset, size_t size);

// Targets. A null colour and depth is the screen.
void SetTarget(Surface* color, Surface* depth);
/// Draws into two colour attachments at once, the first at location 0 and the second at location 1.
void SetTargets(Surface& first, Surface& second, Surface* depth);
int TargetWidth();
int TargetHeight();
void SetViewport(Rect pixels);
/// Limits drawing to a rectangle of the target, or not at all.
void SetScissor(std::optional<Rect> pixels);
Rect Viewport();
/// The colour is linear.
void Clear(bool clearDepth, bool clearColor, Color color, float depth);
/// RGBA of a single-sample colour surface, 8 bits a channel as stored, bottom row first. Zero for none.
void ReadSurface(Surface* color, int x, int y, int width, int height, std::span<uint8_t> rgba);
/// Makes a one-channel surface read as white with that alpha.
void SwizzleAlpha(Surface& surface);
/// Copies the whole of one surface into another of the same size, resolving samples.
void Resolve(Surface& from, Surface& to);
/// The screen's colour as a surface, to read from; null without a device.
Surface* ScreenColor();
void ResizeScreen(int width, int height);

// Drawing.
struct DrawRequest {
    MeshBuffers* mesh = nullptr;
    int subMesh = 0;
    const ShaderDefinition* shader = nullptr;
    int pass = 0;
    const PropertySheet* material = nullptr;
    const PropertySheet* block = nullptr;
    Matrix4x4 model = Matrix4x4::identity;
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    const Instancing* instancing = nullptr;
    /// Replaces the pass's states where set.
    const RenderState* state = nullptr;
    bool invertCulling = false;
};
void Draw(const DrawRequest& request);

/// Draws vertices without a mesh: positions, colours and texture coordinates, with a pass or the vertex colours.
void DrawImmediate(uint32_t mode, std::span<const float> positions, std::span<const float> colors,
                   std::span<const float> uvs, const DrawRequest& request);

/// Runs a compute kernel.
void Dispatch(const ShaderDefinition& shader, int kernel, const PropertySheet* values, int x, int y, int z);

} // namespace gpu::device
