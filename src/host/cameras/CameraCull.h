#pragma once

#include "core/Collections.h"
#include "engine/scene/Behaviour.h"

class Camera;

/// Gives the camera on its object a cull distance for each layer, and spherical culling. Metres; 0 leaves a layer to
/// the camera's far plane.
class CameraCull : public Behaviour {
public:
    PROPERTY Ref<Camera> ownerCamera() const;
    PROPERTY bool layerCullSpherical() const;
    PROPERTY void set_layerCullSpherical(bool value);
    /// The 32 distances themselves; a change made to them reaches the camera with the next one made here.
    PROPERTY Array<float> layerCullDistances() const;
    /// One distance for every layer.
    PROPERTY float totalLayerCullDistance() const;
    PROPERTY void set_totalLayerCullDistance(float value);

    /// Ignores a layer outside 0 to 31.
    void SetLayerCullDistance(int layerIndex, float distance);
    void CacheCamera();
    void Init();
    void FillAll();
    /// Turns the camera's spherical culling off; the distances stay.
    void ResetFill();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySpherical();
    void ApplyTotal(bool force);
    void ApplyDistances();

    Ref<Camera> _ownerCamera;
    bool _layerCullSpherical = false;
    Array<float> _layerCullDistances = Array<float>::OfLength(32);
    float _totalLayerCullDistance = 0.0f;
};
