/*
 * Blurs a camera's image and writes it to a given texture, back to the camera or to a texture that
 * shaders read by a global name. Blurs enter one registry on Awake and a second while enabled,
 * both keyed by scene object, so the blur of a camera is found through the object they share. For
 * each camera the renderer feature looks up the active blur and queues the pass if the blur may
 * run; the pass checks again, records the blits and submits them. A request for a single render
 * lasts until Render clears it, while realtime and camera output repeat.
 */
#include "host/render/blur/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/ForwardRenderer.h"
#include "engine/scene/SceneObject.h"
#include "host/resources/assets/AssetsLoader.h"

namespace {

/// Blurs by the object that carries them, in the order they came.
using Registry = std::vector<std::pair<const SceneObject*, Weak<ImageBlur>>>;

// Filled by OnEnable and emptied by OnDisable, whereas Total spans Awake to OnDestroy and so also
// knows disabled blurs. The object pointers are only compared, and the weak entries keep no blur
// alive.
Registry& Active() {
    static Registry registry;
    return registry;
}

Registry& Total() {
    static Registry registry;
    return registry;
}

// Holds one blur per object: a second one on the same object takes over the entry at its old
// position. The order matters, since the searches for a base camera go by the first match.
void Store(Registry& registry, ImageBlur& blur) {
    const SceneObject* key = &blur.gameObject();
    for (auto& [object, entry] : registry)
        if (object == key) {
            entry = Weak<ImageBlur>(&blur);
            return;
        }
    registry.emplace_back(key, Weak<ImageBlur>(&blur));
}

void Drop(Registry& registry, ImageBlur& blur) {
    const SceneObject* key = &blur.gameObject();
    // Removes by object and not by blur, so the entry goes whichever blur of that object asks.
    std::erase_if(registry, [&](const auto& pair) { return pair.first == key; });
}

Ref<ImageBlur> Find(const Registry& registry, const SceneObject& gameObject) {
    for (const auto& [object, entry] : registry)
        if (object == &gameObject) {
            Ref<ImageBlur> blur = entry.Lock();
            return blur ? blur : nullptr;
        }
    return nullptr;
}

/// Live blurs of a registry, so that a callback may change it while it is walked.
std::vector<Ref<ImageBlur>> Snapshot(const Registry& registry) {
    std::vector<Ref<ImageBlur>> blurs;
    for (const auto& pair : registry)
        if (Ref<ImageBlur> blur = pair.second.Lock())
            blurs.push_back(blur);
    return blurs;
}

CameraRenderType TypeOf(Camera& camera) {
    return CameraPipelineData::GetPipelineData(camera).renderType;
}

int Id(const char* name) {
    return Shader::PropertyToID(name);
}

} // namespace

Ref<Camera> ImageBlur::ownerCamera() const {
    return _ownerCamera;
}

bool ImageBlur::preRenderValid() const {
    return _preRenderValid;
}

void ImageBlur::set_preRenderValid(bool value) {
    _preRenderValid = value;
}

Ref<RenderTexture> ImageBlur::outputTempRenderTexture() const {
    return _outputTempRenderTexture;
}

bool ImageBlur::isSingleMainBlur() const {
    return _isSingleMainBlur;
}

bool ImageBlur::isPrerenderValid() const {
    return isRealtimeRender || _preRenderValid || output2Camera;
}

// Decides whether this blur draws now. An overlay camera's blur needs only the first checks, but a
// base camera's blur yields when another active blur in its camera stack would run. With realtime
// blurs on a base and on its overlay, only the overlay's draws, unless the base is marked as the
// single main blur.
bool ImageBlur::isExecuteValid() {
    if (!enabled() || !isPrerenderValid() || !_ownerCamera || !_ownerCamera->enabled())
        return false;
    CameraPipelineData& data = CameraPipelineData::GetPipelineData(*_ownerCamera);
    if (data.renderType == CameraRenderType::Overlay || _isSingleMainBlur)
        return true;
    if (!data.cameraStack)
        return true;
    const std::vector<Ref<Camera>> stack = data.cameraStack.items();
    for (const Ref<Camera>& camera : stack) {
        if (!camera)
            continue;
        // Looks among the enabled blurs only, so a disabled overlay blur does not hold the base
        // back.
        const Ref<ImageBlur> overlay = GetActiveImageBlur(camera);
        if (overlay && overlay.get() != this && overlay->isExecuteValid())
            return false;
    }
    return true;
}

