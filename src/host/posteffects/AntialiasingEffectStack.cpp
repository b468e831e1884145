/*
 * Runs the antialiasing chosen by an AntialiasingData record as blits on a command buffer, and the
 * camera jitter that the temporal modes need. PreRender comes first in a frame: with
 * taaFeedbackMode it stores a jittered projection per camera and enqueues TAACameraSettingPass to
 * apply it, otherwise it jitters the camera's own projection. Render then draws with the mode's
 * material, or blends with one of two history textures that swap roles at each temporal draw. It
 * returns the target that holds the result, which for temporal modes is normally a history texture
 * and not the destination. Dispose gives back the shaders, materials and textures.
 */
#include "host/posteffects/AntialiasingEffectStack.h"

#include <algorithm>

#include "engine/graphics/RenderContext.h"
#include "engine/math/Mathf.h"

namespace {

const int DlaaTmpTexture = Shader::PropertyToID("_DlaaTmpTexture");
const int EdgeThresholdMin = Shader::PropertyToID("_EdgeThresholdMin");
const int EdgeThreshold = Shader::PropertyToID("_EdgeThreshold");
const int EdgeSharpness = Shader::PropertyToID("_EdgeSharpness");
const int OffsetScale = Shader::PropertyToID("_OffsetScale");
const int BlurRadius = Shader::PropertyToID("_BlurRadius");
const int Blend = Shader::PropertyToID("_Blend");
const int TAAPreTex = Shader::PropertyToID("_TAAPreTex");
const int TAAParams = Shader::PropertyToID("_TAA_Params");
const int TAAPretexture = Shader::PropertyToID("_TAA_Pretexture");
const int PrevViewProj = Shader::PropertyToID("_PrevViewProjM_TAA");
const int InverseView = Shader::PropertyToID("_I_V_Current_jittered");
const int InverseProjection = Shader::PropertyToID("_I_P_Current_jittered");
const int HighTAA = Shader::PropertyToID("_HIGH_TAA");
const int MiddleTAA = Shader::PropertyToID("_MIDDLE_TAA");
const int LowTAA = Shader::PropertyToID("_LOW_TAA");

// A material already held is kept. Without a shader the result stays null, which later makes
// Render fall back to a plain copy.
Ref<Material> MaterialOn(const Ref<Shader>& shader, const Ref<Material>& held) {
    return held || !shader ? held : New<Material>(*shader);
}

// A script may set a range whose minimum lies above its maximum; this clamp takes such a range.
float Clamped(const ClampedFloat& value) {
    return Mathf::Clamp(value.value, value.min, value.max);
}

/// The jitter point `index` of the list that the constructor makes, which a patch may skip.
Vector2 HaltonPoint(const std::vector<Vector2>& points, int index) {
    // The list starts with the sequence's element 1, so entry 0 and the fallback for index 0 both
    // ask for element 1.
    if (index >= 0 && static_cast<size_t>(index) < points.size())
        return points[static_cast<size_t>(index)];
    return Vector2(HaltonSeq::Get(index + 1, 2), HaltonSeq::Get(index + 1, 3));
}

// A patch may skip making the two history textures; then the frame is passed through.
bool HistoryReady(const std::vector<Ref<RenderTexture>>& history) {
    return history.size() == 2 && history[0] && history[1];
}

} // namespace

int AntialiasingData::userSetting() {
    return _userSetting;
}

// Turns the one number into the two values that realEnable and realMode read. For example, 7
// enables TAA, while -1 disables and leaves _userMode at defaultSetting, by default FXAA3Console.
// A number that AAMode does not name is not rejected; it finds no material in CurrentAAMaterial
// and so ends in a plain copy.
void AntialiasingData::set_userSetting(int value) {
    // An unchanged setting leaves _userMode alone, so a later change of defaultSetting does not
    // show until the setting itself changes.
    if (value == _userSetting)
        return;
    _userSetting = value;
    _userEnable = value != -1;
    _userMode = static_cast<AAMode>(_userEnable ? _userSetting : defaultSetting);
}

