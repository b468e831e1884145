#pragma once

#include "core/Collections.h"
#include "core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "lua/LuaReference.h"

class Material;

/// Lines of particle trails that jitter round their rest places each frame, each with its own tint of the trail
/// material.
class LineGroup : public Behaviour {
public:
    /// One line: an object with a particle system whose renderer draws trails.
    struct Line {
        Ref<SceneObject> lineObj;
        /// Its rest place, taken at the group's first frame.
        Vector3 localPosition;
        /// Not used.
        Vector3 offset;
        Color mainColor = Color::white;
        Color noiseColor = Color::white;
    };

    Ref<Material> trailMaterial;
    /// How far a line strays, in local metres.
    float frequency = 0.5f;
    READONLY Ref<LuaTable> manager;
    /// The manager's "SkipAll".
    READONLY Delegate<void(Ref<LuaTable>)> skip;
    List<Line> lines;

    /// Keeps the script table that manages the group, and its "SkipAll".
    void SetManager(const Ref<LuaTable>& luaTable);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TintTrail(const Line& line);
};
