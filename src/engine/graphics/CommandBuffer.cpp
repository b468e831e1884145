/*
 * Records rendering work as a list of closures and plays them in order on a `RenderContext`. The
 * usual path is `Get`, recording, `Run` and `Release`, which empties the buffer and returns it to
 * a shared pool. Arguments are checked while recording, so an error reaches the caller who made it
 * and the command is not added. Commands capture values or references that keep objects alive, and
 * material values are copied into sheets that the buffer reuses after `Clear`.
 */
#include "engine/graphics/CommandBuffer.h"

#include <deque>

#include "core/Error.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/internal/Gpu.h"

namespace {

std::vector<Ref<CommandBuffer>>& Pool() {
    static std::vector<Ref<CommandBuffer>> pool;
    return pool;
}

void CheckDescriptor(const RenderTextureDescriptor& descriptor) {
    if (descriptor.width <= 0 || descriptor.height <= 0 || descriptor.width > Texture::MaxSize ||
        descriptor.height > Texture::MaxSize)
        throw RangeError("a temporary is 1 to " + std::to_string(Texture::MaxSize) + " pixels a side");
}

} // namespace

Ref<CommandBuffer> CommandBuffer::Get(std::string_view name) {
    std::vector<Ref<CommandBuffer>>& pool = Pool();
    Ref<CommandBuffer> buffer;
    if (!pool.empty()) {
        buffer = pool.back();
        pool.pop_back();
    } else {
        buffer = New<CommandBuffer>();
    }
    // Room for the names that passes give, which a pooled buffer then takes without allocating.
    if (buffer->name.capacity() < 63)
        buffer->name.reserve(63);
    buffer->name.assign(name);
    // Without this, `Release` would take the buffer for one that is already in the pool and ignore
    // it.
    buffer->m_pooled = false;
    // Drops whatever was recorded through an old reference while the buffer lay in the pool.
    buffer->Clear();
    return buffer;
}

void CommandBuffer::Release(CommandBuffer& buffer) {
    // A second release would put the buffer in the pool twice, and `Get` would then hand it to two
    // users at once.
    if (buffer.m_pooled)
        return;
    // Clearing before pooling lets go of the meshes, materials and textures that the commands
    // hold, which would otherwise live until the buffer's next use.
    buffer.Clear();
    buffer.m_pooled = true;
    Pool().push_back(&buffer);
}

void CommandBuffer::Clear() {
    // Dropping the commands also drops their hold on the sheets. The sheets themselves stay, and
    // setting the count to 0 lets the next recording overwrite them.
    m_commands.clear();
    m_sheetsUsed = 0;
}

// Copies the values into this buffer's next sheet, adding one when all are taken; null stays null.
// After a recording with three snapshots and a `Clear`, the next three go into the same sheets. A
// use count of 1 means that only `m_sheets` holds the sheet, so overwriting it can change no
// recorded command.
std::shared_ptr<const gpu::PropertySheet>
CommandBuffer::Snapshot(const std::shared_ptr<const gpu::PropertySheet>& values) {
    if (!values)
        return nullptr;
    if (m_sheetsUsed == m_sheets.size())
        m_sheets.push_back(std::make_shared<gpu::PropertySheet>(*values));
    std::shared_ptr<gpu::PropertySheet>& sheet = m_sheets[m_sheetsUsed++];
    // A copy that a finished run still holds somewhere is left to it.
    if (sheet.use_count() > 1)
        sheet = std::make_shared<gpu::PropertySheet>(*values);
    else if (sheet.get() != values.get())
        *sheet = *values;
    return sheet;
}

void CommandBuffer::GetTemporaryRT(int nameID, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    CheckDescriptor(descriptor);
    // The texture is requested when the command runs, not here, so recording alone takes no
    // texture.
    m_commands.push_back([=](RenderContext& context) { context.RequestTemporary(nameID, descriptor, filter); });
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
    m_commands.push_back([=](RenderContext& context) { context.ReleaseTemporary(nameID); });
}

