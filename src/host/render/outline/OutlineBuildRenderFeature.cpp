/*
 * Builds an outline in three draws: the tagged objects into a mask, the mask through the first
 * shader pass into a second texture, and that texture together with the mask through the second
 * shader pass onto the camera colour. The feature makes the pass in Create and copies its settings
 * into it, then for each allowed camera hands over the renderer and queues the pass. Materials,
 * the triangle and the weights are made on first use and kept by the pass.
 */
#include "host/render/outline/OutlineBuildRenderFeature.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "host/render/features/RenderFeatureSetting.h"
#include "host/resources/assets/AssetsLoader.h"

namespace {

/// The shader of a material: the one given, or the one loaded from the bundle path, kept when it is a shader.
Ref<Shader> ShaderOf(Ref<Shader>& given, const std::string& path) {
    // `given` is the caller's own member, so a loaded shader stays there and is not loaded again.
    // A failed load leaves it empty, and the next call tries once more.
    if (!given)
        if (const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(path, TypeOf<Shader>(), false))
            given = Cast<Shader>(handle->asset);
    return given;
}

int Shifted(int size, int shift) {
    // A size of 1920 shifted by 1 gives 960. The clamp keeps the shift defined for negative or
    // huge settings, and the lower limit of 1 keeps a small camera from getting a texture of size
    // 0.
    return std::max(1, size >> std::clamp(shift, 0, 30));
}

} // namespace

int OutlineBuildPass::TmpScreenTextureID() {
    static const int id = Shader::PropertyToID("_TmpScreenTexture");
    return id;
}

OutlineBuildPass::OutlineBuildPass(RenderPassEvent event, int layerMask) {
    renderPassEvent = event;
    profilingName = "OutlineBuildPass";
    transparentFilterSettings = {RenderQueueRange::all(), layerMask, 0xffffffffu};
    outlineShaderTagId = {Shader::PropertyToID("OutlineBuildPass")};
    outlineBuildTextureId = Shader::PropertyToID("_OutlineBuildTexture");
    depthRenderTargetIdentifier = Shader::PropertyToID("_CameraDepthTexture");
    GaussSamplesId = Shader::PropertyToID("_GaussSamples");
    WidthId = Shader::PropertyToID("_Width");
    MainTexId = Shader::PropertyToID("_MainTex");
    MaskTexId = Shader::PropertyToID("_MaskTex");
}

void OutlineBuildPass::Setup(CameraRenderer& renderer) {
    // Held weakly, so Execute has to lock it and does nothing once the renderer is gone.
    _renderer = &renderer;
}

void OutlineBuildPass::SetStencilState(const StencilStateData& state) {
    StencilState stencil;
    stencil.enabled = state.overrideStencilState;
    if (stencil.enabled) {
        stencil.compareFunction = state.stencilCompareFunction;
        stencil.passOperation = state.passOperation;
        stencil.failOperation = state.failOperation;
        stencil.zFailOperation = state.zFailOperation;
        // Only the stencil bit is touched, here and in the other branch, so other overrides in the
        // block survive. Calling this again without the override switches the stencil off.
        renderStateBlock.mask |= static_cast<int>(RenderStateMask::Stencil);
        renderStateBlock.stencilReference = state.stencilReference;
    } else {
        renderStateBlock.mask &= ~static_cast<int>(RenderStateMask::Stencil);
        renderStateBlock.stencilReference = 0;
    }
    renderStateBlock.stencilState = stencil;
}

Array<float> OutlineBuildPass::GetGaussSamples(int width) {
    // Widths of 0 and 40 are taken as 1 and 32, which keeps the slot index from 0 to 31.
    const int w = std::clamp(width, 1, kMaxWidth);
    Array<float>& cached = _gaussSamples[static_cast<size_t>(w - 1)];
    if (!cached || cached.Count() == 0)
        cached = GetGaussSamples(w, nullptr);
    return cached;
}