// A Custom record ignores the user's switch but still needs its own enable. PreRender and Render
// go by realMode and do not check this value.
bool AntialiasingData::realEnable() const {
    return enable && (configType == ConfigType::Custom || _userEnable);
}

AAMode AntialiasingData::realMode() const {
    return configType == ConfigType::Custom ? mode : _userMode;
}

// The stack holds the pass by Ref and the pass points back with a plain pointer, which avoids a
// reference cycle. The stack must therefore outlive every use of the pass.
TAACameraSettingPass::TAACameraSettingPass(AntialiasingEffectStack& stack, RenderPassEvent passEvent) : _stack(&stack) {
    m_ProfilingSampler = New<ProfilingSampler>(m_ProfilerTag);
    profilingName = m_ProfilerTag;
    renderPassEvent = passEvent;
}

// Sets the camera's view together with the projOverride that UpdateTAAData2 computed for it in the
// same frame.
void TAACameraSettingPass::Execute(RenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(m_ProfilerTag);
    {
        const ProfilingScope scope(*cmd, m_ProfilingSampler.get());
        context.ExecuteCommandBuffer(*cmd);
        // What was just executed must not run again when the same buffer is executed below.
        cmd->Clear();
        const Ref<TAAData> taa = _stack->GetTAAData(camera);
        cmd->SetViewProjectionMatrices(camera.worldToCameraMatrix(), taa->projOverride);
    }
    // Stands after the inner block, so that the profiling scope has ended before the buffer is
    // sent for the last time.
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
    // The passes after this one draw with the jittered projection too.
    renderingData.cameraData.projection = context.projection;
}

AntialiasingEffectStack::AntialiasingEffectStack(const Ref<AntialiasingData>& record) {
    // The sequence starts at 1 because element 0 is zero in every base. UpdateTAAData counts
    // through these nine points.
    for (int i = 1; i <= 9; ++i)
        HaltonSequence9.emplace_back(HaltonSeq::Get(i, 2), HaltonSeq::Get(i, 3));
    TAACameraSettingEvent = RenderPassEvent::BeforeRenderingOpaques;
    profilingSampler = New<ProfilingSampler>("AntialiasingEffectStack");
    data = record;
    // Takes the event by value, so TAACameraSettingEvent has to be set before this line.
    taaCameraSettingPass = New<TAACameraSettingPass>(*this, TAACameraSettingEvent);
    ssaaShader = Utils::EnsureCameraEffectsShader(ssaaShader, "SSAA");
    ssaa = MaterialOn(ssaaShader, ssaa);
    dlaaShader = Utils::EnsureCameraEffectsShader(dlaaShader, "DLAA");
    dlaa = MaterialOn(dlaaShader, dlaa);
    nfaaShader = Utils::EnsureCameraEffectsShader(nfaaShader, "NFAA");
    nfaa = MaterialOn(nfaaShader, nfaa);
    shaderFXAAPreset2 = Utils::EnsureCameraEffectsShader(shaderFXAAPreset2, "FXAAPreset2");
    materialFXAAPreset2 = MaterialOn(shaderFXAAPreset2, materialFXAAPreset2);
    shaderFXAAPreset3 = Utils::EnsureCameraEffectsShader(shaderFXAAPreset3, "FXAAPreset3");
    materialFXAAPreset3 = MaterialOn(shaderFXAAPreset3, materialFXAAPreset3);
    shaderFXAAII = Utils::EnsureCameraEffectsShader(shaderFXAAII, "FXAA2");
    materialFXAAII = MaterialOn(shaderFXAAII, materialFXAAII);
    shaderFXAAIII = Utils::EnsureCameraEffectsShader(shaderFXAAIII, "FXAA3Console");
    materialFXAAIII = MaterialOn(shaderFXAAIII, materialFXAAIII);
    // The two temporal variants use different shaders. The choice is made once here, and the name
    // is kept because Dispose must unload under the name used for loading.
    m_taaShaderName = AntialiasingData::taaFeedbackMode ? "TAA" : "TAAShader";
    taaShader = Utils::EnsureCameraEffectsShader(taaShader, m_taaShaderName);
    materialTaa = MaterialOn(taaShader, materialTaa);
}