bool ImageBlur::Initialized() const {
    return static_cast<bool>(_MaterialFastBlur);
}

void ImageBlur::SetPreRenderEnable(bool enable) {
    _preRenderValid = enable;
}

void ImageBlur::SetSingleMainBlur(bool enable) {
    _isSingleMainBlur = enable;
}

void ImageBlur::SetOuput2Camera(bool enable) {
    output2Camera = enable;
}

void ImageBlur::SetOutputTempTexture(const Ref<RenderTexture>& texture) {
    _outputTempRenderTexture = texture;
}

void ImageBlur::SetGrabTextureID(const std::string& name) {
    grabBlurTextureID = Shader::PropertyToID(name);
}

// The iterations, size and downsampling count from the next Render on, but the normal map and the
// UV offsets reach the material only through RefreshMaterialData.
void ImageBlur::CloneParam(ImageBlur& other) {
    blurNormal = other.blurNormal;
    iterations = other.iterations;
    blurSize = other.blurSize;
    uvOffsets = other.uvOffsets;
    downsample = other.downsample;
}

void ImageBlur::RefreshMaterialData() {
    if (!_MaterialFastBlur)
        return;
    static const int uvOffsetsId = Id("_UVOffsets");
    static const int normalTexId = Id("_NormalTex");
    static const int normalTexStId = Id("_NormalTex_ST");
    _MaterialFastBlur->SetVector(uvOffsetsId, uvOffsets);
    // White stands in for a missing normal map, so the texture slot is filled either way.
    _MaterialFastBlur->SetTexture(normalTexId,
                                  blurNormal ? Ref<Texture>(blurNormal) : Ref<Texture>(Texture2D::whiteTexture()));
    // Scale first, then offset.
    const Vector4 offsetScale = blurNormalOffsetScale;
    // A stored (0, 0, 2, 2), offset before scale, is sent as (2, 2, 0, 0).
    _MaterialFastBlur->SetVector(normalTexStId, {offsetScale.z, offsetScale.w, offsetScale.x, offsetScale.y});
}

void ImageBlur::DestroyMaterial() {
    if (_MaterialFastBlur)
        Object::DestroyImmediate(_MaterialFastBlur);
    _MaterialFastBlur = nullptr;
}

void ImageBlur::ClearGrabTexture() {
    if (grabBlurTexture)
        RenderTexture::ReleaseTemporary(grabBlurTexture);
    grabBlurTexture = nullptr;
}

void ImageBlur::Render(CommandBuffer& cmd, const RenderTextureDescriptor& descriptor,
                       const RenderTargetId& colorTarget) {
    static const int screenCopy = Id("_ScreenCopyTexture");
    static const int parameter = Id("_Parameter");
    if (!_MaterialFastBlur)
        return;
    // The clamp keeps the shift defined for an int. A `downsample` of 2 turns 1920x1080 into
    // 480x270, and tiny images stop at one pixel.
    const int shift = std::clamp(downsample, 0, 30);
    const int width = std::max(1, descriptor.width >> shift);
    const int height = std::max(1, descriptor.height >> shift);
    const RenderTextureDescriptor small(width, height, textureFormat, 0);
    cmd.GetTemporaryRT(screenCopy, small, FilterMode::Bilinear);
    // Camera output resends the material settings for each render, so edits show at once.
    if (output2Camera)
        RefreshMaterialData();
    cmd.Blit(colorTarget, screenCopy, _MaterialFastBlur, 0);
    // The spread shrinks with the image, then grows by one each round: size 3 at shift 2 gives
    // 0.75, 1.75 and 2.75. With no iterations the image is only scaled down and written out.
    const float spread = blurSize / std::ldexp(1.0f, shift);
    for (int i = 0; i < iterations; ++i) {
        const float offset = spread + static_cast<float>(i);
        _MaterialFastBlur->SetVector(parameter, {offset, -offset, 0.0f, 0.0f});
        const int blurred = GetBlurredID(i);
        cmd.GetTemporaryRT(blurred, small, FilterMode::Bilinear);
        cmd.Blit(screenCopy, blurred, _MaterialFastBlur, 1);
        // Each round ends back in the screen copy, which is therefore the result to read after any
        // number of rounds.
        cmd.Blit(blurred, screenCopy, _MaterialFastBlur, 2);
        cmd.ReleaseTemporaryRT(blurred);
    }
    // This texture outlives the render, so a single snapshot stays readable afterwards. It is
    // exchanged only when the width or height changes.
    if (!grabBlurTexture || grabBlurTexture->width() != width || grabBlurTexture->height() != height) {
        ClearGrabTexture();
        grabBlurTexture = RenderTexture::GetTemporary(width, height, 0, textureFormat);
        grabBlurTexture->filterMode = FilterMode::Bilinear;
    }
    // An explicit output texture wins over camera output, and only the last branch publishes the
    // result under the global name.
    if (_outputTempRenderTexture) {
        cmd.Blit(screenCopy, RenderTargetId(*_outputTempRenderTexture), _MaterialFastBlur, 3);
    } else if (output2Camera) {
        cmd.Blit(screenCopy, colorTarget, _MaterialFastBlur, 3);
    } else {
        cmd.Blit(screenCopy, RenderTargetId(*grabBlurTexture), _MaterialFastBlur, 3);
        cmd.SetGlobalTexture(grabBlurTextureID, RenderTargetId(*grabBlurTexture));
    }
    cmd.ReleaseTemporaryRT(screenCopy);
    // Uses up a one-time request; realtime and camera output remain valid without the flag.
    _preRenderValid = false;
}

