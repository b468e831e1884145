#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

enum class AAMode {
    FXAA2 = 0,
    FXAA3Console = 1,
    FXAA1PresetA = 2,
    FXAA1PresetB = 3,
    NFAA = 4,
    SSAA = 5,
    DLAA = 6,
    TAA = 7
};

/// The quality of temporal antialiasing, as scripts name it.
enum class TAAQuality { Low = 0, Medium = 1, High = 2 };

/// The settings of the antialiasing.
class AntialiasingData final : public RefCounted {
public:
    /// The user's switch: -1 turns antialiasing off for the records that follow it, any other value picks the mode.
    PROPERTY static int userSetting();
    PROPERTY static void set_userSetting(int value);
    READONLY static inline AAMode _userMode = AAMode::FXAA3Console;
    READONLY static inline bool _userEnable = true;
    static inline int defaultSetting = 1;
    /// The reprojecting variant of temporal antialiasing; false for the older blend.
    static inline bool taaFeedbackMode = true;

    ConfigType configType = ConfigType::UserSetting;
    bool enable = false;
    AAMode mode = AAMode::FXAA3Console;
    float edgeThresholdMin = 0.05f;
    float edgeThreshold = 0.2f;
    float edgeSharpness = 4.0f;
    bool showGeneratedNormals = false;
    float offsetScale = 0.2f;
    float blurRadius = 18.0f;
    bool dlaaSharp = false;
    TAAQuality taaQuality = TAAQuality::Medium;
    /// In pixels.
    ClampedFloat taaJitter = {1.0f, 0.0f, 2.0f};
    ClampedFloat taaBlend = {0.1f, 0.0f, 1.0f};
    ClampedFloat taaFeedback = {0.8f, 0.0f, 1.0f};

    PROPERTY bool realEnable() const;
    PROPERTY AAMode realMode() const;

private:
    static inline int _userSetting = 1;
};

/// A camera's jitter and the matrices of its last frame.
class TAAData final : public RefCounted {
public:
    /// In pixels while it is computed, then in fractions of the screen.
    Vector2 sampleOffset;
    Matrix4x4 projOverride = Matrix4x4::identity;
    Matrix4x4 porjPreview = Matrix4x4::identity;
    Matrix4x4 viewPreview = Matrix4x4::identity;
};

class AntialiasingEffectStack;

/// Before the opaque objects: draws the scene with the camera's jittered projection.
class TAACameraSettingPass final : public RenderPass {
public:
    TAACameraSettingPass(AntialiasingEffectStack& stack, RenderPassEvent passEvent);

    READONLY Ref<ProfilingSampler> m_ProfilingSampler;
    READONLY std::string m_ProfilerTag = "TAASetCamera";

    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    AntialiasingEffectStack* _stack;
};

/// Antialiasing: four edge filters, normal-filter, subpixel morphological (`SSAA`), directional and temporal
/// antialiasing.
class AntialiasingEffectStack final : public RefCounted {
public:
    explicit AntialiasingEffectStack(const Ref<AntialiasingData>& data);

    Ref<Shader> ssaaShader;
    Ref<Material> ssaa;
    Ref<Shader> dlaaShader;
    Ref<Material> dlaa;
    Ref<Shader> nfaaShader;
    Ref<Material> nfaa;
    Ref<Shader> shaderFXAAPreset2;
    Ref<Material> materialFXAAPreset2;
    Ref<Shader> shaderFXAAPreset3;
    Ref<Material> materialFXAAPreset3;
    Ref<Shader> shaderFXAAII;
    Ref<Material> materialFXAAII;
    Ref<Shader> shaderFXAAIII;
    Ref<Material> materialFXAAIII;
    Ref<Shader> taaShader;
    Ref<Material> materialTaa;
    /// Written in turn, each frame reading the other.
    NATIVE_ONLY std::vector<Ref<RenderTexture>> historyBuffer;
    READONLY int taaIndexWrite = 0;
    NATIVE_ONLY std::vector<Vector2> HaltonSequence9;
    READONLY int haltonIndex = 0;
    READONLY Ref<Camera> _cacheTAACamera;
    Ref<AntialiasingData> data;
    READONLY Matrix4x4 previewView = Matrix4x4::identity;
    READONLY Matrix4x4 previewProj = Matrix4x4::identity;
    READONLY RenderPassEvent TAACameraSettingEvent = RenderPassEvent::BeforeRenderingOpaques;
    READONLY Ref<TAACameraSettingPass> taaCameraSettingPass;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void ReFillData(const Ref<AntialiasingData>& newData);
    void PreRender(CameraRenderer& renderer, Camera& camera);
    /// The camera's projection back to its own, when the blend variant jittered it.
    void ResetCachedCamera();
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                          const RenderTextureDescriptor& cameraTargetDescriptor, Camera& camera);
    Ref<Material> CurrentAAMaterial() const;
    Ref<TAAData> GetTAAData(Camera& camera);
    void CleanUp(CommandBuffer& cmd);
    void Dispose();

private:
    void UpdateTAAData(Camera& camera);
    void UpdateTAAData2(CameraRenderer& renderer, Camera& camera);
    RenderTargetId DoTemporalAntiAliasing(CommandBuffer& cmd, const RenderTargetId& source,
                                          const RenderTargetId& destination, const RenderTextureDescriptor& descriptor,
                                          Camera& camera);
    RenderTargetId DoTemporalAntiAliasing2(CommandBuffer& cmd, const RenderTargetId& source,
                                           const RenderTargetId& destination, const RenderTextureDescriptor& descriptor,
                                           Camera& camera);
    /// True when either history texture was made anew.
    bool EnsureHistory(const RenderTextureDescriptor& descriptor);
    static bool EnsureRenderTarget(InOut<Ref<RenderTexture>> rt, int width, int height, RenderTextureFormat format,
                                   FilterMode filter, int depthBits, int antiAliasing);
    static void ClearRT(InOut<Ref<RenderTexture>> rt);

    /// A camera that is gone drops its entry.
    std::vector<std::pair<Weak<Camera>, Ref<TAAData>>> m_TAADatas;
    /// The name under which the temporal shader was loaded, whatever the switch says now.
    std::string m_taaShaderName;
};
