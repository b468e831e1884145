/*
 * Carries out the steps of drawing one camera, from shadow maps and depth through objects, sky and
 * post processing to the last blit into the camera's target. A pass is typically fed by Setup,
 * picks or allocates its targets in Configure, draws in Execute and gives its temporaries back in
 * FrameCleanup, and each stage relies on the one before. Object draws, shadow casters included,
 * meet in DrawTagged, which filters, sorts and submits them. Passes affect one another through
 * shared RenderTargetHandles, whose resolved flag picks the texture to read, and through global
 * shader textures, matrices and keywords.
 */
#include "engine/pipeline/RendererPasses.h"

#include <algorithm>
#include <array>

#include "core/Log.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/SceneObject.h"

namespace {

/// A square depth target that shadow lookups read without filtering or wrapping.
Ref<RenderTexture> TemporaryShadowMap(int resolution) {
    // The map comes from the temporary pool and the caller owns it until it calls
    // ReleaseTemporary; both shadow passes do that in FrameCleanup.
    const RenderTextureDescriptor descriptor(resolution, resolution, RenderTextureFormat::Shadowmap, 32);
    Ref<RenderTexture> map = RenderTexture::GetTemporary(descriptor);
    map->filterMode = FilterMode::Point;
    map->set_wrapMode(TextureWrapMode::Clamp);
    return map;
}

// The extra shader tags of the depth prepass and their filter, shared by all DepthOnlyPass objects
// in the program rather than kept for each.
struct ExtState {
    std::vector<int> tags;
    RenderQueueRange range = RenderQueueRange::opaque();
    int layerMask = -1;
    /// Until a script sets the range or the mask, the extra tags use those of the last depth prepass made.
    bool set = false;
};

ExtState& Ext() {
    // Made on the first call, so static code elsewhere can register tags before any pass exists.
    static ExtState state;
    return state;
}

} // namespace

// Logs on every call that finds no material, so a missing resource is reported again each time the
// pass runs. Callers ask before they record or draw anything and return at once on false.
bool HasMaterial(const Ref<Material>& material, const char* what, const char* pass) {
    if (material)
        return true;
    logging::Error(std::string("Missing ") + what + ". " + pass +
                   " render pass will not execute. Check for missing reference in the renderer resources.");
    return false;
}

namespace {

/// The order and the states of a tagged draw, beyond its tags and filter.
struct TaggedOptions {
    // The pointers are borrowed for the length of one DrawTagged call, so they may point at the
    // caller's locals. The override pass counts only when there is an override material.
    SortingCriteria sorting = SortingCriteria::CommonOpaque;
    const RenderStateOverride* state = nullptr;
    const RenderStateBlock* block = nullptr;
    const Material* overrideMaterial = nullptr;
    int overridePass = 0;
    /// Only the draws whose bounds it can see.
    const Frustum* cull = nullptr;
};

bool Has(SortingCriteria sorting, SortingCriteria flag) {
    // True as soon as one bit is shared, so ask for a single flag at a time; a combined one such
    // as CommonOpaque would match on any of its parts.
    return (static_cast<int>(sorting) & static_cast<int>(flag)) != 0;
}

gpu::CompareFunction GpuCompare(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never:
        return gpu::CompareFunction::Never;
    case CompareFunction::Less:
        return gpu::CompareFunction::Less;
    case CompareFunction::Equal:
        return gpu::CompareFunction::Equal;
    case CompareFunction::LessEqual:
        return gpu::CompareFunction::LEqual;
    case CompareFunction::Greater:
        return gpu::CompareFunction::Greater;
    case CompareFunction::NotEqual:
        return gpu::CompareFunction::NotEqual;
    case CompareFunction::GreaterEqual:
        return gpu::CompareFunction::GEqual;
    // A disabled test becomes one that lets everything through, which for depth has the same
    // effect on what is drawn.
    case CompareFunction::Disabled:
    case CompareFunction::Always:
    default:
        return gpu::CompareFunction::Always;
    }
}

gpu::StencilOp GpuStencilOp(StencilOp operation) {
    // The cast relies on both enums listing the operations in the same order up to DecrementWrap;
    // an operation added to one must go to the same place in the other. A value outside that
    // range, such as -1, becomes Keep.
    const int value = static_cast<int>(operation);
    return value >= 0 && value <= static_cast<int>(StencilOp::DecrementWrap) ? static_cast<gpu::StencilOp>(value)
                                                                             : gpu::StencilOp::Keep;
}

// Overwrites only the groups of states named in the mask and leaves the rest as the material's
// pass set them. A block with just the Stencil bit, as DrawObjectsPass makes, therefore keeps the
// pass's depth write and depth test.
void ApplyBlock(const RenderStateBlock& block, gpu::RenderState& state) {
    if (block.mask & static_cast<int>(RenderStateMask::Depth)) {
        state.zWrite = block.depthState.writeEnabled;
        state.zTest = GpuCompare(block.depthState.compareFunction);
    }
    if (block.mask & static_cast<int>(RenderStateMask::Stencil)) {
        const StencilState& stencil = block.stencilState;
        // A compare function of Disabled turns the stencil off even when the state says enabled;
        // without this check GpuCompare would turn it into a test that passes.
        state.stencil = stencil.enabled && stencil.compareFunction != CompareFunction::Disabled;
        state.stencilCompare = GpuCompare(stencil.compareFunction);
        state.stencilPass = GpuStencilOp(stencil.passOperation);
        state.stencilFail = GpuStencilOp(stencil.failOperation);
        state.stencilZFail = GpuStencilOp(stencil.zFailOperation);
        state.stencilReference = block.stencilReference;
        // Only the low eight bits are kept, so a mask of 0x1ff acts as 0xff.
        state.stencilReadMask = static_cast<unsigned char>(stencil.readMask & 0xff);
        state.stencilWriteMask = static_cast<unsigned char>(stencil.writeMask & 0xff);
    }
}

} // namespace

