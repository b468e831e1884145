#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

/// Gives the renderer on its object a sorting layer and order, when it is enabled and when scripts ask.
class CustomRenderLayer : public Behaviour {
public:
    std::string _customSortingLayerName = "Default";
    int _customSortingOrder = 0;

    /// The renderer of the same object, fetched again when it is missing or destroyed.
    PROPERTY Ref<Renderer> Renderer();
    void UpdateLayer();

protected:
    void OnEnable() override;

private:
    Ref<::Renderer> m_renderer;
};

/// Sets up the particle system on its object when it is enabled: custom data on, both channels in vector mode with
/// the given components, and its renderer's mesh and vertex streams.
class ParticlesVertStream : public Behaviour {
public:
    Ref<Mesh> ParSysMesh;
    /// The components of custom data channel 1, and of channel 2; at most 4 are used.
    List<MinMaxCurve> CustomData0;
    List<MinMaxCurve> CustomData1;
    List<ParticleSystemVertexStream> CustomParSysVerStream;

protected:
    void OnEnable() override;

private:
    Ref<ParticleSystem> m_parSys;
};

/// Only carries its settings, for scenes and scripts.
class SetShaderTime : public Behaviour {
public:
    bool scaleFlag = false;
    /// 0 to 1 in authoring.
    float timeScale = 1.0f;
    bool initSkybox = true;
};

// Scripts and scenes name these two "morvane.Sfx.UV_Animation" and "morvane.Sfx.UV_Set".
/// Scrolls and stretches "_MainTex" of its renderer's shared material over scaled time: the tiling grows from 0 by
/// `m_tiling` x `m_tileSpeed` a second, and the offset by `m_offset` x `m_offsetSpeed` a second, each coordinate
/// jumping to -1 once it reaches 1. A speed of 0 switches its part off.
class SCRIPT_NAME("morvane.Sfx.UV_Animation") UV_Animation : public Behaviour {
public:
    Vector2 m_tiling = Vector2(1.0f, 1.0f);
    Vector2 m_offset = Vector2(0.0f, 0.0f);
    float m_tileSpeed = 0.0f;
    float m_offsetSpeed = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Renderer> m_render;
    Vector2 m_tempTiling;
    Vector2 m_tempOffset;
    int m_texID = Shader::PropertyToID("_MainTex");
};

/// Holds "_MainTex" of its renderer's shared material at a fixed tiling and offset, in every frame.
class SCRIPT_NAME("morvane.Sfx.UV_Set") UV_Set : public Behaviour {
public:
    bool m_tileFlag = false;
    bool m_offsetFlag = false;
    Vector2 m_tiling = Vector2(1.0f, 1.0f);
    Vector2 m_offset = Vector2(0.0f, 0.0f);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Renderer> m_render;
    int m_texID = Shader::PropertyToID("_MainTex");
};
