/*
 * Collects the skinned renderers whose names end in one of the listed endings, prepares their
 * materials for blending at full alpha, and lets callers set a float property on all of them.
 * Awake must fill the list before the other methods can have an effect.
 */
#include "host/characters/TransparentMecha.h"

#include "core/Text.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {

int SurfaceId() {
    static const int id = Shader::PropertyToID("_Surface");
    return id;
}

int AlphaId() {
    static const int id = Shader::PropertyToID("_Alpha");
    return id;
}

} // namespace

void TransparentMecha::Awake() {
    mechaSkinRenders.Clear();
    for (const Ref<SkinnedMeshRenderer>& renderer : gameObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        const std::string& name = renderer->name();
        // Endings are compared with case. The break keeps a renderer that fits several endings
        // from being listed twice.
        for (const std::string& ending : MechaExts.items())
            if (name.ends_with(ending)) {
                mechaSkinRenders.Add(renderer);
                break;
            }
    }
}

void TransparentMecha::Start() {
    for (const Ref<SkinnedMeshRenderer>& renderer : mechaSkinRenders.Copy()) {
        if (!renderer)
            continue;
        for (const Ref<Material>& material : renderer->materials()) {
            if (!material)
                continue;
            material->SetFloat(SurfaceId(), 1.0f);
            material->SetFloat(AlphaId(), 1.0f);
            EngineUtil::SetupMaterialBlendMode(*material, false);
        }
    }
}

// Writes whichever float property is named, not only alpha, and leaves the value unclamped.
// Destroyed renderers and empty material slots are skipped.
void TransparentMecha::ChangeAlphaValue(const std::string& propertyName, float value) {
    const int id = Shader::PropertyToID(propertyName);
    for (const Ref<SkinnedMeshRenderer>& renderer : mechaSkinRenders.Copy()) {
        if (!renderer)
            continue;
        for (const Ref<Material>& material : renderer->materials())
            if (material)
                material->SetFloat(id, value);
    }
}