/// Draws the draws of `draws` that have one of the tags and that the filter lets through, seen through `view`.
void DrawTagged(RenderContext& context, const std::vector<MeshDraw>& draws, const TagIndex& byTag,
                const Matrix4x4& view, const std::vector<int>& tags, const FilteringSettings& filter,
                const TaggedOptions& options) {
    // One pass of one draw. A draw whose material answers to two of the tags gives two items,
    // which are sorted and submitted separately.
    struct Item {
        const MeshDraw* draw;
        int pass;
        int queue;
        float distance;
        size_t order;
    };
    // A list that changed after it was indexed is indexed again here.
    std::optional<TagIndex> fresh;
    if (byTag.indexed() != draws.size())
        fresh.emplace().Build(draws);
    const TagIndex& index = fresh ? *fresh : byTag;
    // The inverse of the view takes camera space back to the world, so its position is the
    // viewer's. The mirrored z axis in the views made here does not change it, as it moves no
    // origin.
    const Vector3 eye = view.inverse().GetPosition();
    // The list's storage is kept from pass to pass; a pass drawn from inside another gets its own.
    static std::vector<Item> kept;
    std::vector<Item> items;
    // Taking the storage leaves `kept` empty, so a nested call starts with a vector of its own and
    // cannot overwrite the items being walked here. The static has no lock, so draws must come
    // from one thread.
    items.swap(kept);
    struct Keep {
        std::vector<Item>& items;
        ~Keep() {
            items.clear();
            // After nested calls the larger of the two buffers is the one that stays. Running this
            // in a destructor also covers the early return for an empty list and an exception.
            if (items.capacity() > kept.capacity())
                items.swap(kept);
        }
    } keep{items};
    for (size_t tag = 0; tag < tags.size(); ++tag) {
        for (const TagIndex::Entry& entry : index.Find(tags[tag])) {
            const MeshDraw& draw = draws[entry.draw];
            // The layer picks one bit of the mask: layer 5 tests the value 32, and a mask of -1
            // lets every layer through. The rendering layers are masks on both sides, and one
            // shared bit is enough.
            if (!(filter.layerMask & (1 << draw.layer)) || !(filter.renderingLayerMask & draw.renderingLayerMask))
                continue;
            // A draw without bounds is never culled, since nothing tells where it is.
            if (options.cull && draw.bounds && !options.cull->Intersects(*draw.bounds))
                continue;
            const int queue = draw.material->renderQueue();
            if (!filter.renderQueueRange.Contains(queue))
                continue;
            // Squared distances sort in the same order as real ones and spare a square root. A
            // draw without bounds counts as being at the eye, so it comes first from front to back
            // and last from back to front.
            float distance = draw.bounds ? (draw.bounds->center - eye).sqrMagnitude() : 0.0f;
            if (distance != distance)
                distance = 0.0f; // the order must stay strict for an object placed at no number
            // The list's order, and the tags' within a draw, as a walk over the list would give.
            items.push_back({&draw, entry.pass, queue, distance, entry.draw * tags.size() + tag});
        }
    }
    if (items.empty())
        return;
    // The keys apply in a fixed order whatever flags are given: sorting layer, order in the layer,
    // queue, distance, then submission. A flag only switches its key on.
    const bool byLayer = Has(options.sorting, SortingCriteria::SortingLayer);
    const bool byQueue = Has(options.sorting, SortingCriteria::RenderQueue);
    const bool backToFront = Has(options.sorting, SortingCriteria::BackToFront);
    // Back to front wins when both directions are asked for, as blending needs the farther
    // surfaces drawn first.
    const bool frontToBack = !backToFront && Has(options.sorting, SortingCriteria::QuantizedFrontToBack);
    // The order of submission breaks ties, so the sort is stable without the buffer of a stable sort.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (byLayer && a.draw->sortingLayerID != b.draw->sortingLayerID)
            return a.draw->sortingLayerID < b.draw->sortingLayerID;
        if (byLayer && a.draw->sortingOrder != b.draw->sortingOrder)
            return a.draw->sortingOrder < b.draw->sortingOrder;
        if (byQueue && a.queue != b.queue)
            return a.queue < b.queue;
        // The distances are compared as they are, with no rounding into steps, despite the flag's
        // name. The submission order therefore decides only between draws at exactly the same
        // distance.
        if ((frontToBack || backToFront) && a.distance != b.distance)
            return frontToBack ? a.distance < b.distance : a.distance > b.distance;
        // The order is draw index times tag count plus tag index, so it is unique. With two tags,
        // draw 3 has 6 and 7: its first tag goes ahead of its second, and both come before draw 4
        // with 8 and 9.
        return a.order < b.order;
    });
    const RenderStateOverride* state = options.state;
    for (const Item& item : items) {
        const MeshDraw* draw = item.draw;
        int pass = item.pass;
        // The object's mesh and values with another material's pass.
        std::optional<MeshDraw> replaced;
        if (options.overrideMaterial) {
            // A copy, because the visible list is shared by the camera's other passes and must
            // keep its own material. The queue filter and the sort have already used the object's
            // material, so the override does not move it in the order.
            replaced.emplace(*draw);
            replaced->material = const_cast<Material*>(options.overrideMaterial);
            draw = &*replaced;
            pass = options.overridePass;
        }
        // Without overrides the draw goes out with the states that its pass declares, and no
        // merged copy is built.
        if (!state && !options.block) {
            context.Draw(*draw, pass);
            continue;
        }
        // Read after the override material is in place, so the merge starts from the states of the
        // pass that will really be drawn. A pass without stored states starts from the defaults.
        const gpu::RenderState* own = draw->material->PassState(pass);
        gpu::RenderState merged = own ? *own : gpu::RenderState();
        // Each member is optional, and one that is unset keeps the pass's value.
        if (state && state->zWrite)
            merged.zWrite = *state->zWrite;
        if (state && state->zTest)
            merged.zTest = *state->zTest;
        if (state && state->cull)
            merged.cull = *state->cull;
        if (state && state->colorMask)
            merged.colorMask = *state->colorMask;
        // Applied last, so a block's depth group would win over zWrite and zTest of the override.
        if (options.block)
            ApplyBlock(*options.block, merged);
        context.Draw(*draw, pass, &merged);
    }
}

void DrawVisible(RenderContext& context, const RenderingData& renderingData, const std::vector<int>& tags,
                 RenderQueueRange range, int layerMask, bool opaque, const RenderStateOverride* state) {
    // Sorts from the camera's view, nearest first for opaque objects so that hidden pixels fail
    // the depth test early, and farthest first for transparent ones so that they blend in the
    // right order.
    TaggedOptions options;
    options.sorting = opaque ? SortingCriteria::CommonOpaque : SortingCriteria::CommonTransparent;
    options.state = state;
    DrawTagged(context, renderingData.visible, renderingData.visibleByTag, renderingData.cameraData.view, tags,
               {range, layerMask, 0xffffffffu}, options);
}

void DrawRenderers(RenderContext& context, const RenderingData& renderingData, const DrawingSettings& drawing,
                   const FilteringSettings& filtering, const RenderStateBlock* state) {
    // No tag list means that nothing is drawn, not that everything is.
    if (!drawing.tags)
        return;
    TaggedOptions options;
    options.sorting = drawing.sorting;
    // A block with an empty mask changes nothing, so it is dropped and the draws skip the merging
    // of states.
    options.block = state && state->mask ? state : nullptr;
    options.overrideMaterial = drawing.overrideMaterial;
    options.overridePass = drawing.overrideMaterialPassIndex;
    DrawTagged(context, renderingData.visible, renderingData.visibleByTag, renderingData.cameraData.view, *drawing.tags,
               filtering, options);
}

DrawObjectsPass::DrawObjectsPass(const std::string& name, bool opaque, RenderPassEvent event, RenderQueueRange range,
                                 int layerMask, std::vector<int> tags)
    : m_opaque(opaque), m_range(range), m_layerMask(layerMask), m_tags(std::move(tags)) {
    profilingName = name;
    renderPassEvent = event;
    // With the default tags, an object whose material has both passes is drawn with Forward and
    // directly after it with Always, as the two share every sort key and differ only in the order
    // of the tags.
    if (m_tags.empty())
        m_tags = {Shader::PropertyToID("Forward"), Shader::PropertyToID("Always")};
}

void DrawObjectsPass::SetStencilState(const StencilStateData& stencil) {
    // Starting from an empty block means that a call without the override also removes what an
    // earlier call had set. The read and write masks are not taken from the settings and keep the
    // defaults of StencilState.
    m_stencil = {};
    if (!stencil.overrideStencilState)
        return;
    m_stencil.mask = static_cast<int>(RenderStateMask::Stencil);
    m_stencil.stencilState.enabled = true;
    m_stencil.stencilState.compareFunction = stencil.stencilCompareFunction;
    m_stencil.stencilState.passOperation = stencil.passOperation;
    m_stencil.stencilState.failOperation = stencil.failOperation;
    m_stencil.stencilState.zFailOperation = stencil.zFailOperation;
    m_stencil.stencilReference = stencil.stencilReference;
}

void DrawObjectsPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const bool overrides = stateOverride.zWrite || stateOverride.zTest || stateOverride.cull || stateOverride.colorMask;
    // The stencil block is used only while every member of `stateOverride` is unset. Setting even
    // one of them takes the other path, which draws without the stencil state.
    if (m_stencil.mask && !overrides) {
        const DrawingSettings drawing{&m_tags,
                                      m_opaque ? SortingCriteria::CommonOpaque : SortingCriteria::CommonTransparent};
        DrawRenderers(context, renderingData, drawing, {m_range, m_layerMask, 0xffffffffu}, &m_stencil);
        return;
    }
    DrawVisible(context, renderingData, m_tags, m_range, m_layerMask, m_opaque, overrides ? &stateOverride : nullptr);
}

