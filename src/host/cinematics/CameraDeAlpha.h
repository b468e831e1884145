#pragma once

#include "engine/graphics/Camera.h"

class RenderContext;

/// Covers the view of the camera on its object with the shader "Hidden/Alpha" each time that camera has rendered.
class CameraDeAlpha : public Behaviour {
public:
    /// Made on first use.
    Ref<Material> mat;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEndCameraRendering(const Ref<RenderContext>& context, const Ref<Camera>& camera);
    void OnPostRender();
};
