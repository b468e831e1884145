#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/grass/SpatialPartition.h"
#include "engine/grass/TerrainSettings.h"

class Camera;

/// The instances of one prototype in all active cells, which are culled on the device and drawn at once.
class InstanceBatch final : public RefCounted {
public:
    InstanceBatch(GrassPrototype& kind, const Ref<TerrainSettings>& shared, int drawLayer);

    READONLY Ref<GrassPrototype> prototype;
    READONLY Ref<TerrainSettings> settings;
    READONLY int layer;
    /// A matrix for each instance; absent when there are none.
    READONLY Ref<ComputeBuffer> instanceBuffer;

    PROPERTY int instanceCount() const { return instanceBuffer ? instanceBuffer->count() : 0; }
    /// How many were drawn for the last camera. Asking waits for the device; 0 without graphics.
    PROPERTY int visibleCount() const;

    /// Replaces the instances by those of the active cells, in their order. Without active cells it keeps them.
    void Merge(const SpatialPartition& partition, int prototypeIndex);
    void ReleaseBuffers();

    /// Submits the instances that the camera sees, for that camera.
    NATIVE_ONLY void Draw(Camera& camera);

private:
    void PrepareDraw();
    void UpdateProperties(float maxDistance);

    Ref<Mesh> m_mesh;
    Ref<MaterialPropertyBlock> m_properties = New<MaterialPropertyBlock>();
    Ref<ComputeBuffer> m_visible;
    Ref<ComputeBuffer> m_arguments;
};