Array<float> OutlineBuildPass::GetGaussSamples(int width, const Array<float>& samples) {
    const Array<float> weights = samples ? samples : Array<float>::OfLength(kMaxWidth);
    // The cached overload cannot get here, as its width is clamped to the default length. A direct
    // call can, with a short array of its own or a width above 32.
    if (width > weights.Count())
        throw RangeError("the width " + std::to_string(width) + " is more than the " + std::to_string(weights.Count()) +
                         " samples");
    // The entries hold one side of the curve, starting at its centre. A width of 4 has a deviation
    // of 2 and gives about 0.199, 0.176, 0.121 and 0.065.
    for (int i = 0; i < width; ++i)
        weights.items()[static_cast<size_t>(i)] = Gauss(static_cast<float>(i), static_cast<float>(width) / 2.0f);
    return weights;
}

float OutlineBuildPass::Gauss(float x, float sigma) {
    // The normal density.
    constexpr float pi = 3.1415927f;
    constexpr float e = 2.7182817f;
    // The deviation is a divisor and must not be 0; widths from 1 up give at least 0.5.
    return 1.0f / std::sqrt(2.0f * pi * sigma * sigma) * std::pow(e, -(x * x) / (2.0f * sigma * sigma));
}

Ref<MaterialPropertyBlock> OutlineBuildPass::GetProperties() {
    if (!_props)
        _props = New<MaterialPropertyBlock>();
    // The weights have 32 entries: a wider line would read past them, and none draws nothing.
    _props->SetFloat(WidthId, static_cast<float>(std::clamp(lineWidth, 1, kMaxWidth)));
    return _props;
}

Ref<Material> OutlineBuildPass::BuildOutline() {
    // Without a shader the result stays empty, and Execute then draws nothing.
    if (!_BuildOutline)
        if (const Ref<Shader> shader =
                ShaderOf(BuildOutlineShader, "Assets/NetRes/Shaders/ImageEffects/BuildOutline.shader")) {
            _BuildOutline = New<Material>(*shader);
            _BuildOutline->set_name("BuildOutline");
        }
    return _BuildOutline;
}

Ref<Material> OutlineBuildPass::OutlineCombine() {
    if (!_OutlineCombine)
        if (const Ref<Shader> shader =
                ShaderOf(OutlineCombineShader, "Assets/NetRes/Shaders/ImageEffects/OutlineCombine.shader")) {
            _OutlineCombine = New<Material>(*shader);
            _OutlineCombine->set_name("OutlineCombine");
        }
    return _OutlineCombine;
}

Ref<Mesh> OutlineBuildPass::FullscreenTriangleMesh() {
    if (!_fullscreenTriangleMesh) {
        _fullscreenTriangleMesh = New<Mesh>();
        _fullscreenTriangleMesh->set_name("Outline - FullscreenTriangle");
        // One triangle covers the whole square from -1 to 1: its long edge, x + y = 2, just
        // touches the corner (1, 1).
        _fullscreenTriangleMesh->set_vertices({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}});
        _fullscreenTriangleMesh->set_triangles({0, 1, 2});
    }
    return _fullscreenTriangleMesh;
}

void OutlineBuildPass::set_FullscreenTriangleMesh(const Ref<Mesh>& value) {
    // Setting none makes the next read build the default triangle again.
    _fullscreenTriangleMesh = value;
}

