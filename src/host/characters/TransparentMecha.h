#pragma once

#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

/// Makes a mecha model and its weapons see-through: the skinned renderers whose names end with one of `MechaExts`
/// get transparent material copies at the start, which `ChangeAlphaValue` then fades.
class TransparentMecha : public Behaviour {
public:
    List<std::string> MechaExts{"_mecha", "_mecha_diy", "_mainweapon", "_upgrade", "_viceweapon", "_portableweapon"};
    /// Carried for the scripts.
    Ref<Shader> transparentShader;
    /// Collected at creation, from the active children in hierarchy order.
    List<Ref<SkinnedMeshRenderer>> mechaSkinRenders;

    /// Sets the float property on every material copy of every collected renderer.
    void ChangeAlphaValue(const std::string& propertyName, float value);

protected:
    void Awake() override;
    void Start() override;
};
