#pragma once

#include "core/Collections.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Morvane {

namespace toon {
/// `CartoonLight::maxPropCount` held to 0 to 1024, for the loops and arrays that it sizes: a script may set it to
/// any number.
int SlotCount();
} // namespace toon

/// Lights toon-shaded characters by directions of its own instead of the scene's lights. It holds five rotations and
/// five colours, one per light slot; each registered character renderer belongs to one slot. The toon shader reads
/// element `_LightDirGroupIndex` x `_LightDirPropCount` + `_LightDirPropIndex` of the global `_LightDirArray`, whose
/// first five directions come from the default rotations and the next five from the current ones. The light enabled
/// last is current, and writes the slot and group numbers into the registered renderers' materials.
class CartoonLight : public Behaviour {
public:
    /// A registered renderer. Equal when renderer and root are the same objects (a destroyed one counting as none);
    /// the flag is not compared, so the registry keeps the record as first added.
    struct RendererData {
        Ref<Renderer> renderer;
        /// The root of the character; a renderer whose root is the light's location reads the current group.
        Ref<Transform> rootTransform;
        /// Write into the shared materials rather than the renderer's own copies.
        bool sharedTempMaterial = false;

        bool Equals(const RendererData& other) const;
        bool operator==(const RendererData& other) const { return Equals(other); }
        int GetHashCode() const;
    };

    /// A slot's direction (x, y, z; w 0) and colour, for the per-material path.
    struct Data {
        Vector4 direction;
        Color color;
    };

    static inline int maxPropCount = 5;
    static inline int maxGroupCount = 2;
    static inline int LightDirID = Shader::PropertyToID("_LightDir");
    /// 0: no colour reaches a material.
    static inline int LightColorID = 0;
    /// 0: no colour array is published.
    static inline int LightColorArrayID = 0;
    static inline int LightDirArrayID = Shader::PropertyToID("_LightDirArray");
    static inline int LightDirGroupIndexID = Shader::PropertyToID("_LightDirGroupIndex");
    static inline int LightDirPropIndexID = Shader::PropertyToID("_LightDirPropIndex");
    static inline int LightDirPropCountID = Shader::PropertyToID("_LightDirPropCount");
    /// What was published last, group by group.
    static inline Array<Vector4> lightDirArray = Array<Vector4>::OfLength(10);
    static inline Array<Vector4> lightColorArray = Array<Vector4>::OfLength(10);

    List<Data> dataList;
    List<Data> defaultDataList;
    /// Euler angles in degrees of slots 0 to 4, relative to the light's transform.
    Vector3 rotation1;
    Vector3 rotation2;
    Vector3 rotation3;
    Vector3 rotation4;
    Vector3 rotation5;
    Color color1;
    Color color2;
    Color color3;
    Color color4;
    Color color5;

    /// False for a slot outside 0 to 4, or a record that the slot holds already.
    static bool RegisterRenderer(int index, const RendererData& rendererData);
    /// False for a slot outside 0 to 4, or a record that it does not hold.
    static bool UnregisterRenderer(int index, const RendererData& rendererData);
    /// The current light, or none.
    PROPERTY static Ref<CartoonLight> ins();
    /// The enabled lights, the one enabled last at the end.
    PROPERTY static List<Ref<CartoonLight>> insList();

    void RefreshTotal();
    void SetGlobalShaderData();
    void SetRenderersIndex();
    void SetRotation(int index, Vector3 euler);
    Vector3 GetRotation(int index);
    void SetColor(int index, Color color);
    Color GetColor(int index);
    virtual Vector3 GetDefaultRotation(int index);
    virtual Color GetDefaultColor(int index);

    /// The per-material path: "_LightDir" and the colour written into each renderer's materials.
    void EnsureDataList();
    void ReFillData(Vector3 euler, Color color, int index);
    void ReFillDefaultData(Vector3 euler, Color color, int index);
    void SetRenderers();

    void PlayAnim(const std::string& a);
    void PlayOnTrans(const Ref<Transform>& trans, int hsState);
    void ParentTo(const Ref<Transform>& trans);
    void SelfEnable(bool a);

    PROPERTY Ref<Transform> cachedTrans() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Ref<Transform> _cachedTrans;
    Ref<Transform> _locationTrans;
    Ref<Animator> m_anim;

private:
    static void addIns(CartoonLight& light);
    static void removeIns(CartoonLight& light);
    Vector4 GetRealRotation(Vector3 euler);
    void SetRendererIndex(const RendererData& rendererData, int propIndex);
    void SetRenderer(const RendererData& rendererData, int index);
};

} // namespace Morvane
