/*
 * Draws a full-screen quad with every pass of one material once the camera on the same object has
 * rendered. The handler is subscribed to the pipeline's event only between `OnEnable` and
 * `OnDisable`, and the material is created by the first draw that needs it.
 */
#include "host/cinematics/CameraDeAlpha.h"

#include "core/Log.h"
#include "engine/graphics/GL.h"
#include "engine/pipeline/RenderPipeline.h"

void CameraDeAlpha::OnEnable() {
    RenderPipeline::endCameraRendering += {this, &CameraDeAlpha::OnEndCameraRendering};
}

void CameraDeAlpha::OnDisable() {
    RenderPipeline::endCameraRendering -= {this, &CameraDeAlpha::OnEndCameraRendering};
}

void CameraDeAlpha::OnEndCameraRendering([[maybe_unused]] const Ref<RenderContext>& context,
                                         const Ref<Camera>& camera) {
    // The event also reports other cameras, so those on different objects are filtered out here.
    if (camera && &camera->gameObject() == &gameObject())
        logging::Guarded([this] { OnPostRender(); });
}

void CameraDeAlpha::OnPostRender() {
    if (!mat) {
        const Ref<Shader> shader = Shader::Find("Hidden/Alpha");
        // `mat` stays empty when this throws, so the next rendered frame looks for the shader
        // again.
        if (!shader)
            throw StateError("CameraDeAlpha: the shader \"Hidden/Alpha\" is not loaded");
        mat = New<Material>(*shader);
    }
    GL::PushMatrix();
    GL::LoadOrtho();
    for (int pass = 0; pass < mat->passCount(); ++pass) {
        mat->SetPass(pass);
        GL::Begin(GL::QUADS);
        // Under `LoadOrtho` the corners run from 0 to 1, which spans the whole viewport at any
        // resolution.
        for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)})
            GL::Vertex3(corner.x, corner.y, 0.1f);
        GL::End();
    }
    GL::PopMatrix();
}