DepthOnlyPass::DepthOnlyPass(RenderPassEvent event, RenderQueueRange renderQueueRange, int layerMask)
    : m_range(renderQueueRange), m_layerMask(layerMask) {
    profilingName = "Depth Prepass";
    renderPassEvent = event;
    // The stored mask follows each new prepass until a setter has been used; from then on making a
    // pass leaves it alone.
    if (!Ext().set)
        Ext().layerMask = layerMask;
}

void DepthOnlyPass::AppendShaderTagExt(const std::string& extName) {
    const int id = Shader::PropertyToID(extName);
    // A tag is kept once, as a second entry would draw the same objects twice in each prepass.
    if (std::find(Ext().tags.begin(), Ext().tags.end(), id) == Ext().tags.end())
        Ext().tags.push_back(id);
}

void DepthOnlyPass::RemoveShaderTagExt(const std::string& extName) {
    std::erase(Ext().tags, Shader::PropertyToID(extName));
}

std::vector<std::string> DepthOnlyPass::shaderExtTags() {
    std::vector<std::string> names;
    for (const int id : Ext().tags)
        names.push_back(Shader::IDToName(id));
    return names;
}

RenderQueueRange DepthOnlyPass::shaderExtQueueRange() {
    return Ext().range;
}

void DepthOnlyPass::set_shaderExtQueueRange(RenderQueueRange value) {
    // Marks the shared filter as chosen, which puts the stored layer mask into use along with the
    // range.
    Ext().range = value;
    Ext().set = true;
}

int DepthOnlyPass::shaderExtLayerMask() {
    return Ext().layerMask;
}

void DepthOnlyPass::set_shaderExtLayerMask(int value) {
    Ext().layerMask = value;
    Ext().set = true;
}

void DepthOnlyPass::Setup(const RenderTextureDescriptor& baseDescriptor, const Ref<RenderTargetHandle>& source,
                          const Ref<RenderTargetHandle>& depthAttachmentHandle) {
    // Must be called again before each use, since FrameCleanup replaces the attachment. The base
    // descriptor gives the size, and the rest is forced to a depth texture of one sample, whatever
    // the camera's sample count.
    m_source = source;
    m_depthAttachment = depthAttachmentHandle;
    descriptor = baseDescriptor;
    descriptor.colorFormat = RenderTextureFormat::Depth;
    descriptor.depthBufferBits = kDepthBufferBits;
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
}

void DepthOnlyPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {
    static const int depthTexture = Shader::PropertyToID("_CameraDepthTexture");
    // There are two places to put the depth. An attachment with a name of its own gets a fresh
    // temporary; otherwise the depth goes straight into the resolve texture that the source handle
    // already holds, which is also published as the camera's depth texture.
    if (m_depthAttachment && m_depthAttachment->id != -1) {
        m_depthAttachment->GetTemporary(cmd, descriptor, FilterMode::Point);
        ConfigureTarget(m_depthAttachment->Identifier(), m_depthAttachment->Identifier());
    } else if (m_source && m_source->resolveHandle()) {
        cmd.SetGlobalTexture(depthTexture, RenderTargetId(*m_source->resolveHandle()));
        ConfigureTarget(RenderTargetId(*m_source->resolveHandle()), RenderTargetId(*m_source->resolveHandle()));
        // From here the source answers reads with the resolve texture, and ResolveAAPass leaves
        // the depth alone instead of resolving the samples over it.
        m_source->set_resolved(true);
    }
    ConfigureClear(true, true, Color::black);
}

void DepthOnlyPass::Execute(RenderContext& context, RenderingData& renderingData) {
    static const std::vector<int> depthOnly = {Shader::PropertyToID("DepthOnly")};
    DrawVisible(context, renderingData, depthOnly, m_range, m_layerMask, true);
    // The extra tags are drawn over the same target after the standard ones. Until a setter is
    // called they use this pass's own range and mask; setting either switches both, so setting
    // just the range also brings in the stored mask.
    if (!Ext().tags.empty())
        DrawVisible(context, renderingData, Ext().tags, Ext().set ? Ext().range : m_range,
                    Ext().set ? Ext().layerMask : m_layerMask, true);
}

void DepthOnlyPass::FrameCleanup(CommandBuffer& cmd) {
    if (m_depthAttachment && m_depthAttachment->id != -1) {
        m_depthAttachment->ReleaseTemporary(cmd);
        // The camera target's id is -1, so a second cleanup, or a Configure without a new Setup,
        // does not touch the released attachment.
        m_depthAttachment = RenderTargetHandle::CameraTarget();
    }
}

CopyDepthPass::CopyDepthPass(RenderPassEvent event, const Ref<Material>& copyDepthMaterial)
    : m_material(copyDepthMaterial) {
    profilingName = "Copy Depth";
    renderPassEvent = event;
}

void CopyDepthPass::Setup(const Ref<RenderTargetHandle>& source, const Ref<RenderTargetHandle>& destination) {
    m_source = source;
    m_destination = destination;
}

void CopyDepthPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    static const int depthTexture = Shader::PropertyToID("_CameraDepthTexture");
    // The same choice of target as in DepthOnlyPass: a named destination is allocated with one
    // sample, and without one the copy fills the source's own resolve texture and marks it as
    // resolved.
    if (m_destination && m_destination->id != -1) {
        RenderTextureDescriptor descriptor = cameraTextureDescriptor;
        descriptor.colorFormat = RenderTextureFormat::Depth;
        descriptor.depthBufferBits = 32;
        descriptor.msaaSamples = 1;
        descriptor.bindMS = false;
        m_destination->GetTemporary(cmd, descriptor, FilterMode::Point);
        ConfigureTarget(m_destination->Identifier(), m_destination->Identifier());
    } else if (m_source && m_source->resolveHandle()) {
        cmd.SetGlobalTexture(depthTexture, RenderTargetId(*m_source->resolveHandle()));
        ConfigureTarget(RenderTargetId(*m_source->resolveHandle()), RenderTargetId(*m_source->resolveHandle()));
        m_source->set_resolved(true);
    }
}

void CopyDepthPass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    if (!HasMaterial(m_material, "Copy Depth material", "Copy Depth"))
        return;
    static const int attachment = Shader::PropertyToID("_CameraDepthAttachment");
    static const int scaleBias = Shader::PropertyToID("_ScaleBiasRT");
    static const int msaa2 = Shader::PropertyToID("_DEPTH_MSAA_2");
    static const int msaa4 = Shader::PropertyToID("_DEPTH_MSAA_4");
    static const int msaa8 = Shader::PropertyToID("_DEPTH_MSAA_8");
    // Identifier and not GetShaderResource: Configure may already have marked the source as
    // resolved, and its resolve texture is then the target of this very copy. The multisampled
    // texture is the one to read.
    const Ref<Texture> source = context.Resolve(m_source->Identifier());
    if (!source)
        return;
    // The samples are read from the texture itself where it keeps them; otherwise its resolved copy is.
    const auto* textured = dynamic_cast<const RenderTexture*>(source.get());
    const int samples = textured && textured->descriptor().bindMS ? textured->storedSamples() : 1;
    // All three keywords are written each time because they stay on the material between cameras.
    // A source with 4 readable samples turns on _DEPTH_MSAA_4 and turns the others off; a source
    // with one sample turns off all three.
    m_material->SetKeyword(msaa2, samples == 2);
    m_material->SetKeyword(msaa4, samples == 4);
    m_material->SetKeyword(msaa8, samples == 8);
    // A projection flipped for drawing into a texture copies upside down; this device's never is.
    m_material->SetVector(scaleBias, Vector4(1.0f, 0.0f, 1.0f, 1.0f));
    Shader::SetGlobalTexture(attachment, source);
    MeshDraw draw;
    draw.mesh = Primitives::fullscreenMesh();
    draw.material = m_material;
    // Kept and put back after the draw, so that the passes that follow find the viewport they had.
    const Rect viewport = context.viewport;
    context.Draw(draw, 0);
    context.SetViewport(viewport);
}

