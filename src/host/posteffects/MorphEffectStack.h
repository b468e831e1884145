#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/math/Vector2.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

class MorphData;

/// One of three screen distortions: a twirl, a vortex or a mirror.
class MorphEffectStack final : public RefCounted {
public:
    enum class MorphType { Twirl = 0, Vortex = 1, Mirror = 2 };

    explicit MorphEffectStack(const Ref<MorphData>& data);

    Ref<MorphData> data;
    Ref<Shader> shader;
    Ref<Material> material;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void ReFillData(const Ref<MorphData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination);
    void Dispose();

private:
    void RenderDistortion(CommandBuffer& cmd, int pass, const RenderTargetId& source, const RenderTargetId& destination,
                          float angle, Vector2 center, Vector2 radius);
};

/// The settings of the distortion. Scripts may force the mirror at run time.
class MorphData final : public RefCounted {
public:
    bool enable = false;
    MorphEffectStack::MorphType mode = MorphEffectStack::MorphType::Mirror;
    /// In screen fractions; angles in degrees.
    Vector2 twirlRadius = Vector2(0.3f, 0.3f);
    float twirlAngle = 50.0f;
    Vector2 twirlCenter = Vector2(0.5f, 0.5f);
    Vector2 vortexRadius = Vector2(0.3f, 0.3f);
    float vortexAngle = 50.0f;
    Vector2 vortexCenter = Vector2(0.5f, 0.5f);
    bool mirror = false;

    PROPERTY bool runtimeEnable() const;
    PROPERTY void set_runtimeEnable(bool value);
    /// Setting it also sets `runtimeEnable`.
    PROPERTY bool runtimeMirror() const;
    PROPERTY void set_runtimeMirror(bool value);
    PROPERTY bool realEnable() const;
    PROPERTY MorphEffectStack::MorphType realMode() const;
    PROPERTY bool realMirror() const;

private:
    bool _runtimeEnable = false;
    bool _runtimeMirror = false;
};