void CommandBuffer::SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth) {
    m_commands.push_back([=](RenderContext& context) { context.SetRenderTarget(color, depth); });
}

void CommandBuffer::SetRenderTarget(const RenderTargetId& first, const RenderTargetId& second,
                                    const RenderTargetId& depth) {
    m_commands.push_back([=](RenderContext& context) { context.SetRenderTargets(first, second, depth); });
}

void CommandBuffer::SetViewport(Rect pixels) {
    m_commands.push_back([=](RenderContext& context) { context.SetViewport(pixels); });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color color, float depth) {
    m_commands.push_back([=](RenderContext& context) { context.Clear(clearDepth, clearColor, color, depth); });
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    // Sets the matrices on the context itself, where they stay for later commands until something
    // sets them again.
    m_commands.push_back([=](RenderContext& context) {
        context.view = view;
        context.projection = projection;
    });
}

void CommandBuffer::Blit(const RenderTargetId& source, const RenderTargetId& destination, const Ref<Material>& material,
                         int pass) {
    if (material && pass >= material->passCount())
        throw RangeError("the material has no pass " + std::to_string(pass));
    // The values as they are now: later changes to the material do not reach this blit. The blit keeps a copy of its
    // own, since sharing the material's would make the material copy its values at its next change.
    const std::shared_ptr<const gpu::PropertySheet> values = material ? Snapshot(material->values()) : nullptr;
    // The command holds the material, which therefore lives at least until the buffer drops the
    // command.
    const Ref<Material> kept = material;
    m_commands.push_back(
        [=](RenderContext& context) { context.Blit(source, destination, kept ? kept.get() : nullptr, values, pass); });
}

void CommandBuffer::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh, int pass,
                             const Ref<MaterialPropertyBlock>& properties) {
    if (subMesh < 0 || subMesh >= mesh.subMeshCount())
        throw RangeError("the mesh has no sub-mesh " + std::to_string(subMesh));
    if (pass >= material.passCount())
        throw RangeError("the material has no pass " + std::to_string(pass));
    // The command shares ownership of the mesh and material, so the caller may let go of both
    // before the buffer runs.
    const Ref<Mesh> kept = &mesh;
    const Ref<Material> shading = &material;
    // Both sets of values are fixed now, so one block can be changed and used again for the next
    // draw in the same buffer.
    const std::shared_ptr<const gpu::PropertySheet> block = properties ? Snapshot(properties->values()) : nullptr;
    const std::shared_ptr<const gpu::PropertySheet> values = Snapshot(material.values());
    m_commands.push_back([kept, shading, subMesh, matrix, block, values, pass](RenderContext& context) {
        MeshDraw draw;
        draw.mesh = kept;
        draw.subMesh = subMesh;
        draw.material = shading;
        draw.matrix = matrix;
        draw.properties = block;
        // A negative `pass` draws every pass, and they are counted when the command runs: with
        // three passes, -1 draws 0, 1 and 2, while a `pass` of 1 draws only 1.
        const int passes = draw.material ? draw.material->passCount() : 0;
        for (int each = pass < 0 ? 0 : pass; each < (pass < 0 ? passes : pass + 1); ++each)
            context.Draw(draw, each, nullptr, values);
    });
}

void CommandBuffer::ResolveAntiAliasedSurface(RenderTexture& source, RenderTexture& destination) {
    // The sizes are compared while recording; the command itself does not check them again.
    if (source.width() != destination.width() || source.height() != destination.height())
        throw ArgumentError("a resolve needs two textures of the same size");
    if (destination.antiAliasing() != 1)
        throw ArgumentError("a resolve goes into a single-sample texture");
    const Ref<RenderTexture> from = &source;
    const Ref<RenderTexture> to = &destination;
    m_commands.push_back([=](RenderContext& context) { context.ResolveSamples(*from, *to); });
}