void CopyDepthPass::FrameCleanup(CommandBuffer& cmd) {
    if (m_destination && m_destination->id != -1) {
        m_destination->ReleaseTemporary(cmd);
        m_destination = RenderTargetHandle::CameraTarget();
    }
}

CopyColorPass::CopyColorPass(RenderPassEvent event, const Ref<Material>& samplingMaterial)
    : m_material(samplingMaterial) {
    profilingName = "Copy Color";
    renderPassEvent = event;
}

void CopyColorPass::Setup(const Ref<RenderTargetHandle>& source, const Ref<RenderTargetHandle>& destination,
                          Downsampling downsampling) {
    m_source = source;
    m_destination = destination;
    m_downsampling = downsampling;
}

void CopyColorPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    // The copy holds colour alone, in one sample and without a depth buffer. No target is
    // configured here, as the blits in Execute name theirs.
    RenderTextureDescriptor descriptor = cameraTextureDescriptor;
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    descriptor.depthBufferBits = 0;
    // Both of the 4x choices divide by 4. A 1920 by 1080 image becomes 960 by 540 with Bilinear2x
    // and 480 by 270 with the 4x ones; the lower bound of 1 keeps an image under 4 pixels wide
    // from getting a width of 0.
    const int divisor = m_downsampling == Downsampling::Bilinear2x ? 2 : m_downsampling == Downsampling::None ? 1 : 4;
    descriptor.width = std::max(1, descriptor.width / divisor);
    descriptor.height = std::max(1, descriptor.height / divisor);
    m_destination->GetTemporary(cmd, descriptor,
                                m_downsampling == Downsampling::None ? FilterMode::Point : FilterMode::Bilinear);
}

void CopyColorPass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    // The check comes before the choice of method, so a missing material stops the plain copies
    // too, although only Box4x draws with it.
    if (!HasMaterial(m_material, "Sampling material", "Copy Color"))
        return;
    // The resolve has to be recorded before the copy. ResolveAA also switches what
    // GetShaderResource returns, so the blits below read the resolved image; for a source without
    // samples it returns false and they read the texture itself.
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Copy Color");
    // A device that resolves by itself fills the resolve texture with a plain copy.
    if (m_source->ResolveAA(*cmd) && RenderTargetHandle::supportsMultisampleAutoResolve())
        cmd->Blit(RenderTargetId(*m_source->colorHandle()), RenderTargetId(*m_source->resolveHandle()));
    static const int sampleOffset = Shader::PropertyToID("_SampleOffset");
    switch (m_downsampling) {
    case Downsampling::Box4x:
        m_material->SetFloat(sampleOffset, 2.0f);
        cmd->Blit(m_source->GetShaderResource(), m_destination->Identifier(), m_material, 0);
        break;
    case Downsampling::None:
    case Downsampling::Bilinear2x:
    case Downsampling::Bilinear4x:
    default:
        // The smaller target's bilinear read does the downsampling.
        cmd->Blit(m_source->GetShaderResource(), m_destination->Identifier());
        break;
    }
    context.ExecuteCommandBuffer(*cmd);
    // Given back only after its commands have been handed to the context.
    CommandBuffer::Release(*cmd);
}

void CopyColorPass::FrameCleanup(CommandBuffer& cmd) {
    if (m_destination && m_destination->id != -1) {
        m_destination->ReleaseTemporary(cmd);
        m_destination = RenderTargetHandle::CameraTarget();
    }
}

ResolveAAPass::ResolveAAPass(RenderPassEvent event) {
    profilingName = "Resolve MSAA";
    renderPassEvent = event;
}

void ResolveAAPass::Setup(const Ref<RenderTargetHandle>& sourceHandle, const Ref<RenderTargetHandle>& depthHandle) {
    m_source = sourceHandle;
    m_depth = depthHandle;
}

void ResolveAAPass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Resolve MSAA");
    // The resolved flag is the signal from DepthOnlyPass and CopyDepthPass that they have filled
    // the depth's resolve texture. Resolving again here would replace what they wrote.
    if (m_depth && m_depth->id != -1 && !m_depth->resolved()) {
        // Nothing filled the depth's resolve texture: resolve it here, so that later passes test against the
        // depth that was drawn.
        if (!m_depth->ResolveAA(*cmd))
            m_depth->set_resolved(true);
    } else if (m_depth && m_depth->id != -1) {
        m_depth->set_resolved(true);
    }
    if (m_source->ResolveAA(*cmd) && RenderTargetHandle::supportsMultisampleAutoResolve())
        cmd->Blit(RenderTargetId(*m_source->colorHandle()), RenderTargetId(*m_source->resolveHandle()));
    // Asked for after the resolves, because the answer depends on the flags they set. Before them
    // it would still name the multisampled depth.
    const RenderTargetId depth = m_depth ? m_depth->GetShaderResource() : RenderTargetId();
    // A static switch that ResolveTargetPass follows too: either the new target is set within the
    // command buffer, or it is declared as this pass's target. In both cases what follows draws
    // into the single-sample textures.
    if (setRenderTarget)
        cmd->SetRenderTarget(m_source->GetShaderResource(), depth);
    else
        ConfigureTarget(m_source->GetShaderResource(), depth);
    m_retargeted = setRenderTarget;
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

ResolveTargetPass::ResolveTargetPass(RenderPassEvent event) {
    profilingName = "Resolve Target";
    renderPassEvent = event;
}

void ResolveTargetPass::Setup(const Ref<RenderTargetHandle>& color, const Ref<RenderTargetHandle>& depth) {
    m_color = color;
    m_depth = depth;
}

void ResolveTargetPass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Resolve Target");
    // Resolves nothing itself; it only points drawing at whatever the handles now give for
    // reading. It must come after the pass that resolves them, or the handles still name their
    // multisampled textures.
    const RenderTargetId depth = m_depth ? m_depth->GetShaderResource() : RenderTargetId();
    if (ResolveAAPass::setRenderTarget)
        cmd->SetRenderTarget(m_color->GetShaderResource(), depth);
    else
        ConfigureTarget(m_color->GetShaderResource(), depth);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

DrawSkyboxPass::DrawSkyboxPass(RenderPassEvent event) {
    profilingName = "Draw Skybox";
    renderPassEvent = event;
}

void DrawSkyboxPass::Execute(RenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    // The camera's own sky goes before the scene's. With neither, or with a material that has no
    // pass 0 to draw, the background stays as it was.
    const Ref<Material> material = camera.skybox ? camera.skybox : RenderSettings::skybox;
    if (!material || material->passCount() == 0)
        return;
    MeshDraw draw;
    draw.mesh = Primitives::GetMesh(PrimitiveType::Sphere);
    draw.material = material;
    context.Draw(draw, 0);
}

TransparentSettingsPass::TransparentSettingsPass(RenderPassEvent event, bool shadowReceiveSupported)
    : m_shadowReceiveSupported(shadowReceiveSupported) {
    profilingName = "Transparent Settings Pass";
    renderPassEvent = event;
}

