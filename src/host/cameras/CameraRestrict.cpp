/*
 * Works out the four corners of a camera's view at a given distance and can draw them as debug
 * lines. The tool component puts a CameraRestrict on its own object and has it draw from that
 * object's position and axes each frame.
 */
#include "host/cameras/CameraRestrict.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/scene/SceneObject.h"

void CameraRestrict::Awake() {
    theCamera = GetComponent<Camera>();
    // An object without a camera of its own measures by the main one.
    if (!theCamera)
        theCamera = Camera::main();
}

Array<Vector3> CameraRestrict::FindCurrentViewportVertexs(float distance, Vector3 position, Vector3 up, Vector3 forward,
                                                          Vector3 right, bool draw, const Ref<Camera>& camera) {
    if (camera)
        theCamera = camera;
    if (!theCamera)
        throw StateError("CameraRestrict has no camera to measure its view by");
    // Half the vertical angle gives half the height: 60 degrees at 10 metres is tan 30 times 10,
    // about 5.77, and an aspect of 2 makes the half width about 11.55.
    const float halfHeight = Mathf::Tan(theCamera->fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
    const float halfWidth = halfHeight * theCamera->aspect();
    const Vector3 middle = position + forward * distance;
    Array<Vector3> corners = Array<Vector3>::OfLength(4);
    corners[0] = middle - right * halfWidth + up * halfHeight;
    corners[1] = middle + right * halfWidth + up * halfHeight;
    corners[2] = middle - right * halfWidth - up * halfHeight;
    corners[3] = middle + right * halfWidth - up * halfHeight;
    if (draw) {
        DebugLines::DrawLine(corners[0], corners[1], Color::yellow);
        DebugLines::DrawLine(corners[3], corners[2], Color::yellow);
        DebugLines::DrawLine(corners[1], corners[3], Color::red);
        DebugLines::DrawLine(corners[2], corners[0], Color::red);
        for (const int corner : {1, 3, 2, 0})
            DebugLines::DrawLine(position, corners[corner], Color::red);
    }
    return corners;
}

void CameraRestrictTool::Awake() {
    theCameraRestrict = gameObject().GetOrAddComponent<CameraRestrict>();
}

void CameraRestrictTool::Update() {
    // The camera is checked first because measuring without one throws.
    if (theCameraRestrict && theCameraRestrict->TheCamera())
        theCameraRestrict->FindCurrentViewportVertexs(distance, transform().position(), transform().up(),
                                                      transform().forward(), transform().right(), true);
}

Ref<Camera> CameraRestrict::TheCamera() const {
    return theCamera;
}
