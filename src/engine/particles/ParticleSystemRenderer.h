#pragma once

#include "engine/particles/EffectRenderer.h"

/// Draws the particles of the system on its object as squares that face the camera, the furthest first. A system
/// adds one when it wakes without one; it draws once it has a material.
class ParticleSystemRenderer : public EffectRenderer {
public:
    PROPERTY Bounds bounds() const override;

protected:
    void Build(const Camera& camera) override;

private:
    void ShowSheet(const Ref<Texture>& sheet);

    /// The sprites' texture, as last put into the property block.
    Ref<Texture> m_sheet;
};
