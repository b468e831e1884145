/*
 * Keeps the targets, viewport and named temporary textures of a stretch of rendering, and turns
 * draws and blits into device requests. A target id is resolved to a texture when it is set and
 * again when it is bound, so a temporary must be requested before it is used as a target. Draws go
 * to whatever was bound last. Without an open device the target state is still kept and checked,
 * but nothing is drawn. Temporaries still held at the end go back to the pool.
 */
#include "engine/graphics/RenderContext.h"

#include <algorithm>

#include "core/Error.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/Device.h"
#include "engine/scene/Screen.h"

namespace {

RenderTexture* AsRenderTexture(const Ref<Texture>& texture) {
    return texture ? dynamic_cast<RenderTexture*>(texture.get()) : nullptr;
}

/// Gives a temporary back to the pool, where another name may take it; a shader sampling its old name afterwards
/// would read what that one draws, so the name is unbound.
void Unbind(int nameID, const Ref<RenderTexture>& texture) {
    // The name may have been given another texture since, and that one must stay.
    if (Shader::GetGlobalTexture(nameID).get() == texture.get())
        Shader::SetGlobalTexture(nameID, nullptr);
    RenderTexture::ReleaseTemporary(texture);
}

} // namespace

RenderContext::~RenderContext() {
    ReleaseTemporaries();
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& commands) {
    commands.Run(*this);
}

Ref<RenderTexture> RenderContext::GetTemporary(int nameID) const {
    for (const auto& [id, texture] : m_temporaries)
        if (id == nameID)
            return texture;
    return nullptr;
}

void RenderContext::RequestTemporary(int nameID, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    // Keeps a name to one entry at most, which the searches by name rely on.
    ReleaseTemporary(nameID);
    Ref<RenderTexture> texture = RenderTexture::GetTemporary(descriptor);
    // The descriptor goes to the pool without the filter, so it is set on each request, whatever
    // an earlier user left.
    texture->filterMode = filter;
    m_temporaries.emplace_back(nameID, texture);
    Shader::SetGlobalTexture(nameID, texture);
}

void RenderContext::ReleaseTemporary(int nameID) {
    const auto found = std::find_if(m_temporaries.begin(), m_temporaries.end(),
                                    [nameID](const auto& entry) { return entry.first == nameID; });
    if (found == m_temporaries.end())
        return;
    // `found->second` refers into the list, so the entry is erased only afterwards. A name that is
    // not held is no error.
    Unbind(nameID, found->second);
    m_temporaries.erase(found);
}

void RenderContext::ReleaseTemporaries() {
    for (const auto& [id, texture] : m_temporaries)
        Unbind(id, texture);
    m_temporaries.clear();
}

Ref<Texture> RenderContext::Resolve(const RenderTargetId& target) const {
    // A texture given directly wins over the name. Null is a valid answer for the camera's target,
    // but means an unrequested name otherwise.
    if (target.texture.counted())
        return target.texture;
    if (target.nameID == RenderTargetId::CameraTargetId)
        return cameraTarget;
    return GetTemporary(target.nameID);
}

void RenderContext::SetRenderTargets(const RenderTargetId& first, const RenderTargetId& second,
                                     const RenderTargetId& depth) {
    // This call also clears the second target, so the second is stored only after it and the pair
    // bound again. If a check below throws, the first target stays bound alone.
    SetRenderTarget(first, depth);
    RenderTexture* one = AsRenderTexture(Resolve(first));
    RenderTexture* two = AsRenderTexture(Resolve(second));
    if (!one || !two)
        throw ArgumentError("two render targets are two render textures that exist");
    if (one->width() != two->width() || one->height() != two->height())
        throw ArgumentError("two render targets have the same size");
    secondColorTarget = second;
    Bind();
}

