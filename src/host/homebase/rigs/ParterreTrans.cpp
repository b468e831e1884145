/*
 * Prepares the flower beds below this node: it renames them with running numbers, fits out their
 * child nodes and records them in ParterreDatas. It can run again on the same beds, because
 * numbers are replaced and existing boxes and children are reused.
 */
#include "host/homebase/rigs/ParterreTrans.h"

#include "core/Format.h"
#include "core/Number.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace Morvane::Citadel {
namespace {

// One character more than "HuaTai". "HuaTaiA" becomes "HuaTaiA_1", and a later run cuts that back
// to "HuaTaiA" before it adds a number, so suffixes do not pile up.
constexpr size_t kBedNameKept = 7;

/// The first `count` characters of UTF-8 text; none when it has fewer.
std::optional<std::string> FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; characters < count; ++characters) {
        if (end >= text.size())
            return std::nullopt;
        ++end;
        // Bytes of the form 10xxxxxx continue a UTF-8 character; passing over them keeps the cut
        // from splitting one.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

Ref<Transform> DirectChild(Transform& parent, std::string_view name) {
    for (int index = 0; index < parent.childCount(); ++index) {
        Transform& child = parent.GetChild(index);
        if (child.name() == name)
            return &child;
    }
    return nullptr;
}

Transform& ChildAtOrigin(Transform& bed, const char* name) {
    Ref<Transform> child = DirectChild(bed, name);
    if (!child) {
        child = &New<SceneObject>(name)->transform();
        child->SetParent(&bed, true);
    }
    // Comes after the parent is set, since a local position is measured from the parent. A child
    // that already existed is moved to the origin too.
    child->set_localPosition(Vector3::zero);
    return *child;
}

void Prepare(Transform& bed) {
    for (const Ref<MeshRenderer>& renderer : bed.gameObject().GetComponentsInChildren<MeshRenderer>(false))
        renderer->gameObject().GetOrAddComponent<BoxCollider>();
    // An existing "triggerArea" keeps its place, unlike "handle" and "plant" below, which go back
    // to the origin on each run.
    if (!DirectChild(bed, "triggerArea"))
        ChildAtOrigin(bed, "triggerArea");
    for (const char* dropped : {"collider", "trigger"}) {
        if (const Ref<Transform> child = DirectChild(bed, dropped))
            Object::DestroyImmediate(&child->gameObject());
    }
    ChildAtOrigin(bed, "handle");
    ChildAtOrigin(bed, "plant");
}

} // namespace

ParterreData::ParterreData(const std::string& parterreId, const Ref<Transform>& trans) {
    this->parterreId = parterreId;
    this->trans = trans;
}

void ParterreTrans::UpdateParterre() {
    ParterreDatas = List<Ref<ParterreData>>();
    const List<Ref<Transform>> beds = TransformUtil::FindChildrenStartsWith(transform(), "HuaTai", false, true);
    int index = startIndex;
    for (const Ref<Transform>& bed : beds) {
        const std::optional<std::string> kept = FirstCharacters(bed->name(), kBedNameKept);
        if (!kept)
            throw ArgumentError(
                text::Format("the flower bed \"{0}\" has a name of fewer than seven characters", bed->name()));
        bed->set_name(*kept + "_" + std::to_string(index));
        Prepare(*bed);
        // Recorded after the renaming, so the id is the numbered name.
        ParterreDatas.Add(New<ParterreData>(bed->name(), bed));
        // Wraps at the largest int, where a plain signed addition would be undefined.
        index = number::WrappingAdd(index, 1);
    }
}

} // namespace Morvane::Citadel