void TransparentSettingsPass::Execute(RenderContext& /*context*/, RenderingData& /*renderingData*/) {
    // When transparent objects may receive shadows, the keywords stay as the shadow passes left
    // them.
    if (m_shadowReceiveSupported)
        return;
    static const int mainShadows = Shader::PropertyToID("_MAIN_LIGHT_SHADOWS");
    static const int additionalShadows = Shader::PropertyToID("_ADDITIONAL_LIGHT_SHADOWS");
    // The keywords are global, so this has to run after the opaque objects and before the
    // transparent ones. They stay off until a shadow pass executes again and turns its own back
    // on.
    Shader::SetKeyword(mainShadows, false);
    Shader::SetKeyword(additionalShadows, false);
}

InvokeOnRenderObjectCallbackPass::InvokeOnRenderObjectCallbackPass(RenderPassEvent event) {
    profilingName = "Render Object Callbacks";
    renderPassEvent = event;
}

void InvokeOnRenderObjectCallbackPass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!RenderPipeline::renderObjects)
        return;
    GL::BeginCamera(context.view, context.projection);
    // An error in a handler is caught inside Guarded, so EndCamera still runs and closes what
    // BeginCamera opened.
    logging::Guarded([&] { RenderPipeline::renderObjects(renderingData.cameraData.camera); });
    GL::EndCamera();
}

namespace {

Ref<Material> MaterialOn(const Ref<Shader>& shader) {
    // A missing shader gives a null material rather than an error here. HasMaterial reports it
    // when the pass runs, except for the bokeh shader, whose absence just leaves depth of field
    // out.
    return shader ? New<Material>(*shader) : nullptr;
}

/// The depth of field of the global volume of most weight and priority that carries active settings for it.
const DepthOfField* VolumeDepthOfField() {
    static const Type type = TypeOf<DepthOfField>();
    const DepthOfField* chosen = nullptr;
    float priority = 0.0f;
    for (const Volume* volume : Volume::All()) {
        // The weight only decides whether a volume takes part at all; it neither ranks the volumes
        // nor fades the settings.
        if (!volume->isActiveAndEnabled() || !volume->isGlobal || volume->weight <= 0.0f || !volume->profile)
            continue;
        const Ref<VolumeComponent> found = volume->profile->Get(type);
        const auto* settings = found ? dynamic_cast<const DepthOfField*>(found.get()) : nullptr;
        // With equal priorities the later volume wins: of the priorities 1, 3 and 3 the last is
        // chosen. The first match is taken whatever its priority, so negative ones work too.
        if (settings && settings->active && (!chosen || volume->priority >= priority)) {
            chosen = settings;
            priority = volume->priority;
        }
    }
    // A borrowed pointer to settings that the volume's profile holds, meant for use within the
    // pass and not for keeping.
    return chosen;
}

} // namespace

ColorGradingLutPass::ColorGradingLutPass(RenderPassEvent event, const PostProcessData& data)
    : m_material(MaterialOn(data.lutBuilderPS)) {
    profilingName = "Color Grading LUT";
    renderPassEvent = event;
}

void ColorGradingLutPass::Setup(const Ref<RenderTargetHandle>& internalLut) {
    m_lut = internalLut;
}

void ColorGradingLutPass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    if (!HasMaterial(m_material, "LUT builder material", "Color Grading LUT"))
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Color Grading LUT");
    // Linear data in a float format, so that the lookup keeps what grading gives beyond 1.
    RenderTextureDescriptor descriptor(LutSize * LutSize, LutSize, RenderTextureFormat::ARGBHalf, 0);
    // Allocated in Execute, not in Configure, so a pass without its material takes no texture.
    // FrameCleanup gives it back.
    m_lut->GetTemporary(*cmd, descriptor, FilterMode::Bilinear);
    static const int params = Shader::PropertyToID("_Lut_Params");
    // The table is a strip of LutSize square slices side by side. If LutSize were 32, the strip
    // would be 1024 by 32 and the vector 32, 0.5/1024, 0.5/32 and 32/31: the size, half a texel
    // each way, and the factor that stretches texel centres over the full range from 0 to 1.
    m_material->SetVector(params, Vector4(static_cast<float>(LutSize), 0.5f / (LutSize * LutSize), 0.5f / LutSize,
                                          static_cast<float>(LutSize) / (LutSize - 1)));
    cmd->Blit({}, m_lut->Identifier(), m_material, 0);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void ColorGradingLutPass::FrameCleanup(CommandBuffer& cmd) {
    if (m_lut)
        m_lut->ReleaseTemporary(cmd);
}

PostProcessPass::PostProcessPass(RenderPassEvent event, const PostProcessData& data, const Ref<Material>& blitMaterial)
    : m_blit(blitMaterial), m_bokeh(MaterialOn(data.bokehDepthOfFieldPS)), m_uber(MaterialOn(data.uberPostPS)),
      m_final(MaterialOn(data.finalPostPassPS)) {
    profilingName = "Post Processing";
    renderPassEvent = event;
}

void PostProcessPass::Setup(const RenderTextureDescriptor& baseDescriptor, const Ref<RenderTargetHandle>& source,
                            const Ref<RenderTargetHandle>& destination, const Ref<RenderTargetHandle>& depth,
                            const Ref<RenderTargetHandle>& internalLut, bool inPlace) {
    // Whichever of Setup and SetupFinalPass ran last decides what Configure, Execute and
    // FrameCleanup do, as both write `m_isFinalPass`.
    m_descriptor = baseDescriptor;
    m_Source = source;
    m_Destination = destination;
    m_Depth = depth;
    m_InternalLut = internalLut;
    m_inPlace = inPlace;
    m_isFinalPass = false;
}

void PostProcessPass::SetupFinalPass(const RenderTextureDescriptor& baseDescriptor,
                                     const Ref<RenderTargetHandle>& source) {
    m_descriptor = baseDescriptor;
    m_Source = source;
    m_Destination = RenderTargetHandle::CameraTarget();
    m_isFinalPass = true;
}

void PostProcessPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {
    // The camera's own target exists already, so only a named destination needs a texture. It gets
    // one sample and no depth, since full-screen blits write nothing but colour.
    if (m_isFinalPass || !m_Destination || m_Destination->id == -1)
        return;
    RenderTextureDescriptor descriptor = m_descriptor;
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    descriptor.depthBufferBits = 0;
    m_Destination->GetTemporary(cmd, descriptor, FilterMode::Bilinear);
}

void PostProcessPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(m_isFinalPass ? "Final Post Processing" : "Post Processing");
    if (m_isFinalPass)
        RenderFinal(context, *cmd, renderingData);
    else
        RenderPost(context, *cmd, renderingData);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void PostProcessPass::RenderPost(RenderContext& context, CommandBuffer& cmd, const RenderingData& renderingData) {
    if (!HasMaterial(m_uber, "Uber post material", "Post Processing"))
        return;
    static const int lut = Shader::PropertyToID("_InternalLut");
    static const int lutParams = Shader::PropertyToID("_Lut_Params");
    static const int depthOfField = Shader::PropertyToID("_DepthOfFieldTexture");
    static const int bokehParams = Shader::PropertyToID("_BokehParams");
    static const int bokehShape = Shader::PropertyToID("_BokehShape");
    static const int nearFar = Shader::PropertyToID("_BokehNearFar");
    // The image after any resolve, so this pass must run after the one that resolves the source.
    // `graded` then follows the image from step to step: the source itself, or the blurred copy
    // when depth of field is on.
    const RenderTargetId source = m_Source->GetShaderResource();
    RenderTargetId graded = source;
    RenderTextureDescriptor temporary = m_descriptor;
    temporary.msaaSamples = 1;
    temporary.bindMS = false;
    temporary.depthBufferBits = 0;
    const DepthOfField* dof = VolumeDepthOfField();
    if (dof && m_bokeh) {
        // A thin lens: the circle of confusion on a 24 mm sensor, in pixels of the image's height.
        const float focal = dof->focalLength() / 1000.0f;
        const float aperture = focal / dof->aperture();
        const float height = static_cast<float>(m_descriptor.height);
        // A 50 mm lens at f/2 focused at 10 m has an opening of 0.025 m. For an image 1080 pixels
        // high this gives 0.025 * 0.05 / 9.95 / 0.024 * 1080, about 5.7 pixels. The floor of 1e-4
        // prevents a division by zero, or a negative scale, when the focus distance is no greater
        // than the focal length.
        const float scale = aperture * focal / std::max(dof->focusDistance() - focal, 1e-4f) / 0.024f * height;
        // The blur is limited to 2 percent of the image's height, 21.6 pixels at 1080, and the
        // limit never falls below one pixel.
        const float maxRadius = std::max(1.0f, height * 0.02f);
        const Camera& camera = *renderingData.cameraData.camera;
        m_bokeh->SetVector(bokehParams, Vector4(dof->focusDistance(), scale, maxRadius, 0));
        m_bokeh->SetVector(bokehShape, Vector4(static_cast<float>(dof->bladeCount()), dof->bladeCurvature(),
                                               dof->bladeRotation() * Mathf::Deg2Rad, 0));
        m_bokeh->SetVector(nearFar, Vector4(camera.nearClipPlane, camera.farClipPlane, 0, 0));
        // A temporary as large as the image, because the blur cannot write into the texture it
        // reads from. It is released at the end, under the same condition as here.
        cmd.GetTemporaryRT(depthOfField, temporary, FilterMode::Bilinear);
        cmd.Blit(source, depthOfField, m_bokeh, 0);
        graded = depthOfField;
    }
    // The same property name as in ColorGradingLutPass but another layout, set on another
    // material: the size of one texel across and down the strip, then the index of the last slice.
    // For a table of 32 that is 1/1024, 1/32 and 31.
    m_uber->SetVector(lutParams, Vector4(1.0f / (ColorGradingLutPass::LutSize * ColorGradingLutPass::LutSize),
                                         1.0f / ColorGradingLutPass::LutSize, ColorGradingLutPass::LutSize - 1.0f, 0));
    if (m_InternalLut)
        cmd.SetGlobalTexture(lut, m_InternalLut->Identifier());
    // The destination serves as scratch space here. The result goes there first and is then copied
    // back over the source, since one blit cannot read and write the same texture.
    if (m_inPlace) {
        cmd.Blit(graded, m_Destination->Identifier(), m_uber, 0);
        cmd.Blit(m_Destination->Identifier(), m_Source->GetShaderResource());
    } else if (m_Destination->id == -1) {
        // Into the camera's rectangle of its target.
        context.ExecuteCommandBuffer(cmd);
        // The commands so far have just been run, so that the blurred image exists before the
        // direct blit below reads it. Execute submits this same buffer again afterwards, and
        // without the clear the depth of field would be drawn twice.
        cmd.Clear();
        context.SetRenderTarget({}, {});
        context.SetViewport(renderingData.cameraData.pixelRect);
        context.Blit(graded, {}, m_uber.get(), m_uber->values(), 0, false);
    } else {
        cmd.Blit(graded, m_Destination->Identifier(), m_uber, 0);
    }
    // After the branch for the camera's target the buffer is empty again, so this release runs
    // once that blit is done. In the other branches it follows the recorded blits.
    if (dof && m_bokeh)
        cmd.ReleaseTemporaryRT(depthOfField);
}

void PostProcessPass::RenderFinal(RenderContext& context, CommandBuffer& cmd, const RenderingData& renderingData) {
    if (!HasMaterial(m_final, "Final post material", "Final Post Processing"))
        return;
    context.ExecuteCommandBuffer(cmd);
    cmd.Clear();
    context.SetRenderTarget({}, {});
    // Confines the result to the camera's part of the target, so that cameras sharing a screen do
    // not draw over one another.
    context.SetViewport(renderingData.cameraData.pixelRect);
    context.Blit(m_Source->GetShaderResource(), {}, m_final.get(), m_final->values(), 0, false);
}

void PostProcessPass::FrameCleanup(CommandBuffer& cmd) {
    // In place, the destination was scratch space that nobody needs after the copy back. Otherwise
    // it holds the graded image, and this pass leaves it allocated.
    if (!m_isFinalPass && m_Destination && m_Destination->id != -1 && m_inPlace)
        m_Destination->ReleaseTemporary(cmd);
}

FinalBlitPass::FinalBlitPass(RenderPassEvent event, const Ref<Material>& blitMaterial) : m_material(blitMaterial) {
    profilingName = "Final Blit Pass";
    renderPassEvent = event;
}

void FinalBlitPass::Setup(const RenderTextureDescriptor& /*baseDescriptor*/,
                          const Ref<RenderTargetHandle>& colorHandle) {
    m_source = colorHandle;
}

void FinalBlitPass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!HasMaterial(m_material, "Blit material", "Final Blit"))
        return;
    static const int blitTex = Shader::PropertyToID("_BlitTex");
    static const int toSrgb = Shader::PropertyToID("_LINEAR_TO_SRGB_CONVERSION");
    const Camera& camera = *renderingData.cameraData.camera;
    // The screen stores sRGB and converts by itself; a display that does not asks the blit to.
    m_material->SetKeyword(toSrgb, !camera.targetTexture && GraphicsDevice::requiresSrgbBlitToBackbuffer);
    const Ref<Texture> source = context.Resolve(m_source->GetShaderResource());
    Shader::SetGlobalTexture(blitTex, source);
    // The rectangle is in fractions of the target, so this is a camera that fills all of it. One
    // with a width of 0.5, for split screen, takes the path below and sets its own viewport.
    if (camera.rect == Rect(0, 0, 1, 1)) {
        // The whole target: what it held before is not loaded.
        context.SetRenderTarget({}, {});
        context.Blit(m_source->GetShaderResource(), {}, m_material.get(), m_material->values(), 0, false);
        return;
    }
    // The camera's rectangle only, over what the target holds, drawn with identity matrices.
    context.SetRenderTarget({}, {});
    context.SetViewport(renderingData.cameraData.pixelRect);
    context.view = Matrix4x4::identity;
    context.projection = Matrix4x4::identity;
    context.Blit(m_source->GetShaderResource(), {}, m_material.get(), m_material->values(), 0, false);
    // Whatever draws after this pass, such as handlers of the camera's closing event, expects the
    // camera's matrices and not the identity used for the blit.
    context.view = renderingData.cameraData.view;
    context.projection = renderingData.cameraData.projection;
}

CapturePass::CapturePass(RenderPassEvent event) {
    profilingName = "Capture Pass";
    renderPassEvent = event;
}

bool CapturePass::Setup(const RenderingData& renderingData, const Ref<RenderTargetHandle>& colorHandle) {
    // Emptied first, so that a false return leaves no actions behind from an earlier camera. False
    // means that the camera has no settings or no actions, and Execute counts on a true return.
    m_actions = {};
    m_source = colorHandle;
    const Ref<Camera>& camera = renderingData.cameraData.camera;
    const Ref<CameraPipelineData> settings = camera ? camera->gameObject().GetComponent<CameraPipelineData>() : nullptr;
    if (!settings || !settings->captureActions)
        return false;
    m_actions = settings->captureActions;
    return true;
}

void CapturePass::Execute(RenderContext& context, RenderingData& /*renderingData*/) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Capture");
    // The actions record into the buffer, which is run once they have all returned. They receive
    // the image as it is at this point, resolved if a resolve has happened.
    m_actions(m_source->GetShaderResource(), cmd);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
    // Dropped after use, so that the pass does not hold on to the handlers and what they refer to
    // until the next Setup.
    m_actions = {};
}

MainLightShadowCasterPass::MainLightShadowCasterPass(RenderPassEvent event) {
    profilingName = "Render Main Shadowmap";
    renderPassEvent = event;
}