// Swapping the reference is enough: the settings are read from data on every call and nothing
// derived from them is kept. A null record is accepted and makes Render copy only.
void AntialiasingEffectStack::ReFillData(const Ref<AntialiasingData>& newData) {
    if (newData.get() != data.get())
        data = newData;
}

// Returns the camera's entry and makes one with identity matrices when there is none yet. Cameras
// are held weakly, so an entry does not keep its camera alive; entries whose camera is gone are
// removed first. The returned Ref stays valid when the list grows later.
Ref<TAAData> AntialiasingEffectStack::GetTAAData(Camera& camera) {
    std::erase_if(m_TAADatas, [](const auto& entry) { return !entry.first; });
    for (const auto& [owner, taa] : m_TAADatas)
        if (owner.Lock().get() == &camera)
            return taa;
    Ref<TAAData> made = New<TAAData>();
    m_TAADatas.emplace_back(Weak<Camera>(&camera), made);
    return made;
}

// Must run before Render for the same camera, since the temporal draw depends on the jitter set
// here. Both methods choose the variant by the same switch.
void AntialiasingEffectStack::PreRender(CameraRenderer& renderer, Camera& camera) {
    if (AntialiasingData::taaFeedbackMode)
        UpdateTAAData2(renderer, camera);
    else
        UpdateTAAData(camera);
}

void AntialiasingEffectStack::ResetCachedCamera() {
    // Only UpdateTAAData fills this reference, so with the feedback variant there is nothing to
    // undo. Clearing it makes a second call harmless.
    if (_cacheTAACamera)
        _cacheTAACamera->ResetProjectionMatrix();
    _cacheTAACamera = nullptr;
}

// Prepares the feedback variant without setting the camera's own projection: the jitter lives in
// projOverride until the enqueued pass applies it.
void AntialiasingEffectStack::UpdateTAAData2(CameraRenderer& renderer, Camera& camera) {
    if (!data || data->realMode() != AAMode::TAA) {
        // Leaving TAA drops the stored matrices of all cameras, so a later return starts with
        // fresh entries.
        m_TAADatas.clear();
        return;
    }
    const Ref<TAAData> taa = GetTAAData(camera);
    Vector2 offset = Utils::GenerateRandomOffset();
    const float jitter = Clamped(data->taaJitter);
    offset = Vector2(offset.x * jitter, offset.y * jitter);
    taa->sampleOffset = offset;
    // The matrices kept by the previous call are handed over before they are replaced below. In
    // the reverse order the previous and current matrices would be equal and the shader would see
    // no camera movement.
    taa->porjPreview = previewProj;
    taa->viewPreview = previewView;
    taa->projOverride = camera.orthographic ? Utils::GetJitteredOrthographicProjectionMatrix(camera, offset)
                                            : Utils::GetJitteredPerspectiveProjectionMatrix(camera, offset);
    // From pixels to fractions of the screen: an offset of 1 pixel at a width of 1920 becomes
    // about 0.00052. The lower bound of 1 prevents a division by zero. The matrices above needed
    // the offset in pixels, so this comes after them.
    taa->sampleOffset = Vector2(offset.x / static_cast<float>(std::max(1, camera.pixelWidth())),
                                offset.y / static_cast<float>(std::max(1, camera.pixelHeight())));
    previewView = camera.worldToCameraMatrix();
    // Keeps the camera's own projection, not the jittered projOverride.
    previewProj = camera.projectionMatrix();
    renderer.EnqueuePass(*taaCameraSettingPass);
}