void ImageBlur::CleanUp(CommandBuffer& /*cmd*/) {
    // Every texture of a render is released within it.
}

Ref<ImageBlur> ImageBlur::GetActiveImageBlur(const Ref<Camera>& camera) {
    return camera ? Find(Active(), camera->gameObject()) : nullptr;
}

Ref<ImageBlur> ImageBlur::GetActiveImageBlur(const Ref<SceneObject>& gameObject) {
    return gameObject ? Find(Active(), *gameObject) : nullptr;
}

Ref<ImageBlur> ImageBlur::GetImageBlur(const Ref<Camera>& camera) {
    return camera ? Find(Total(), camera->gameObject()) : nullptr;
}

Ref<ImageBlur> ImageBlur::GetImageBlur(const Ref<SceneObject>& gameObject) {
    return gameObject ? Find(Total(), *gameObject) : nullptr;
}

// Works on a snapshot; a null `except` spares no blur.
void ImageBlur::SetAllActivePreRenderEnable(bool enable, const Ref<ImageBlur>& except) {
    for (const Ref<ImageBlur>& blur : Snapshot(Active()))
        if (blur && blur.get() != except.get())
            blur->SetPreRenderEnable(enable);
}

// Finds the blur of the base camera that a camera belongs to. A base camera gets its own blur,
// even a disabled one. For an overlay, the bases whose stack contains it are searched: an active
// one wins, otherwise the first inactive one, and null if there is none.
Ref<ImageBlur> ImageBlur::GetOwnerBaseCameraBlur(const Ref<Camera>& camera) {
    if (!camera)
        return nullptr;
    if (TypeOf(*camera) == CameraRenderType::Base)
        return GetImageBlur(camera);
    Ref<ImageBlur> first;
    for (const Ref<ImageBlur>& blur : Snapshot(Total())) {
        const Ref<Camera> owner = blur->_ownerCamera;
        if (!owner || TypeOf(*owner) != CameraRenderType::Base)
            continue;
        const List<Ref<Camera>>& stack = CameraPipelineData::GetPipelineData(*owner).cameraStack;
        if (!stack || !stack.Contains(camera))
            continue;
        if (owner->isActiveAndEnabled())
            return blur;
        if (!first)
            first = blur;
    }
    return first;
}

Ref<Camera> ImageBlur::GetOwnerBaseCamera(const Ref<Camera>& camera) {
    const Ref<ImageBlur> blur = GetOwnerBaseCameraBlur(camera);
    return blur ? blur->_ownerCamera : nullptr;
}

// Takes the first match, so among several base cameras the one whose object was registered
// earliest wins.
Ref<Camera> ImageBlur::GetMainBaseOwnerCamera() {
    for (const Ref<ImageBlur>& blur : Snapshot(Active()))
        if (blur->_ownerCamera && TypeOf(*blur->_ownerCamera) == CameraRenderType::Base)
            return blur->_ownerCamera;
    return nullptr;
}

// Remembers the id of each round, so that a name such as _GrabBlur0_Temp1 is put together only
// once.
int ImageBlur::GetBlurredID(int index) {
    static std::unordered_map<int, int> ids;
    const auto found = ids.find(index);
    if (found != ids.end())
        return found->second;
    const int id = Shader::PropertyToID("_GrabBlur" + std::to_string(index) + "_Temp1");
    ids.emplace(index, id);
    return id;
}

