#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

class Camera;
class Material;
class RenderContext;

/// While it has a material, calls "OnPostRender" each time its camera has rendered; the table then draws with the
/// operations below.
class BridgeBhvrGL : public BridgeBhvrTemplate<BridgeBhvrGL> {
public:
    Ref<Material> material;
    int materialPass = 0;

    /// When the bridge is enabled without one, that of its own object.
    PROPERTY Ref<Camera> cam() const;
    PROPERTY void set_cam(const Ref<Camera>& value);

    void GLColor(Color color);
    void GLColorRgba(float r, float g, float b, float a);
    void GLColorRgbaByte(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void GLVertex(Vector3 vertex);
    void GLVertex3(float x, float y, float z);
    void GLPushMatrix();
    void GLPopMatrix();
    /// Coordinates become screen pixels.
    void GLLoadPixelMatrix();
    /// These first activate `materialPass` of the material.
    void GLBeginLines();
    void GLBeginQUADS();
    void GLBeginTRIANGLES();
    void GLEnd();

protected:
    void OnBind() override;
    void OnUnbind() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPostRender();

private:
    void Begin(int mode);
    void OnEndCameraRendering(const Ref<RenderContext>& context, const Ref<Camera>& camera);

    Ref<Camera> _cam;
    Ref<LuaFunction> m_onPostRenderFunc;
};