// Blend variant: writes the jitter straight into the camera's projection, where it stays until the
// next call or ResetCachedCamera.
void AntialiasingEffectStack::UpdateTAAData(Camera& camera) {
    if (!data || data->realMode() != AAMode::TAA) {
        ResetCachedCamera();
        return;
    }
    _cacheTAACamera = &camera;
    // The camera still carries the jitter of the last frame. Without this reset the offsets would
    // add up from frame to frame.
    camera.ResetProjectionMatrix();
    Matrix4x4 projection = camera.projectionMatrix();
    const Vector2 h = HaltonPoint(HaltonSequence9, haltonIndex);
    const float jitter = Clamped(data->taaJitter);
    // The point is centred around zero and scaled to a fraction of the screen. With h.x = 0.75, a
    // width of 1000 and a jitter of 1, jx is 0.25 / 1000 = 0.00025, a quarter of a pixel.
    const float jx = (h.x - 0.5f) / static_cast<float>(std::max(1, camera.pixelWidth())) * jitter;
    const float jy = (h.y - 0.5f) / static_cast<float>(std::max(1, camera.pixelHeight())) * jitter;
    // Clip space runs from -1 to 1, two units across the screen, hence the factor 2: the jx of
    // 0.00025 above changes m02 by 0.0005.
    projection.m02 -= 2.0f * jx;
    projection.m12 -= 2.0f * jy;
    camera.set_projectionMatrix(projection);
    // Nine is the length of HaltonSequence9, so the index runs from 0 to 8 and starts over.
    haltonIndex = (haltonIndex + 1) % 9;
}

// Null means that there is nothing to draw with: no record, an unknown mode, a shader that did not
// load, or TAA, which Render handles before it asks here.
Ref<Material> AntialiasingEffectStack::CurrentAAMaterial() const {
    if (!data)
        return nullptr;
    switch (data->realMode()) {
    case AAMode::FXAA2:
        return materialFXAAII;
    case AAMode::FXAA3Console:
        return materialFXAAIII;
    case AAMode::FXAA1PresetA:
        return materialFXAAPreset2;
    case AAMode::FXAA1PresetB:
        return materialFXAAPreset3;
    case AAMode::NFAA:
        return nfaa;
    case AAMode::SSAA:
        return ssaa;
    case AAMode::DLAA:
        return dlaa;
    case AAMode::TAA:
    default:
        return nullptr;
    }
}

// Callers must go on with the returned target. It is the destination for the edge filters and
// plain copies, but a history texture after a temporal draw, in which case the destination was not
// written.
RenderTargetId AntialiasingEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                               const RenderTargetId& destination,
                                               const RenderTextureDescriptor& cameraTargetDescriptor, Camera& camera) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    // The value for a missing record is never drawn with: CurrentAAMaterial is null then, and the
    // copy below returns before data is read.
    const AAMode mode = data ? data->realMode() : AAMode::FXAA2;
    if (data && mode == AAMode::TAA && materialTaa)
        return AntialiasingData::taaFeedbackMode
                   ? DoTemporalAntiAliasing2(cmd, source, destination, cameraTargetDescriptor, camera)
                   : DoTemporalAntiAliasing(cmd, source, destination, cameraTargetDescriptor, camera);
    const Ref<Material> material = CurrentAAMaterial();
    if (!material) {
        cmd.Blit(source, destination);
        return destination;
    }
    switch (mode) {
    case AAMode::FXAA3Console:
        material->SetFloat(EdgeThresholdMin, data->edgeThresholdMin);
        material->SetFloat(EdgeThreshold, data->edgeThreshold);
        material->SetFloat(EdgeSharpness, data->edgeSharpness);
        cmd.Blit(source, destination, material);
        break;
    case AAMode::NFAA:
        material->SetFloat(OffsetScale, data->offsetScale);
        material->SetFloat(BlurRadius, data->blurRadius);
        cmd.Blit(source, destination, material, data->showGeneratedNormals ? 1 : 0);
        break;
    case AAMode::DLAA: {
        // Only colour passes between the two DLAA draws, so the intermediate texture needs neither
        // depth nor several samples, whatever the camera's target has.
        RenderTextureDescriptor temporary = cameraTargetDescriptor;
        temporary.msaaSamples = 1;
        temporary.bindMS = false;
        temporary.depthBufferBits = 0;
        cmd.GetTemporaryRT(DlaaTmpTexture, temporary, FilterMode::Point);
        cmd.Blit(source, DlaaTmpTexture, material, 0);
        // Pass 0 has filled the temporary texture; the second draw resolves it with pass 2 when
        // dlaaSharp is set, otherwise with pass 1.
        cmd.Blit(DlaaTmpTexture, destination, material, data->dlaaSharp ? 2 : 1);
        cmd.ReleaseTemporaryRT(DlaaTmpTexture);
        break;
    }
    // FXAA2, both FXAA1 presets and SSAA take no values from the record.
    default:
        cmd.Blit(source, destination, material);
        break;
    }
    return destination;
}