void OutlineBuildPass::Execute(RenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    const Ref<CameraRenderer> renderer = _renderer.Lock();
    if (!renderer || !RenderFeatureSetting::GetOutlineBuildEnabled(camera))
        return;
    // Everything that can be missing is checked before a command buffer or texture is taken, so
    // the early return has nothing to release.
    const Ref<Material> material = BuildOutline();
    const Ref<Mesh> triangle = FullscreenTriangleMesh();
    if (!material || !triangle)
        return;
    const int tmp = TmpScreenTextureID();
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(profilingName);
    RenderTextureDescriptor descriptor = renderingData.cameraData.cameraTargetDescriptor;
    descriptor.colorFormat = renderTextureFormat;
    if (static_cast<int>(descriptor.dimension) <= 0)
        descriptor.dimension = TextureDimension::Tex2D;
    // The mask carries its own depth buffer, for when no camera depth is bound with it.
    descriptor.depthBufferBits = 32;
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    RenderTextureDescriptor shifted = descriptor;
    shifted.width = Shifted(descriptor.width, imageQuality);
    shifted.height = Shifted(descriptor.height, imageQuality);
    // Left unset, this reads as the camera target, which below means that no usable camera depth
    // was found.
    RenderTargetId depth;
    if (depthTesting) {
        // The mask keeps the full camera size here, because it is bound together with the camera
        // depth and the two must match; only the second texture is reduced. A global depth texture
        // of another size is passed over for the same reason.
        cmd->GetTemporaryRT(outlineBuildTextureId, descriptor, FilterMode::Bilinear);
        cmd->GetTemporaryRT(tmp, shifted, FilterMode::Bilinear);
        // The camera depth is tested and kept: later passes still read it.
        if (const Ref<RenderTexture> own = context.GetTemporary(depthRenderTargetIdentifier))
            depth = RenderTargetId(*own);
        else if (const Ref<RenderTexture> global =
                     Cast<RenderTexture>(Shader::GetGlobalTexture(depthRenderTargetIdentifier));
                 global && global->width() == descriptor.width && global->height() == descriptor.height)
            depth = RenderTargetId(*global);
    } else {
        cmd->GetTemporaryRT(outlineBuildTextureId, shifted, FilterMode::Bilinear);
        cmd->GetTemporaryRT(tmp, shifted, FilterMode::Bilinear);
    }
    cmd->SetRenderTarget(outlineBuildTextureId, depth.isCameraTarget() ? RenderTargetId(outlineBuildTextureId) : depth);
    // Depth is cleared only when it is the mask's own; clearing the camera's would wipe what later
    // passes read.
    cmd->ClearRenderTarget(!depthTesting || depth.isCameraTarget(), true, Color::clear);
    // The target must be bound and cleared before DrawRenderers draws through the context.
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();

    DrawingSettings drawing;
    drawing.tags = &outlineShaderTagId;
    drawing.sorting = SortingCriteria::CommonOpaque;
    DrawRenderers(context, renderingData, drawing, transparentFilterSettings, &renderStateBlock);

    const Array<float> weights = GetGaussSamples(lineWidth);
    _uploaded.assign(weights.items().begin(), weights.items().end());
    // This takes effect at once and not through the buffer, so it has to come before the buffer is
    // submitted at the end.
    Shader::SetGlobalFloatArray(GaussSamplesId, _uploaded);
    const Ref<MaterialPropertyBlock> properties = GetProperties();
    cmd->SetRenderTarget(tmp);
    cmd->SetGlobalTexture(MainTexId, outlineBuildTextureId);
    // The last two numbers are the submesh and the shader pass: pass 0 reads the mask and writes
    // the second texture.
    cmd->DrawMesh(*triangle, Matrix4x4::identity, *material, 0, 0, properties);
    cmd->SetGlobalTexture(MainTexId, tmp);
    // Pass 1 needs the untouched mask beside the filtered result, so the mask is released only
    // after this draw.
    cmd->SetGlobalTexture(MaskTexId, outlineBuildTextureId);
    cmd->SetRenderTarget(renderer->cameraColorTarget(), renderer->cameraDepthTarget());
    cmd->DrawMesh(*triangle, Matrix4x4::identity, *material, 0, 1, properties);
    cmd->ReleaseTemporaryRT(tmp);
    cmd->ReleaseTemporaryRT(outlineBuildTextureId);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

Ref<OutlineBuildPass> OutlineBuildRenderFeature::pass() const {
    return m_pass;
}

void OutlineBuildRenderFeature::Create() {
    // The settings are copied, so a later change to the feature's fields reaches the pass only
    // through another Create.
    m_pass = New<OutlineBuildPass>(Event, LayerMask);
    m_pass->OutlineCombineShader = outlineCombineShader;
    m_pass->BuildOutlineShader = buildOutlineShader;
    m_pass->lineWidth = lineWidth;
    m_pass->imageQuality = imageQuality;
    m_pass->depthTesting = depthTesting;
    m_pass->SetStencilState(stencilStateData);
}

void OutlineBuildRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    if (!m_pass || !RenderFeatureSetting::GetOutlineBuildEnabled(*renderingData.cameraData.camera))
        return;
    // The pass must know its renderer before it executes, so this is renewed each time it is
    // queued.
    m_pass->Setup(renderer);
    renderer.EnqueuePass(*m_pass);
}
