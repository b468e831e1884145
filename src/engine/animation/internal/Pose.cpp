/*
 * Ties a clip's curves to the objects under a root and writes their values at a given time.
 * Building a pose parses each curve's type and property into a `Property`, finds its target, and
 * sorts it into a transform track or a field track. `Apply` then evaluates the curves without any
 * parsing, transforms first and fields after them. Targets are checked again at every use, because
 * they can go while the pose lives on.
 */
#include "engine/animation/internal/Pose.h"

#include "core/Format.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace animation {
namespace {

std::optional<Property> TransformProperty(std::string_view name, std::string_view part) {
    using enum Property::Kind;
    static constexpr std::pair<std::string_view, Property::Kind> kNames[] = {{"localPosition", Position},
                                                                             {"localRotation", Rotation},
                                                                             {"localEulerAngles", EulerAngles},
                                                                             {"localScale", Scale}};
    for (const auto& [known, kind] : kNames) {
        // "localRotation.w" gives axis 3, while "localPosition.w" finds nothing. The size is
        // tested as well, because `find` would also accept an empty part or a run such as "xy".
        const size_t axis = std::string_view(kind == Rotation ? "xyzw" : "xyz").find(part);
        if (name == known && part.size() == 1 && axis != std::string_view::npos)
            return Property{.kind = kind, .axis = axis};
    }
    return std::nullopt;
}

// Accepts serialized fields of component types only. Without a part the field itself must be a
// number; with one, the field must be a struct and the part a number in it.
std::optional<Property> FieldProperty(const TypeInfo& type, std::string_view name, std::string_view part) {
    const FieldInfo* field = type.FindField(name);
    if (!type.IsA(typeInfoOf<Component>) || !field || !field->Has(FieldInfo::Serialized))
        return std::nullopt;
    const FieldInfo* number = field;
    if (!part.empty())
        number = field->type->kind == ValueKind::Struct ? field->type->type->FindField(part) : nullptr;
    // Relies on the order of `ValueKind`: every kind up to `Double` passes as a number, and
    // `Fitted` converts the curve's float to it.
    if (!number || number->type->kind > ValueKind::Double)
        return std::nullopt;
    return Property{.type = &type, .field = field, .part = part.empty() ? nullptr : number};
}

// Curves give floats, so a bool is true above 0.5, and an integer is rounded and held to its
// type's range: 300 becomes 255 where the maximum is 255.
Variant Fitted(float value, const ValueType& type) {
    if (type.kind == ValueKind::Bool)
        return value > 0.5f;
    if (type.kind == ValueKind::Integer)
        return std::clamp<int64_t>(Mathf::RoundToInt(value), type.min, type.max);
    return value;
}

} // namespace

Property Property::Of(const ClipCurve& curve) {
    const std::string_view text = curve.property;
    // Only the first dot splits, so "blendShape.Smile.L" means the shape "Smile.L". Without a dot
    // the whole text is the name and the part is empty.
    const size_t dot = text.find('.');
    const std::string_view name = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? "" : text.substr(dot + 1);

    std::optional<Property> property;
    const TypeInfo* type = types::Find(curve.type);
    if (type == &typeInfoOf<SkinnedMeshRenderer> && name == "blendShape" && !part.empty())
        property = Property{.kind = Kind::BlendShape, .type = type, .shape = std::string(part)};
    else if (type)
        property = type == &typeInfoOf<Transform> ? TransformProperty(name, part) : FieldProperty(*type, name, part);
    if (!property)
        throw ArgumentError(text::Format("\"{0}\" of \"{1}\" cannot be animated", curve.property, curve.type));
    return *property;
}

Pose::Pose(const AnimationClip& clip, const SceneObject& root) {
    for (const ClipCurve& curve : clip.curves()) {
        const Ref<Transform> target = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        if (!target || !curve.curve)
            continue;
        // Parsed only once the target is found, so a curve that cannot be animated throws from
        // this constructor only if its object exists.
        const Property property = Property::Of(curve);
        if (property.kind != Property::Kind::Field && property.kind != Property::Kind::BlendShape)
            TrackOf(target, property.kind).axes[property.axis] = curve.curve;
        else if (const Ref<Component> component = target->GetComponent(*property.type))
            m_fields.push_back({component, property, curve.curve});
    }
}

// Gathers the axes of one value in one track, so that a position with three curves is set once and
// not three times. The search starts at the newest track, where the curves of one value meet when
// they follow each other. The reference holds only until the next track is added.
Pose::TransformTrack& Pose::TrackOf(const Ref<Transform>& target, Property::Kind kind) {
    const auto found = std::find_if(m_transforms.rbegin(), m_transforms.rend(), [&](const TransformTrack& track) {
        return track.target == target && track.kind == kind;
    });
    return found != m_transforms.rend() ? *found : m_transforms.emplace_back(TransformTrack{target, kind});
}

void Pose::Apply(float time) const {
    for (const TransformTrack& track : m_transforms) {
        if (track.target)
            track.Apply(time);
    }
    for (const FieldTrack& track : m_fields) {
        if (track.target)
            track.Apply(time);
    }
}

void Pose::TransformTrack::Apply(float time) const {
    // An axis without a curve gets the value passed as `kept`, so a clip that moves only x leaves
    // y and z of a position where they are.
    const auto at = [&](size_t axis, float kept) { return axes[axis] ? axes[axis]->Evaluate(time) : kept; };
    const auto over = [&](Vector3 kept) { return Vector3(at(0, kept.x), at(1, kept.y), at(2, kept.z)); };
    if (kind == Property::Kind::Position) {
        target->set_localPosition(over(target->localPosition()));
    } else if (kind == Property::Kind::Scale) {
        target->set_localScale(over(target->localScale()));
    } else if (kind == Property::Kind::EulerAngles) {
        // An angle without a curve is 0: read back from a rotation, it would flip once x passes 90 degrees.
        target->set_localEulerAngles(over(Vector3::zero));
    } else {
        const Quaternion kept = target->localRotation();
        target->set_localRotation({at(0, kept.x), at(1, kept.y), at(2, kept.z), at(3, kept.w)});
    }
}

void Pose::FieldTrack::Apply(float time) const {
    const float value = curve->Evaluate(time);
    if (property.kind == Property::Kind::BlendShape) {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(*target);
        // Looked up at every use, since the renderer's mesh can be another one by now. Without a
        // mesh or a shape of that name nothing is set.
        const int shape = renderer.sharedMesh ? renderer.sharedMesh->GetBlendShapeIndex(property.shape) : -1;
        // Compared after clamping, so a curve value of 130 does not set a weight again that
        // already stands at 100.
        if (shape >= 0 && renderer.GetBlendShapeWeight(shape) != std::clamp(value, 0.0f, 100.0f))
            renderer.SetBlendShapeWeight(shape, value);
        return;
    }
    if (!property.part) {
        property.field->Set(target.counted(), Fitted(value, *property.field->type));
        return;
    }
    // A part is changed by way of the whole: the struct is read, one number in it is replaced, and
    // the struct is set back, which keeps its other parts.
    const Variant whole = property.field->Get(target.counted());
    if (void* record = whole.TryStruct(*property.field->type->type)) {
        property.part->Set(record, Fitted(value, *property.part->type));
        property.field->Set(target.counted(), whole);
    }
}

} // namespace animation