// Keeps a texture that still fits and replaces one that does not, for example after the size went
// from 1920x1080 to 1280x720. True tells the caller that the texture is new and its content must
// not be read yet. A difference in depthBits alone does not replace it.
bool AntialiasingEffectStack::EnsureRenderTarget(InOut<Ref<RenderTexture>> rt, int width, int height,
                                                 RenderTextureFormat format, FilterMode filter, int depthBits,
                                                 int antiAliasing) {
    if (rt && (rt->width() != width || rt->height() != height || rt->format() != format || rt->filterMode != filter ||
               rt->antiAliasing() != antiAliasing)) {
        RenderTexture::ReleaseTemporary(rt);
        rt = nullptr;
    }
    if (rt)
        return false;
    rt = RenderTexture::GetTemporary(width, height, depthBits, format, RenderTextureReadWrite::Default, antiAliasing);
    // The filter is part of the comparison above, so it has to be set here, or the texture would
    // be replaced on the next call.
    rt->filterMode = filter;
    rt->set_wrapMode(TextureWrapMode::Clamp);
    return true;
}

void AntialiasingEffectStack::ClearRT(InOut<Ref<RenderTexture>> rt) {
    if (rt)
        RenderTexture::ReleaseTemporary(rt);
    rt = nullptr;
}

bool AntialiasingEffectStack::EnsureHistory(const RenderTextureDescriptor& descriptor) {
    if (historyBuffer.size() != 2)
        historyBuffer.assign(2, nullptr);
    bool made = false;
    for (Ref<RenderTexture>& history : historyBuffer)
        made = EnsureRenderTarget(history, descriptor.width, descriptor.height, descriptor.colorFormat,
                                  FilterMode::Bilinear, 0, 1) ||
               made;
    return made;
}

RenderTargetId AntialiasingEffectStack::DoTemporalAntiAliasing2(CommandBuffer& cmd, const RenderTargetId& source,
                                                                const RenderTargetId& destination,
                                                                const RenderTextureDescriptor& descriptor,
                                                                Camera& camera) {
    // Preview cameras get a plain copy and leave the shared history and its index untouched.
    if (camera.cameraType == CameraType::Preview) {
        cmd.Blit(source, destination);
        return destination;
    }
    EnsureHistory(descriptor);
    if (!HistoryReady(historyBuffer)) {
        cmd.Blit(source, destination);
        return destination;
    }
    // The texture written last is read and the other one is written. From index 0 this call reads
    // 0 and writes 1, the next reads 1 and writes 0, so no draw reads its own target.
    const int written = taaIndexWrite;
    taaIndexWrite = (written + 1) % 2;
    const Ref<TAAData> taa = GetTAAData(camera);
    materialTaa->SetMatrix(InverseView, camera.worldToCameraMatrix().inverse());
    // This must be the projection that the scene was drawn with, so that the shader can get back
    // from screen to view positions; it comes from UpdateTAAData2.
    materialTaa->SetMatrix(InverseProjection, taa->projOverride.inverse());
    // Projection times view takes a world position to where it stood on the screen in the previous
    // frame.
    materialTaa->SetMatrix(PrevViewProj, taa->porjPreview * taa->viewPreview);
    materialTaa->SetVector(TAAParams, Vector4(taa->sampleOffset.x, taa->sampleOffset.y, Clamped(data->taaFeedback), 0));
    materialTaa->SetTexture(TAAPretexture, historyBuffer[static_cast<size_t>(written)]);
    // All three keywords are set on each call, so that a change of quality also turns the old one
    // off.
    cmd.SetKeyword(HighTAA, data->taaQuality == TAAQuality::High);
    cmd.SetKeyword(MiddleTAA, data->taaQuality == TAAQuality::Medium);
    cmd.SetKeyword(LowTAA, data->taaQuality == TAAQuality::Low);
    const RenderTargetId history(*historyBuffer[static_cast<size_t>(taaIndexWrite)]);
    cmd.Blit(source, history, materialTaa);
    // The result doubles as the history for the next draw, so anything drawn into this target
    // afterwards feeds into later frames.
    return history;
}

