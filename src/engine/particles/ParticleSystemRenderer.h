#pragma once

#include "engine/particles/EffectRenderer.h"

class ParticleSystem;

/// What the renderer sends to shaders for each vertex. The position always goes; colour and texture coordinates go
/// when listed (else white and 0). `AgePercent` is the particle's share of its life in texture channel 2's x;
/// `Custom1XYZW` is custom data channel 1 in texture channel 3 (attribute 6) and `Custom2XYZW` channel 2 in the
/// tangents (attribute 2); `Normal` gives a mesh particle its mesh's normals.
enum class ParticleSystemVertexStream {
    Position = 0,
    Normal = 1,
    Color = 2,
    UV = 3,
    AgePercent = 4,
    Custom1XYZW = 5,
    Custom2XYZW = 6
};

/// Draws the particles of the system on its object as squares that face the camera, the furthest first. A system
/// adds one when it wakes without one; it draws once it has a material.
class ParticleSystemRenderer : public EffectRenderer {
public:
    /// Seconds of each particle's way that its trail covers, when there is a trail material.
    float trailTime = 0.1f;
    /// Drawn at each particle instead of a square that faces the camera, scaled by the particle's size, when set.
    Ref<Mesh> mesh;

    PROPERTY Bounds bounds() const override;
    /// The second material, which draws a trail behind each particle, as wide as the particle, from where it was
    /// `trailTime` ago at its present velocity. Absent: no trails.
    PROPERTY Ref<Material> trailMaterial() const;
    PROPERTY void set_trailMaterial(const Ref<Material>& value);
    /// Position, colour and texture coordinates at first; an empty list sends the position alone.
    void SetActiveVertexStreams(const std::vector<ParticleSystemVertexStream>& streams);
    std::vector<ParticleSystemVertexStream> GetActiveVertexStreams() const { return m_streams; }

protected:
    void Build(const Camera& camera) override;

private:
    void ShowSheet(const Ref<Texture>& sheet);
    void AddTrails(const ParticleSystem& system, Vector3 toCamera);

    bool Sends(ParticleSystemVertexStream stream) const;

    /// The sprites' texture, as last put into the property block.
    Ref<Texture> m_sheet;
    SERIALIZED std::vector<ParticleSystemVertexStream> m_streams = {
        ParticleSystemVertexStream::Position, ParticleSystemVertexStream::Color, ParticleSystemVertexStream::UV};
};
