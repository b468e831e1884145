#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector4.h"
#include "engine/pipeline/CameraRenderer.h"

/// Grabs the image of the camera on its object after the transparent objects, blurs it at a fraction of its size, and
/// sends the result to the global texture "_GrabBlurTexture", over the camera's own image, or into a texture that a
/// script gives. It runs every frame, or once a request. A blur of an overlay camera that will run keeps the blur of
/// its base camera from running.
class ImageBlur : public Behaviour {
public:
    static inline std::string FastBlurShaderPath = "Assets/NetRes/Shaders/ImageBlur/FastBlur.shader";
    static inline std::string BlurNormalPath = "Assets/NetRes/Texture/ImageBlur/normal.jpg";
    static inline Vector4 defaultBlurNormalOffset = Vector4(0, 0, 6, 3);
    static inline int defaultIterations = 2;
    static inline float defaultBlurSize = 4.7f;
    static inline int defaultDownsample = 2;

    /// Of every blur texture.
    SERIALIZED RenderTextureFormat textureFormat = RenderTextureFormat::ARGB32;
    /// From the scene, or loaded from `FastBlurShaderPath` on waking.
    Ref<Shader> _ShaderFastBlur;
    /// Sent as "_NormalTex"; the white texture when none.
    Ref<Texture2D> blurNormal;
    /// x and y: the offset of "_NormalTex"; z and w: its scale.
    Vector4 blurNormalOffsetScale = defaultBlurNormalOffset;
    int iterations = defaultIterations;
    /// Divided by 2 to the `downsample` for each iteration's spread.
    float blurSize = defaultBlurSize;
    /// Sent as "_UVOffsets".
    Vector4 uvOffsets = Vector4(1, 0, 0, 1);
    /// Right shift of the camera size for all blur textures.
    int downsample = defaultDownsample;
    /// The result of the global-texture output, kept from frame to frame.
    Ref<RenderTexture> grabBlurTexture;
    int grabBlurTextureID = Shader::PropertyToID("_GrabBlurTexture");
    /// Blur every frame.
    bool isRealtimeRender = true;
    /// Write the result over the camera's own image.
    bool output2Camera = false;

    PROPERTY Ref<Camera> ownerCamera() const;
    PROPERTY bool preRenderValid() const;
    PROPERTY void set_preRenderValid(bool value);
    PROPERTY Ref<RenderTexture> outputTempRenderTexture() const;
    PROPERTY bool isSingleMainBlur() const;
    PROPERTY bool isPrerenderValid() const;
    /// Whether the blur runs for its camera this frame.
    PROPERTY bool isExecuteValid();
    /// The blur material exists.
    PROPERTY bool Initialized() const;

    /// Requests or cancels one blur.
    void SetPreRenderEnable(bool enable);
    void SetSingleMainBlur(bool enable);
    void SetOuput2Camera(bool enable);
    /// None to clear.
    void SetOutputTempTexture(const Ref<RenderTexture>& texture);
    void SetGrabTextureID(const std::string& name);
    /// The normal texture, the iterations, the size, the offsets and the downsampling of another blur.
    void CloneParam(ImageBlur& other);
    void RefreshMaterialData();
    void DestroyMaterial();
    void ClearGrabTexture();
    /// Records the blur of `colorTarget`, whose size `descriptor` gives.
    void Render(CommandBuffer& cmd, const RenderTextureDescriptor& descriptor, const RenderTargetId& colorTarget);
    void CleanUp(CommandBuffer& cmd);

    /// The enabled blur of the camera's object, or null.
    static Ref<ImageBlur> GetActiveImageBlur(const Ref<Camera>& camera);
    static Ref<ImageBlur> GetActiveImageBlur(const Ref<SceneObject>& gameObject);
    /// The blur of the object, enabled or not, or null.
    static Ref<ImageBlur> GetImageBlur(const Ref<Camera>& camera);
    static Ref<ImageBlur> GetImageBlur(const Ref<SceneObject>& gameObject);
    static void SetAllActivePreRenderEnable(bool enable, const Ref<ImageBlur>& except = nullptr);
    /// The blur that owns the camera's picture: a base camera's own, or that of the base camera whose stack holds the
    /// overlay.
    static Ref<ImageBlur> GetOwnerBaseCameraBlur(const Ref<Camera>& camera);
    static Ref<Camera> GetOwnerBaseCamera(const Ref<Camera>& camera);
    /// The camera of the first enabled blur on a base camera.
    static Ref<Camera> GetMainBaseOwnerCamera();
    /// The id of "_GrabBlur" + index + "_Temp1".
    static int GetBlurredID(int index);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void AddActiveImageBlur(ImageBlur& blur);
    static void RemoveActiveImageBlur(ImageBlur& blur);
    static void AddTotalImageBlur(ImageBlur& blur);
    static void RemoveTotalImageBlur(ImageBlur& blur);

    Ref<Material> _MaterialFastBlur;
    Ref<Camera> _ownerCamera;
    bool _preRenderValid = false;
    Ref<RenderTexture> _outputTempRenderTexture;
    bool _isSingleMainBlur = false;
};

/// Runs the blur of the camera, after the transparent objects.
class ImageBlurPass final : public RenderPass {
public:
    explicit ImageBlurPass(RenderPassEvent event);
    void Setup(CameraRenderer& renderer);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& cmd) override;

private:
    Ref<RenderTargetHandle> sourceHandle;
    RenderTargetId sourceIdentifier;
    bool useHandle = false;
    std::vector<Ref<ImageBlur>> runEffects;
};

class ImageBlurRendererFeature final : public RendererFeature {
public:
    RenderPassEvent Event = RenderPassEvent::AfterRenderingTransparents;
    /// Added to `Event`.
    int EventDelta = 11;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<ImageBlurPass> renderObjectsPass;
};