RenderTargetId AntialiasingEffectStack::DoTemporalAntiAliasing(CommandBuffer& cmd, const RenderTargetId& source,
                                                               const RenderTargetId& destination,
                                                               const RenderTextureDescriptor& descriptor,
                                                               Camera& camera) {
    if (camera.cameraType == CameraType::Preview) {
        cmd.Blit(source, destination);
        return destination;
    }
    const bool made = EnsureHistory(descriptor);
    if (!HistoryReady(historyBuffer)) {
        cmd.Blit(source, destination);
        return destination;
    }
    const int written = taaIndexWrite;
    taaIndexWrite = (written + 1) % 2;
    materialTaa->SetFloat(Blend, Clamped(data->taaBlend));
    // A texture made just now holds no earlier frame, so the source takes the place of the history
    // and is blended with itself.
    cmd.SetGlobalTexture(TAAPreTex, made ? source : RenderTargetId(*historyBuffer[static_cast<size_t>(written)]));
    const RenderTargetId history(*historyBuffer[static_cast<size_t>(taaIndexWrite)]);
    cmd.Blit(source, history, materialTaa, 0);
    return history;
}

void AntialiasingEffectStack::CleanUp(CommandBuffer& /*cmd*/) {
    // The history textures live across frames; nothing is taken for one frame only.
}

void AntialiasingEffectStack::Dispose() {
    m_TAADatas.clear();
    // The names must match those used in the constructor. Shaders are unloaded while the
    // references are still set; only then are these cleared.
    Utils::UnloadCameraEffectsShader(taaShader, m_taaShaderName);
    Utils::UnloadCameraEffectsShader(shaderFXAAIII, "FXAA3Console");
    Utils::UnloadCameraEffectsShader(shaderFXAAII, "FXAA2");
    Utils::UnloadCameraEffectsShader(shaderFXAAPreset3, "FXAAPreset3");
    Utils::UnloadCameraEffectsShader(shaderFXAAPreset2, "FXAAPreset2");
    Utils::UnloadCameraEffectsShader(nfaaShader, "NFAA");
    Utils::UnloadCameraEffectsShader(dlaaShader, "DLAA");
    Utils::UnloadCameraEffectsShader(ssaaShader, "SSAA");
    for (Ref<Shader>* shader : {&ssaaShader, &dlaaShader, &nfaaShader, &shaderFXAAPreset2, &shaderFXAAPreset3,
                                &shaderFXAAII, &shaderFXAAIII, &taaShader})
        *shader = nullptr;
    // With the materials null, a later Render falls back to a plain copy instead of using
    // destroyed objects.
    for (Ref<Material>* material : {&ssaa, &dlaa, &nfaa, &materialFXAAPreset2, &materialFXAAPreset3, &materialFXAAII,
                                    &materialFXAAIII, &materialTaa}) {
        if (*material)
            Object::Destroy(*material);
        *material = nullptr;
    }
    for (Ref<RenderTexture>& history : historyBuffer)
        ClearRT(history);
    historyBuffer.clear();
    // A camera jittered by the blend variant gets its own projection back before the stack goes
    // away.
    ResetCachedCamera();
}
