#pragma once

#include "engine/toolkit/Loader.h"

class Camera;
class RenderTexture;
class Transform;

/// Shows a scene object, through a camera of its own, in a loader: the object is rendered into a texture on demand
/// each frame, and lies on a hidden layer in between.
class RenderImage : public RefCounted {
public:
    static constexpr int RenderLayer = 0;
    static constexpr int HiddenLayer = 10;

    /// The toolkit's full-screen image shader, which draws `SetBackground`'s quad.
    static inline std::string shaderPath = "Assets/NetRes/Shaders/Toolkit/FullScreenImage.shader";

    RenderImage(Toolkit::Loader& loader, Camera& camera, Transform& root);

    void StartRenderTexture();
    void EndRenderTexture();
    /// Draws behind the shown object the part of `image1` (the loader's own rectangle when absent) that lies under
    /// the loader, textured by `image1` and multiplied by `image2` at the same place of the screen.
    void SetBackground(const Ref<Toolkit::Picture>& image1, const Ref<Toolkit::Picture>& image2);
    /// The same with the images that two widgets show; a widget that shows none counts as absent.
    void SetBackGroundWithGobject(const Ref<Toolkit::Widget>& obj1, const Ref<Toolkit::Widget>& obj2);

private:
    void RenderStep(Variant unused);
    void SetLayers(int layer);

    Ref<Camera> _camera;
    Ref<RenderTexture> _renderTexture;
    int _width = 0;
    int _height = 0;
    Ref<Transform> _root;
    Ref<Transform> _background;
    Weak<Toolkit::Loader> _gLoader;
    std::vector<Ref<Transform>> _transforms;
    Delegate<void(Variant)> m_step;
};
