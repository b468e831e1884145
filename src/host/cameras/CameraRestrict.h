#pragma once

#include "core/Collections.h"
#include "engine/scene/Behaviour.h"

class Camera;

/// The corners of a camera's view frame at a distance, for scripts that keep things inside the visible area.
class CameraRestrict : public Behaviour {
public:
    PROPERTY Ref<Camera> TheCamera() const;

    /// Top left, top right, bottom left, bottom right of the frame `distance` metres along `forward` from `position`,
    /// from the camera's field of view and aspect; the axes are taken as they are given. A `camera` given replaces
    /// the one kept, for this call and later ones. `draw` also draws the frame as debug lines.
    Array<Vector3> FindCurrentViewportVertexs(float distance, Vector3 position, Vector3 up, Vector3 forward,
                                              Vector3 right, bool draw = false, const Ref<Camera>& camera = nullptr);

protected:
    void Awake() override;

private:
    Ref<Camera> theCamera;
};

/// Draws its object's view frame each frame, for inspection.
class CameraRestrictTool : public Behaviour {
public:
    Ref<CameraRestrict> theCameraRestrict;
    /// Metres.
    float distance = 10.0f;

protected:
    void Awake() override;
    void Update() override;
};
