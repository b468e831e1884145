#pragma once

#include "engine/graphics/Renderer.h"

/// Draws `sharedMesh` bent by its bones and blend shapes. Without bones, or with a mesh without bone weights, the mesh
/// keeps its modelled shape where the renderer stands; blend shapes apply either way. Vertices are posed on the
/// processor, once for each change of a bone, a weight or the mesh.
class SkinnedMeshRenderer final : public Renderer {
public:
    Ref<Mesh> sharedMesh;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    /// The transforms that the mesh's bone indices name; a missing one leaves its vertices unmoved.
    SERIALIZED PROPERTY std::vector<Ref<Transform>> bones() const { return m_bones; }
    PROPERTY void set_bones(const std::vector<Ref<Transform>>& value);
    /// The top of the skeleton, for those that attach things to the body.
    SERIALIZED PROPERTY Ref<Transform> rootBone() const { return m_rootBone; }
    PROPERTY void set_rootBone(const Ref<Transform>& value) { m_rootBone = value; }

    /// From 0 to 100; 0 for a shape that has not been set.
    float GetBlendShapeWeight(int index) const;
    /// Throws `RangeError` for an index that the mesh has no shape of; the weight is held to 0 to 100.
    void SetBlendShapeWeight(int index, float value);

    /// Puts the posed mesh into `mesh`, in the renderer's own space.
    void BakeMesh(Mesh& mesh);

    PROPERTY Bounds bounds() const override;

protected:
    Ref<Mesh> MeshToDraw(const Camera& camera) override;
    void OnDestroy() override;

private:
    bool IsPosed() const;
    /// The posed mesh, brought up to date; null when the shared mesh is drawn as it is.
    Mesh* Posed() const;

    std::vector<Ref<Transform>> m_bones;
    Ref<Transform> m_rootBone;
    SERIALIZED std::vector<float> m_blendShapeWeights;
    int m_weightsRevision = 0;

    mutable Ref<Mesh> m_posed;
    /// What `m_posed` holds for.
    mutable uint64_t m_meshVersion = 0;
    mutable uint64_t m_poseStamp = 0;
    mutable int m_posedWeights = -1;
};
