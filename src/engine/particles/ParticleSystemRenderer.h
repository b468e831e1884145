#pragma once

#include "engine/particles/EffectRenderer.h"

class ParticleSystem;

/// Draws the particles of the system on its object as squares that face the camera, the furthest first. A system
/// adds one when it wakes without one; it draws once it has a material.
class ParticleSystemRenderer : public EffectRenderer {
public:
    /// Seconds of each particle's way that its trail covers, when there is a trail material.
    float trailTime = 0.1f;

    PROPERTY Bounds bounds() const override;
    /// The second material, which draws a trail behind each particle, as wide as the particle, from where it was
    /// `trailTime` ago at its present velocity. Absent: no trails.
    PROPERTY Ref<Material> trailMaterial() const;
    PROPERTY void set_trailMaterial(const Ref<Material>& value);

protected:
    void Build(const Camera& camera) override;

private:
    void ShowSheet(const Ref<Texture>& sheet);
    void AddTrails(const ParticleSystem& system, Vector3 toCamera);

    /// The sprites' texture, as last put into the property block.
    Ref<Texture> m_sheet;
};
