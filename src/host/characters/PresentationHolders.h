#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/DataAsset.h"

/// Holds the mecha that a character shows, for the scripts.
class MechaTextureTrans : public Behaviour {
public:
    Ref<SceneObject> showingMecha;
};

/// Meshes that a template carries for the scripts.
class MeshBundle : public DataAsset {
public:
    Array<Ref<Mesh>> meshes;
};

/// Animation clips that a template carries for the scripts.
class AnimationClipBundle : public DataAsset {
public:
    Array<Ref<AnimationClip>> clips;
};