void RenderContext::SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth) {
    // Otherwise the second target of an earlier pair would stay bound beside the new one.
    secondColorTarget = {};
    colorTarget = color;
    // A texture target with the depth left at the camera's uses its own depth, not the camera's,
    // which may differ in size. For the camera's own colour target the depth is taken as given.
    depthTarget = depth.isCameraTarget() && !color.isCameraTarget() ? color : depth;
    const Ref<Texture> texture = Resolve(color);
    if (!color.isCameraTarget() && !texture)
        throw ArgumentError("the render target " +
                            (color.nameID > 0 ? Shader::IDToName(color.nameID) : std::string("texture")) +
                            " does not exist; request it first");
    if (texture && !AsRenderTexture(texture))
        throw ArgumentError("only a render texture can be drawn into");
    if (color.isCameraTarget()) {
        // The camera may own only a part of its target, while a texture is used whole.
        viewport = cameraPixels;
    } else {
        viewport = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    Bind();
}

void RenderContext::Bind() {
    if (!gpu::device::IsOpen())
        return;
    RenderTexture* color = AsRenderTexture(Resolve(colorTarget));
    // A separate camera depth comes before the depth that belongs to the colour texture.
    RenderTexture* depth = depthTarget.isCameraTarget() ? (cameraDepth ? cameraDepth.get() : color)
                                                        : AsRenderTexture(Resolve(depthTarget));
    if (colorTarget.isCameraTarget() && !cameraTarget) {
        gpu::device::SetTarget(nullptr, nullptr);
    } else {
        gpu::Surface* colorSurface = color ? color->colorSurface() : nullptr;
        gpu::Surface* depthSurface = depth ? depth->depthSurface() : nullptr;
        if (color)
            color->MarkDrawn();
        if (depth && depth != color)
            depth->MarkDrawn();
        RenderTexture* second =
            secondColorTarget.isCameraTarget() ? nullptr : AsRenderTexture(Resolve(secondColorTarget));
        gpu::Surface* secondSurface = second ? second->colorSurface() : nullptr;
        // The pair is bound only if both have a colour surface; otherwise the first is bound
        // alone.
        if (colorSurface && secondSurface) {
            second->MarkDrawn();
            gpu::device::SetTargets(*colorSurface, *secondSurface, depthSurface);
        } else {
            gpu::device::SetTarget(colorSurface, depthSurface);
        }
    }
    gpu::device::SetViewport(viewport);
}

void RenderContext::SetViewport(Rect pixels) {
    // Stored even without a device, and lasts until a target is set or a whole-target blit
    // replaces it.
    viewport = pixels;
    if (gpu::device::IsOpen())
        gpu::device::SetViewport(pixels);
}

void RenderContext::Clear(bool clearDepth, bool clearColor, Color color, float depth) {
    if (gpu::device::IsOpen())
        gpu::device::Clear(clearDepth, clearColor, color.linear(), depth);
}

void RenderContext::Draw(const MeshDraw& draw, int pass, const gpu::RenderState* state,
                         const std::shared_ptr<const gpu::PropertySheet>& values) {
    if (!gpu::device::IsOpen() || !draw.mesh || !draw.material)
        return;
    const Shader* shader = draw.material->liveShader();
    if (!shader)
        return;
    gpu::device::DrawRequest request;
    request.mesh = &draw.mesh->buffers();
    request.subMesh = draw.subMesh;
    request.shader = &shader->definition();
    request.pass = pass;
    // `values` replaces the material's sheet as a whole; the two are not merged. The request keeps
    // a bare pointer, so the sheet must live until the draw below.
    const std::shared_ptr<const gpu::PropertySheet>& sheet = values ? values : draw.material->values();
    request.material = sheet.get();
    request.block = draw.properties.get();
    request.model = draw.matrix;
    request.view = view;
    request.projection = projection;
    request.instancing = draw.instancing.get();
    request.state = state;
    // Two inversions cancel out, so culling flips only when exactly one of them is set.
    request.invertCulling = invertCulling != GL::invertCulling;
    if (draw.scissor) {
        // The scissor is given in shares of the viewport.
        const Rect& s = *draw.scissor;
        // In a viewport at (100, 50) of 800 x 600, a scissor at (0.25, 0.5) of 0.5 x 0.25 becomes
        // (300, 350) of 400 x 150.
        gpu::device::SetScissor(Rect(viewport.x + s.x * viewport.width, viewport.y + s.y * viewport.height,
                                     s.width * viewport.width, s.height * viewport.height));
    }
    gpu::device::Draw(request);
    // The scissor is device state and would cut later draws too.
    if (draw.scissor)
        gpu::device::SetScissor(std::nullopt);
}

void RenderContext::Blit(const RenderTargetId& source, const RenderTargetId& destination, const Material* material,
                         const std::shared_ptr<const gpu::PropertySheet>& values, int pass, bool wholeTarget) {
    const Ref<Texture> from = Resolve(source);
    // Without `wholeTarget` the destination is ignored: the blit goes to the bound target, within
    // the current viewport.
    if (wholeTarget)
        SetRenderTarget(destination, destination);
    if (!gpu::device::IsOpen())
        return;
    if (wholeTarget) {
        // Replaces the camera's part that `SetRenderTarget` may have chosen, and stays in force
        // for later draws.
        viewport =
            Rect(0, 0, static_cast<float>(gpu::device::TargetWidth()), static_cast<float>(gpu::device::TargetHeight()));
        gpu::device::SetViewport(viewport);
    }
    // The source and, where the material has none, a whole-texture "_MainTex_ST" go over the material's values in
    // a block of their own, kept from blit to blit, so that a blit copies nothing.
    static const int mainTex = Shader::PropertyToID("_MainTex");
    static const int mainTexSt = Shader::PropertyToID("_MainTex_ST");
    static gpu::PropertySheet sourceOnly;
    static gpu::PropertySheet sourceAndWhole;
    if (sourceOnly.values.empty()) {
        sourceOnly.values[mainTex].kind = gpu::PropertyValue::Kind::Texture;
        sourceAndWhole.values[mainTex].kind = gpu::PropertyValue::Kind::Texture;
        gpu::PropertyValue& whole = sourceAndWhole.values[mainTexSt];
        whole.kind = gpu::PropertyValue::Kind::Vector;
        whole.vector = {1, 1, 0, 0};
    }
    // The block overrides the material, so a "_MainTex_ST" in `values` survives only if the block
    // has none. Null `values` get the whole texture.
    gpu::PropertySheet& block = values && values->Find(mainTexSt) ? sourceOnly : sourceAndWhole;
    Ref<Texture>& bound = block.values[mainTex].texture;
    bound = from ? from : Ref<Texture>(Texture2D::blackTexture());
    // The sheets are static and would keep the source texture alive after the blit. The destructor
    // lets go of it on every way out, the early return included.
    struct Unbind {
        Ref<Texture>& bound;
        ~Unbind() { bound = nullptr; }
    } unbind{bound};
    static Ref<Shader> copy;
    if (!copy)
        copy = Shader::Find("Morvane/Blit");
    const Shader* shader = material ? material->liveShader() : copy.get();
    if (!shader)
        return;
    gpu::device::DrawRequest request;
    request.mesh = &Primitives::fullscreenMesh()->buffers();
    request.shader = &shader->definition();
    // Only the shader comes from `material`; its property values must be passed in `values`.
    request.material = values.get();
    request.block = &block;
    const int passes = static_cast<int>(shader->definition().passes.size());
    // A negative pass draws them all: with three passes, -1 runs 0, 1 and 2, while 1 runs only 1.
    for (int each = pass < 0 ? 0 : pass; each < (pass < 0 ? passes : pass + 1); ++each) {
        request.pass = each;
        gpu::device::Draw(request);
    }
}

void RenderContext::ResolveSamples(RenderTexture& source, RenderTexture& destination) {
    if (!gpu::device::IsOpen())
        return;
    // Colour and depth both, where both textures have them.
    gpu::Surface* fromColor = source.colorSurface();
    gpu::Surface* toColor = destination.colorSurface();
    if (fromColor && toColor)
        gpu::device::Resolve(*fromColor, *toColor);
    gpu::Surface* fromDepth = source.depthSurface();
    gpu::Surface* toDepth = destination.depthSurface();
    if (fromDepth && toDepth)
        gpu::device::Resolve(*fromDepth, *toDepth);
    destination.MarkDrawn();
    // Puts the context's own targets and viewport back, whatever the resolve left bound.
    Bind();
}
