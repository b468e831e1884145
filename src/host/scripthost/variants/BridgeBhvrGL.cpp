#include "host/scripthost/variants/BridgeBhvrGL.h"

#include "core/Log.h"
#include "engine/graphics/GL.h"
#include "engine/math/Color32.h"
#include "engine/pipeline/RenderPipeline.h"

Ref<Camera> BridgeBhvrGL::cam() const {
    return _cam;
}

void BridgeBhvrGL::set_cam(const Ref<Camera>& value) {
    _cam = value;
}

void BridgeBhvrGL::OnBind() {
    BridgeBhvrBase::OnBind();
    m_onPostRenderFunc = FindFunction("OnPostRender");
}

void BridgeBhvrGL::OnUnbind() {
    m_onPostRenderFunc = nullptr;
    BridgeBhvrBase::OnUnbind();
}

void BridgeBhvrGL::OnEnable() {
    BridgeBhvrBase::OnEnable();
    // The script may have switched the bridge off again.
    if (!isActiveAndEnabled())
        return;
    if (!_cam)
        _cam = GetComponent<Camera>();
    RenderPipeline::endCameraRendering -= {this, &BridgeBhvrGL::OnEndCameraRendering};
    RenderPipeline::endCameraRendering += {this, &BridgeBhvrGL::OnEndCameraRendering};
}

void BridgeBhvrGL::OnDisable() {
    RenderPipeline::endCameraRendering -= {this, &BridgeBhvrGL::OnEndCameraRendering};
    BridgeBhvrBase::OnDisable();
}

void BridgeBhvrGL::OnEndCameraRendering([[maybe_unused]] const Ref<RenderContext>& context, const Ref<Camera>& camera) {
    if (camera == _cam && material)
        logging::Guarded([this] { OnPostRender(); });
}

void BridgeBhvrGL::OnPostRender() {
    Forward(m_onPostRenderFunc);
}

void BridgeBhvrGL::GLColor(Color color) {
    GL::Color(color);
}

void BridgeBhvrGL::GLColorRgba(float r, float g, float b, float a) {
    GL::Color({r, g, b, a});
}

void BridgeBhvrGL::GLColorRgbaByte(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    GL::Color(Color32(r, g, b, a));
}

void BridgeBhvrGL::GLVertex(Vector3 vertex) {
    GL::Vertex(vertex);
}

void BridgeBhvrGL::GLVertex3(float x, float y, float z) {
    GL::Vertex3(x, y, z);
}

void BridgeBhvrGL::GLPushMatrix() {
    GL::PushMatrix();
}

void BridgeBhvrGL::GLPopMatrix() {
    GL::PopMatrix();
}

void BridgeBhvrGL::GLLoadPixelMatrix() {
    GL::LoadPixelMatrix();
}

void BridgeBhvrGL::GLBeginLines() {
    Begin(GL::LINES);
}

void BridgeBhvrGL::GLBeginQUADS() {
    Begin(GL::QUADS);
}

void BridgeBhvrGL::GLBeginTRIANGLES() {
    Begin(GL::TRIANGLES);
}

void BridgeBhvrGL::GLEnd() {
    GL::End();
}

void BridgeBhvrGL::Begin(int mode) {
    if (material)
        material->SetPass(materialPass);
    GL::Begin(mode);
}
