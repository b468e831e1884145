/*
 * Shakes a set of particle trail objects round fixed places and gives each its own colours.
 * `Start` records the rest places that `Update` jitters from, and tints both the particle and the
 * trail materials. `OnEnable` makes the trail tints again. The script table and its function are
 * only held here, from `SetManager` until the group is destroyed.
 */
#include "host/battle/lines/LineGroup.h"

#include "engine/graphics/Material.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

Ref<ParticleSystemRenderer> RendererOf(const LineGroup::Line& line) {
    return line.lineObj ? line.lineObj->GetComponent<ParticleSystemRenderer>() : nullptr;
}

} // namespace

void LineGroup::SetManager(const Ref<LuaTable>& luaTable) {
    manager = luaTable;
    // Passing null clears the function together with the table.
    skip = luaTable ? Delegate<void(Ref<LuaTable>)>(luaTable->GetFunction("SkipAll")) : nullptr;
}

void LineGroup::TintTrail(const Line& line) {
    const Ref<ParticleSystemRenderer> renderer = RendererOf(line);
    if (!renderer || !trailMaterial)
        return;
    // Each line gets its own copy, since colours set on the shared `trailMaterial` would show on
    // every line that uses it.
    const Ref<Material> trail = New<Material>(*trailMaterial);
    trail->SetColor("_TintColor", line.mainColor);
    trail->SetColor("_NoiseColor", line.noiseColor);
    renderer->set_trailMaterial(trail);
}

void LineGroup::Start() {
    for (Line& line : lines.items()) {
        if (!line.lineObj)
            continue;
        // The rest place must be read before the first jitter, or the line would keep a random
        // shift for good.
        line.localPosition = line.lineObj->transform().localPosition();
        if (const Ref<ParticleSystemRenderer> renderer = RendererOf(line)) {
            if (const Ref<Material> own = renderer->material())
                own->SetColor("_TintColor", line.mainColor);
        }
        TintTrail(line);
    }
}

void LineGroup::OnEnable() {
    // The copies are built from the present colours, so a colour changed in `lines` shows on the
    // trail after the next enabling.
    for (const Line& line : std::vector(lines.items()))
        TintTrail(line);
}

void LineGroup::Update() {
    for (const Line& line : lines.items()) {
        if (!line.lineObj)
            continue;
        const Vector3 jitter(Random::Range(-frequency, frequency), Random::Range(-frequency, frequency),
                             Random::Range(-frequency, frequency));
        // The jitter is added to the rest place and not to the last position, so a line cannot
        // drift: with a `frequency` of 0.5 it stays within 0.5 on each axis.
        line.lineObj->transform().set_localPosition(line.localPosition + jitter);
    }
}

void LineGroup::OnDestroy() {
    manager = nullptr;
    skip = nullptr;
}
