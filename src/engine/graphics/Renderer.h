#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshDraw.h"
#include "engine/scene/Behaviour.h"

class Camera;

/// Base of the components that cameras draw. A derived class says where it is (`bounds`) and gives a mesh
/// (`MeshToDraw`); material i draws sub-mesh i, and further materials draw the last sub-mesh again. One that overrides
/// `OnEnable`, `OnDisable` or `OnDestroy` must call this class's.
class Renderer : public Behaviour {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    uint32_t renderingLayerMask = 1;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    /// The baked lightmap of `LightmapSettings.lightmaps` that it reads, or -1 for none, and where its texels lie in
    /// it: scale in x and y, offset in z and w. Kept for scenes and scripts; the forward renderer draws without them.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset = Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    int realtimeLightmapIndex = -1;
    Vector4 realtimeLightmapScaleOffset = Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    /// Whether it was merged into a static batch, whose lightmap placement is fixed.
    bool isPartOfStaticBatch = false;

    ~Renderer() override;

    PROPERTY std::string sortingLayerName() const;
    PROPERTY void set_sortingLayerName(const std::string& value);

    /// The materials as they are, which other renderers may use too.
    SERIALIZED PROPERTY const std::vector<Ref<Material>>& sharedMaterials() const { return m_materials; }
    PROPERTY void set_sharedMaterials(const std::vector<Ref<Material>>& value);
    PROPERTY Ref<Material> sharedMaterial() const;
    PROPERTY void set_sharedMaterial(const Ref<Material>& value);
    /// Reading these first replaces each shared material by a copy, "<name> (Instance)", for this renderer alone.
    PROPERTY std::vector<Ref<Material>> materials();
    PROPERTY void set_materials(const std::vector<Ref<Material>>& value) { set_sharedMaterials(value); }
    PROPERTY Ref<Material> material();
    /// `materials` and `sharedMaterials` into a list that the caller keeps, so that reading them allocates nothing.
    NATIVE_ONLY void GetMaterials(std::vector<Ref<Material>>& into);
    NATIVE_ONLY void GetSharedMaterials(std::vector<Ref<Material>>& into) const { into = m_materials; }
    PROPERTY void set_material(const Ref<Material>& value) { set_sharedMaterial(value); }

    /// Takes a copy of the block's values; absent for none.
    void SetPropertyBlock(const Ref<MaterialPropertyBlock>& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block.set_values(m_properties); }
    bool HasPropertyBlock() const { return m_properties != nullptr; }

    /// In the world. Cameras cull by it.
    PROPERTY virtual Bounds bounds() const = 0;
    /// Places the mesh: the transform's matrix, or the identity for a mesh that is built in world space.
    PROPERTY virtual Matrix4x4 localToWorldMatrix() const { return transform().localToWorldMatrix(); }
    /// Whether a camera had it in view in this frame or the last.
    PROPERTY bool isVisible() const;

    /// The enabled renderers, in no particular order.
    NATIVE_ONLY static const std::vector<Renderer*>& All();
    /// For culling: appends what the camera has to draw.
    NATIVE_ONLY void AppendDraws(const Camera& camera, const Bounds& worldBounds, std::vector<MeshDraw>& draws);
    NATIVE_ONLY void MarkVisible();

protected:
    Renderer() = default;

    /// The world box around a mesh's box placed by `matrix`.
    static Bounds WorldBounds(const Bounds& local, const Matrix4x4& matrix);

    /// Called for each camera that may draw the renderer, just before it does, so the mesh may be built to face it.
    /// Never called without graphics. Absent for nothing.
    virtual Ref<Mesh> MeshToDraw(const Camera& camera) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Material> OwnMaterial(size_t index);
    void Unlist();

    std::vector<Ref<Material>> m_materials;
    std::vector<Ref<Material>> m_ownMaterials;
    std::shared_ptr<const gpu::PropertySheet> m_properties;
    int m_listIndex = -1;
    int m_visibleFrame = -2;
};
