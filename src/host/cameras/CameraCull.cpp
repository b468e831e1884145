/*
 * Keeps culling settings on the component and pushes them to the camera beside it. The setters
 * store a changed value and then apply it, which does nothing while no camera has been found.
 * Awake finds the camera and applies the stored settings, and enabling or disabling switches only
 * spherical culling.
 */
#include "host/cameras/CameraCull.h"

#include <algorithm>

#include "engine/graphics/Camera.h"

void CameraCull::Awake() {
    Init();
}

void CameraCull::OnEnable() {
    CacheCamera();
    // OnDisable cleared the camera's flag but not the stored one, so enabling again restores the
    // chosen setting.
    ApplySpherical();
}

void CameraCull::OnDisable() {
    ResetFill();
}

void CameraCull::set_layerCullSpherical(bool value) {
    if (value == _layerCullSpherical)
        return;
    _layerCullSpherical = value;
    ApplySpherical();
}

void CameraCull::set_totalLayerCullDistance(float value) {
    if (value == _totalLayerCullDistance)
        return;
    _totalLayerCullDistance = value;
    // Forced, so that going from 50 to 0 really writes 0 to every layer. Without it ApplyTotal
    // would return early and leave the layers at 50.
    ApplyTotal(true);
}

void CameraCull::SetLayerCullDistance(int layerIndex, float distance) {
    if (layerIndex < 0 || layerIndex >= _layerCullDistances.Count())
        return;
    float& element = _layerCullDistances.items()[static_cast<size_t>(layerIndex)];
    if (element == distance)
        return;
    element = distance;
    ApplyDistances();
}

void CameraCull::CacheCamera() {
    if (!_ownerCamera)
        _ownerCamera = GetComponent<Camera>();
}

void CameraCull::Init() {
    CacheCamera();
    FillAll();
}

void CameraCull::FillAll() {
    ApplySpherical();
    ApplyTotal(false);
}

void CameraCull::ResetFill() {
    if (_ownerCamera)
        _ownerCamera->layerCullSpherical = false;
}

void CameraCull::ApplySpherical() {
    if (_ownerCamera)
        _ownerCamera->layerCullSpherical = _layerCullSpherical;
}

void CameraCull::ApplyTotal(bool force) {
    // A total of 0 counts as unset during Init, which keeps distances given to single layers. Any
    // other total overwrites all of them.
    if (!force && _totalLayerCullDistance == 0.0f)
        return;
    std::ranges::fill(_layerCullDistances.items(), _totalLayerCullDistance);
    ApplyDistances();
}

void CameraCull::ApplyDistances() {
    if (_ownerCamera)
        _ownerCamera->set_layerCullDistances(_layerCullDistances.items());
}

Ref<Camera> CameraCull::ownerCamera() const {
    return _ownerCamera;
}

bool CameraCull::layerCullSpherical() const {
    return _layerCullSpherical;
}

Array<float> CameraCull::layerCullDistances() const {
    return _layerCullDistances;
}

float CameraCull::totalLayerCullDistance() const {
    return _totalLayerCullDistance;
}