void CommandBuffer::ResolveDepth(RenderTexture& source, RenderTexture& destination) {
    if (source.width() != destination.width() || source.height() != destination.height())
        throw ArgumentError("a resolve needs two textures of the same size");
    if (destination.antiAliasing() != 1)
        throw ArgumentError("a resolve goes into a single-sample texture");
    // Checked on top of the size and sample rules, since the recorded command is the same as for a
    // color resolve.
    if (!destination.descriptor().isDepthOnly() || !source.descriptor().isDepthOnly())
        throw ArgumentError("a depth resolve needs two depth textures");
    const Ref<RenderTexture> from = &source;
    const Ref<RenderTexture> to = &destination;
    m_commands.push_back([=](RenderContext& context) { context.ResolveSamples(*from, *to); });
}

void CommandBuffer::SetGlobalFloat(int nameID, float value) {
    // Globals change when the command runs, in order with the draws around it: a draw recorded
    // earlier in this buffer runs before the change. `Run` does not put the old value back
    // afterwards.
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalFloat(nameID, value); });
}

void CommandBuffer::SetGlobalVector(int nameID, Vector4 value) {
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalVector(nameID, value); });
}

void CommandBuffer::SetGlobalColor(int nameID, Color value) {
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalColor(nameID, value); });
}

void CommandBuffer::SetGlobalMatrix(int nameID, const Matrix4x4& value) {
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalMatrix(nameID, value); });
}

void CommandBuffer::SetGlobalVectorArray(int nameID, const std::vector<Vector4>& values) {
    // The array is copied once, into shared storage. `Run` copies the whole command list each
    // time, and that then copies a pointer instead of every element.
    const auto kept = std::make_shared<const std::vector<Vector4>>(values);
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalVectorArray(nameID, *kept); });
}

void CommandBuffer::SetGlobalMatrixArray(int nameID, const std::vector<Matrix4x4>& values) {
    // Shared for the same reason as the vector array.
    const auto kept = std::make_shared<const std::vector<Matrix4x4>>(values);
    m_commands.push_back([=](RenderContext&) { Shader::SetGlobalMatrixArray(nameID, *kept); });
}

void CommandBuffer::SetGlobalTexture(int nameID, const RenderTargetId& value) {
    // The target is looked up when the command runs, because a temporary requested earlier in the
    // buffer has no texture until then.
    m_commands.push_back([=](RenderContext& context) { Shader::SetGlobalTexture(nameID, context.Resolve(value)); });
}

void CommandBuffer::SetKeyword(int keywordID, bool enabled) {
    m_commands.push_back([=](RenderContext&) { Shader::SetKeyword(keywordID, enabled); });
}

void CommandBuffer::Invoke(const Action& callback) {
    // An empty callback is recorded all the same and does nothing when it runs.
    m_commands.push_back([=](RenderContext&) {
        if (callback)
            callback();
    });
}

void CommandBuffer::Run(RenderContext& context) const {
    // A command may change this buffer, or run another buffer: each depth of running runs a copy of its own, and the
    // copies keep their storage from run to run.
    thread_local std::deque<std::vector<Command>> copies;
    thread_local size_t depth = 0;
    // Adding to the end of a deque leaves references to its other elements valid. The outer run's
    // `commands` therefore survives a nested run that adds a copy here; a vector could move it
    // away.
    if (copies.size() == depth)
        copies.emplace_back();
    std::vector<Command>& commands = copies[depth];
    // Commands that are recorded during this run go into `m_commands` and wait for the next one.
    commands.assign(m_commands.begin(), m_commands.end());
    ++depth;
    // The destructor also runs when a command throws. Otherwise `depth` would stay raised, and the
    // copied commands would keep their objects and sheets in use.
    struct Leave {
        std::vector<Command>& commands;
        size_t& depth;
        ~Leave() {
            commands.clear();
            --depth;
        }
    } leave{commands, depth};
    for (const Command& command : commands)
        command(context);
}