void ImageBlur::Awake() {
    // The camera must sit on the same object; without one the blur never passes isExecuteValid.
    _ownerCamera = gameObject().GetComponent<Camera>();
    AddTotalImageBlur(*this);
    if (!_ShaderFastBlur)
        if (const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(FastBlurShaderPath, TypeOf<Shader>(), false))
            _ShaderFastBlur = Cast<Shader>(handle->asset);
    // A blur into a texture starts off: scripts switch it on when they want a snapshot.
    if (!output2Camera)
        set_enabled(false);
}

void ImageBlur::OnEnable() {
    AddActiveImageBlur(*this);
    // Each enabling starts with a fresh material. If the shader is missing it stays null and
    // Initialized reports false.
    DestroyMaterial();
    if (_ShaderFastBlur && !_MaterialFastBlur) {
        _MaterialFastBlur = New<Material>(*_ShaderFastBlur);
        _MaterialFastBlur->set_name("FastBlur");
    }
    RefreshMaterialData();
}

void ImageBlur::OnDisable() {
    RemoveActiveImageBlur(*this);
    DestroyMaterial();
    ClearGrabTexture();
    // A pending one-time request is dropped, so enabling again does not draw by itself.
    _preRenderValid = false;
}

void ImageBlur::OnDestroy() {
    RemoveTotalImageBlur(*this);
    ClearGrabTexture();
}

void ImageBlur::AddActiveImageBlur(ImageBlur& blur) {
    Store(Active(), blur);
}

void ImageBlur::RemoveActiveImageBlur(ImageBlur& blur) {
    Drop(Active(), blur);
}

void ImageBlur::AddTotalImageBlur(ImageBlur& blur) {
    Store(Total(), blur);
}

void ImageBlur::RemoveTotalImageBlur(ImageBlur& blur) {
    Drop(Total(), blur);
}

ImageBlurPass::ImageBlurPass(RenderPassEvent event) {
    renderPassEvent = event;
    profilingName = "ImageBlurPass";
}

// Has to run before Execute, which draws from the source stored here. A ForwardRenderer gives a
// handle that is resolved only at execution; other renderers, or a null handle, use the plain
// identifier.
void ImageBlurPass::Setup(CameraRenderer& renderer) {
    const auto* forward = dynamic_cast<const ForwardRenderer*>(&renderer);
    useHandle = forward != nullptr;
    sourceHandle = forward ? forward->activeCameraColorAttachment() : nullptr;
    sourceIdentifier = renderer.cameraColorTarget();
}

void ImageBlurPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const Ref<ImageBlur> blur = ImageBlur::GetActiveImageBlur(renderingData.cameraData.camera);
    // A blur without its material, whose shader is missing or was destroyed, has nothing to draw with.
    if (!blur || !blur->isExecuteValid() || !blur->Initialized())
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(profilingName);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    const RenderTargetId color = useHandle && sourceHandle ? sourceHandle->GetShaderResource() : sourceIdentifier;
    blur->Render(*cmd, renderingData.cameraData.cameraTargetDescriptor, color);
    runEffects.push_back(blur);
    // The recorded blits must be submitted before the buffer is released.
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void ImageBlurPass::FrameCleanup(CommandBuffer& cmd) {
    // Empties the list from the back, taking each entry out before its clean-up, so the next frame
    // starts with none.
    while (!runEffects.empty()) {
        const Ref<ImageBlur> blur = runEffects.back();
        runEffects.pop_back();
        if (blur)
            blur->CleanUp(cmd);
    }
}

void ImageBlurRendererFeature::Create() {
    // Adds in 64 bits and then clamps, so a large `EventDelta` stops at the limit of the 32-bit
    // range instead of overflowing.
    const int64_t event = static_cast<int64_t>(Event) + EventDelta;
    renderObjectsPass =
        New<ImageBlurPass>(static_cast<RenderPassEvent>(std::clamp<int64_t>(event, INT32_MIN, INT32_MAX)));
}

void ImageBlurRendererFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    const Ref<ImageBlur> blur = ImageBlur::GetActiveImageBlur(renderingData.cameraData.camera);
    if (!renderObjectsPass || !blur || !blur->isExecuteValid())
        return;
    // One pass object serves every camera, so its source is set again each time it is queued.
    renderObjectsPass->Setup(renderer);
    renderer.EnqueuePass(*renderObjectsPass);
}