bool MainLightShadowCasterPass::Setup(const RenderingData& renderingData) {
    static const int keyword = Shader::PropertyToID("_MAIN_LIGHT_SHADOWS");
    // Off until Execute has filled a map. Otherwise a camera that fails the checks below would be
    // drawn with the keyword, and so the map and matrix, of the camera before it.
    Shader::SetKeyword(keyword, false);
    const Light* light = renderingData.mainLight;
    if (!renderingData.renderShadows || !light || light->shadows == LightShadows::None ||
        renderingData.shadowCasters.empty() || renderingData.visible.empty())
        return false;
    // Fit the light's box around what the camera sees, and reach back to every caster.
    Bounds seen = *renderingData.visible.front().bounds;
    // Only objects that receive shadows widen the box, so the map's texels are not spent on ground
    // where no shadow would show.
    for (const MeshDraw& draw : renderingData.visible)
        if (draw.bounds && draw.receiveShadows)
            seen.Encapsulate(*draw.bounds);
    // Starts from the seen box and adds every caster, so that an object outside the camera's view
    // can still throw its shadow into it. This larger box affects only the depth range, not the
    // width of the map.
    Bounds all = seen;
    for (const MeshDraw& draw : renderingData.shadowCasters)
        if (draw.bounds)
            all.Encapsulate(*draw.bounds);
    // The radius of a sphere around the seen box, which stays the same however the light turns.
    // Half sizes of 3, 4 and 0 give 5, and the floor keeps a flat or tiny box from making an empty
    // projection.
    const float radius = std::max(seen.extents.magnitude(), 0.01f);
    // The farthest that a caster can lie from the centre of the seen box. If the larger box has a
    // half diagonal of 12 and its centre is 10 away, the reach is 22. The eye then stands 22 back
    // with its near plane at 0, and the far plane at 22 + 5 = 27 closes behind the seen sphere.
    const float reach = std::max(all.extents.magnitude() + (all.center - seen.center).magnitude(), radius);
    const Vector3 direction = light->transform().forward();
    // Looking nearly straight up or down, within about 8 degrees, the usual up vector is almost
    // parallel to the view and LookAt has no usable side axis, so the z axis takes its place.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 eye = seen.center - direction * reach;
    // The inverse of the light's placement takes the world into its space, where forward is +z.
    // The scale then mirrors z, as the view looks down -z.
    m_view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(eye, seen.center, up).inverse();
    m_projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, reach + radius);
    return true;
}

void MainLightShadowCasterPass::Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*descriptor*/) {
    // A new map is taken for each use, which pairs with the release in FrameCleanup.
    m_map = TemporaryShadowMap(Resolution);
    ConfigureTarget(RenderTargetId(*m_map), RenderTargetId(*m_map));
    ConfigureClear(true, false);
}

void MainLightShadowCasterPass::Execute(RenderContext& context, RenderingData& renderingData) {
    static const std::vector<int> caster = {Shader::PropertyToID("ShadowCaster")};
    static const int map = Shader::PropertyToID("_MainLightShadowmapTexture");
    static const int toShadow = Shader::PropertyToID("_MainLightWorldToShadow");
    static const int params = Shader::PropertyToID("_MainLightShadowParams");
    // Not checked for null: the pass may run only after Setup has returned true, which also fills
    // the view and the projection used here.
    const Light& light = *renderingData.mainLight;
    context.view = m_view;
    context.projection = m_projection;
    RenderStateOverride state;
    // Both sides of every surface are drawn into the map, so open or single-sided meshes cast a
    // shadow whichever way they face the light.
    state.cull = gpu::CullMode::Off;
    TaggedOptions options;
    options.state = &state;
    DrawTagged(context, renderingData.shadowCasters, renderingData.castersByTag, m_view, caster,
               {RenderQueueRange::opaque(), -1, 0xffffffffu}, options);
    // From clip space to the map's texture coordinates and depth.
    const Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    // The rightmost matrix applies first: world to the light's view, to clip space, then from
    // -1..1 to 0..1. A clip x of 0.5 lands at 0.75 of the map.
    Shader::SetGlobalMatrix(toShadow, bias * m_projection * m_view);
    Shader::SetGlobalTexture(map, m_map);
    // A texel's width in the world.
    const float texel = 2.0f / (m_projection.m00 * Resolution);
    // The light's biases are given in texels and turned into world units here. The projection's
    // m00 is 1 / radius, so a texel is 2 * radius / Resolution wide: with a radius of 5 and a map
    // of 1024, say, about 0.0098. Negative biases count as 0, and the last value is 1 for soft
    // shadows.
    Shader::SetGlobalVector(
        params, {std::clamp(light.shadowStrength, 0.0f, 1.0f), std::max(light.shadowBias, 0.0f) * texel,
                 std::max(light.shadowNormalBias, 0.0f) * texel, light.shadows == LightShadows::Soft ? 1.0f : 0.0f});
    static const int keyword = Shader::PropertyToID("_MAIN_LIGHT_SHADOWS");
    // Switched on last, once the map, the matrix and the parameters that go with it are in place.
    Shader::SetKeyword(keyword, true);
    // The light's matrices were only for the map; the passes that follow draw from the camera.
    context.view = renderingData.cameraData.view;
    context.projection = renderingData.cameraData.projection;
}

void MainLightShadowCasterPass::FrameCleanup(CommandBuffer& /*cmd*/) {
    // There is no map if Configure did not run, and clearing the pointer keeps a second cleanup
    // from releasing the same map twice.
    if (m_map)
        RenderTexture::ReleaseTemporary(m_map);
    m_map = nullptr;
}

namespace {

/// The six sides of a point light's cube, in the order of their tiles: where each looks, and its up.
constexpr std::array<std::pair<Vector3, Vector3>, 6> kCubeSides = {{
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}},
    {{0, 0, 1}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}},
}};

/// The view from `position` along `forward`, as cameras have it.
Matrix4x4 ViewAlong(Vector3 position, Vector3 forward, Vector3 up) {
    // Uses the same mirrored z as the main light's view, so both kinds of shadow share one
    // projection convention. The up vector must not be parallel to the forward one, which the
    // table of sides and the choice made for spot lights ensure.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(position, position + forward, up).inverse();
}

} // namespace

AdditionalLightsShadowCasterPass::AdditionalLightsShadowCasterPass(RenderPassEvent event) {
    profilingName = "Render Additional Shadows";
    renderPassEvent = event;
    // Room for the largest case is taken once, so that refilling the lists for each camera does
    // not allocate.
    m_candidates.reserve(MaxAdditionalLights);
    m_slices.reserve(MaxTiles);
    m_worldToShadow.reserve(MaxTiles);
    m_params.reserve(MaxAdditionalLights);
    m_kinds.reserve(MaxAdditionalLights);
}

bool AdditionalLightsShadowCasterPass::Setup(const RenderingData& renderingData) {
    static const int keyword = Shader::PropertyToID("_ADDITIONAL_LIGHT_SHADOWS");
    Shader::SetKeyword(keyword, false);
    m_candidates.clear();
    m_slices.clear();
    // The fourth value is the light's first slice, and -1 marks a light without one. Lights that
    // are skipped, out of view or beyond the limit keep it.
    m_params.assign(MaxAdditionalLights, Vector4(0, 0, 0, -1));
    m_kinds.assign(MaxAdditionalLights, Vector4(0, 0, 0, 0));
    if (!renderingData.renderShadows || renderingData.shadowCasters.empty() || renderingData.visible.empty())
        return false;
    const CameraRenderData& camera = renderingData.cameraData;
    const Frustum seen(camera.projection * camera.view);
    const Vector3 eye = camera.view.inverse().GetPosition();
    // The additional lights in the order in which the lighting hands them to the shaders.
    int index = 0;
    for (Light* light : Light::All()) {
        if (light == renderingData.mainLight || !light->IsAlive() || index >= MaxAdditionalLights)
            continue;
        // The number is taken before the checks below, so a light without shadows still uses one
        // up. If the first light casts none and the second does, the second writes its values at
        // index 1, where the shaders look for it.
        const int at = index++;
        if (light->type == LightType::Directional || light->shadows == LightShadows::None)
            continue;
        const Vector3 position = light->transform().position();
        const float range = std::max(light->range, 0.1f);
        // The cube around the light reaches its full range to every side. If the camera sees none
        // of it, the light brightens nothing in view and needs no tiles.
        if (!seen.Intersects(Bounds(position, Vector3::one * (2.0f * range))))
            continue;
        m_candidates.push_back({light, at, (position - eye).sqrMagnitude()});
    }
    if (m_candidates.empty())
        return false;
    // The nearest win; the order of the lights breaks ties, so the sort is stable without a stable sort's buffer.
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    // Only the nearest lights get tiles. Those cut off here still light the scene, without
    // shadows.
    if (m_candidates.size() > static_cast<size_t>(MaxShadowedLights))
        m_candidates.resize(MaxShadowedLights);
    int tiles = 0;
    for (const Candidate& candidate : m_candidates)
        tiles += candidate.light->type == LightType::Point ? 6 : 1;
    m_tilesPerRow = 1;
    // Finds the smallest square grid that holds all tiles. Two point lights and a spot light need
    // 6 + 6 + 1 = 13; a grid of 3 by 3 holds 9, so it becomes 4 by 4 and each tile is a quarter of
    // the map wide. Fewer shadowed lights thus get sharper shadows.
    while (m_tilesPerRow * m_tilesPerRow < tiles)
        ++m_tilesPerRow;
    m_tileSize = Resolution / m_tilesPerRow;

    for (const Candidate& candidate : m_candidates) {
        const Light& light = *candidate.light;
        const Vector3 position = light.transform().position();
        const float range = std::max(light.range, 0.1f);
        const bool point = light.type == LightType::Point;
        // Six views of 90 degrees meet exactly at the edges of the cube. A spot light's angle is
        // held under 180, where the tangent used for the projection and the texel would have no
        // finite value.
        const float angle = point ? 90.0f : std::clamp(light.spotAngle, 1.0f, 179.0f);
        // The near plane lies at one percent of the range: a light that reaches 10 units covers
        // depths from 0.1 to 10. The lower limit on the range keeps the near plane above 0.
        const Matrix4x4 projection = Matrix4x4::Perspective(angle, 1.0f, range * 0.01f, range);
        // One texel's width at unit distance from the light.
        const float texel = 2.0f * Mathf::Tan(angle * 0.5f * Mathf::Deg2Rad) / static_cast<float>(m_tileSize);
        // Has to be written before the slices below are added, as their current count is this
        // light's first slice. A point light at the front gets 0 and fills six slices, so the
        // light after it gets 6. For a point light with tiles of 512, a texel at unit distance is
        // 2/512 wide.
        m_params[candidate.index] = {
            std::clamp(light.shadowStrength, 0.0f, 1.0f), std::max(light.shadowBias, 0.0f) * texel,
            std::max(light.shadowNormalBias, 0.0f) * texel, static_cast<float>(m_slices.size())};
        // The first value tells a point light, with six slices to choose from, from a spot light
        // with one; the second asks for soft shadows.
        m_kinds[candidate.index] = {point ? 1.0f : 0.0f, light.shadows == LightShadows::Soft ? 1.0f : 0.0f, 0, 0};
        if (point) {
            for (const auto& [forward, up] : kCubeSides)
                m_slices.push_back({ViewAlong(position, forward, up), projection});
        } else {
            const Vector3 forward = light.transform().forward();
            const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
            m_slices.push_back({ViewAlong(position, forward, up), projection});
        }
    }
    return true;
}

void AdditionalLightsShadowCasterPass::Configure(CommandBuffer& /*cmd*/,
                                                 const RenderTextureDescriptor& /*descriptor*/) {
    // One texture holds the tiles of all the lights, so it is cleared once before the first tile
    // and not between tiles.
    m_map = TemporaryShadowMap(Resolution);
    ConfigureTarget(RenderTargetId(*m_map), RenderTargetId(*m_map));
    ConfigureClear(true, false);
}

void AdditionalLightsShadowCasterPass::Execute(RenderContext& context, RenderingData& renderingData) {
    static const std::vector<int> caster = {Shader::PropertyToID("ShadowCaster")};
    static const int map = Shader::PropertyToID("_AdditionalLightsShadowmapTexture");
    static const int toShadow = Shader::PropertyToID("morvane_AdditionalLightsWorldToShadow");
    static const int params = Shader::PropertyToID("morvane_AdditionalLightsShadowParams");
    static const int kinds = Shader::PropertyToID("morvane_AdditionalLightsShadowKind");
    static const int atlas = Shader::PropertyToID("morvane_AdditionalLightsShadowAtlas");
    static const int keyword = Shader::PropertyToID("_ADDITIONAL_LIGHT_SHADOWS");
    const float tile = static_cast<float>(m_tileSize);
    RenderStateOverride state;
    state.cull = gpu::CullMode::Off;
    // From clip space to a tile's own texture coordinates and depth; the shader moves them into the tile.
    const Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    // Always the full length, with the identity in places that no slice uses, so no matrix from an
    // earlier camera is left in the array.
    m_worldToShadow.assign(MaxTiles, Matrix4x4::identity);
    for (size_t i = 0; i < m_slices.size(); ++i) {
        const Slice& slice = m_slices[i];
        // Tiles run along a row first. With 4 tiles in a row, slice 6 is in column 2 of row 1, and
        // with tiles of 512 its viewport starts at (1024, 512).
        const int column = static_cast<int>(i) % m_tilesPerRow;
        const int row = static_cast<int>(i) / m_tilesPerRow;
        context.SetViewport(Rect(static_cast<float>(column) * tile, static_cast<float>(row) * tile, tile, tile));
        // The context needs the slice's own matrices while its casters are drawn; they are put
        // back to the camera's after the last tile.
        context.view = slice.view;
        context.projection = slice.projection;
        // Only the casters that the tile can see.
        const Frustum frustum(slice.projection * slice.view);
        TaggedOptions options;
        options.state = &state;
        // Each tile looks through its own frustum, so a caster on one side of a point light is not
        // submitted for the sides that cannot see it.
        options.cull = &frustum;
        DrawTagged(context, renderingData.shadowCasters, renderingData.castersByTag, slice.view, caster,
                   {RenderQueueRange::opaque(), -1, 0xffffffffu}, options);
        // Stored under the slice's number, which is what the fourth parameter of a light counts
        // from.
        m_worldToShadow[i] = bias * slice.projection * slice.view;
    }
    Shader::SetGlobalMatrixArray(toShadow, m_worldToShadow);
    Shader::SetGlobalVectorArray(params, m_params);
    Shader::SetGlobalVectorArray(kinds, m_kinds);
    // The number of tiles in a row and the width of one in texels, from which a slice's place in
    // the map follows.
    Shader::SetGlobalVector(atlas, {static_cast<float>(m_tilesPerRow), tile, 0, 0});
    Shader::SetGlobalTexture(map, m_map);
    Shader::SetKeyword(keyword, true);
    context.view = renderingData.cameraData.view;
    context.projection = renderingData.cameraData.projection;
}

void AdditionalLightsShadowCasterPass::FrameCleanup(CommandBuffer& /*cmd*/) {
    // The map goes back to the pool when the camera is finished, as the passes between Execute and
    // here may read it through the global texture.
    if (m_map)
        RenderTexture::ReleaseTemporary(m_map);
    m_map = nullptr;
}
