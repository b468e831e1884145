/*
 * Builds engine objects from a JSON document in two phases. `BuildObject` creates the whole
 * hierarchy, registers ids and queues each component with its JSON in `m_unfilled`; `FillAll` then
 * sets the fields and afterwards calls `OnAfterDeserialize`. References are resolved in the second
 * phase, through `ReadSpecial`, `ReadReference` and `Narrow`, when the scene objects and
 * components they may name exist. What is created goes into `m_roots` or `m_assets` at once, so
 * that the destructor can undo a reading that did not reach the end of `FillAll`.
 */
#include "engine/serialization/internal/ObjectReader.h"

#include "core/Format.h"
#include "core/HtmlColor.h"
#include "core/Text.h"
#include "engine/math/Color32.h"
#include "engine/scene/LayerMask.h"

namespace serialization {
namespace {

// Read by `ReadType`, `Register` and `CreateAsset`, and passed to `Fill` because they are not
// fields of the target.
constexpr std::string_view kHeaderKeys[] = {"$type", "$id", "$name"};

bool IsText(const JToken& token) {
    return token.type() == JTokenType::String;
}

Color32 ParseColor(const std::string& html) {
    const std::optional<uint32_t> rgba = text::TryParseHtmlColor(html);
    if (!rgba)
        throw CastError(text::Format("\"{0}\" is no colour", html));
    // Red is in the highest byte: 0xFF800040 gives 255, 128, 0, 64. The cast keeps the low 8 bits
    // of each shifted value.
    const auto channel = [&](int shift) { return static_cast<uint8_t>(*rgba >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

int ParseLayer(const std::string& name) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer < 0)
        throw CastError(text::Format("there is no layer \"{0}\"", name));
    return layer;
}

/// A scene object stands for its components, and a component for its object and its siblings.
Ref<Object> Narrow(const Ref<Object>& found, const TypeInfo& type) {
    // An exact match wins, then the scene object, then a component on it. A `Transform` field that
    // refers to a scene object thus gets that object's transform.
    if (type.Matches(*found))
        return found;
    const Ref<Component> component = Cast<Component>(found);
    const Ref<SceneObject> object = component ? Ref(&component->gameObject()) : Cast<SceneObject>(found);
    if (object && type.Matches(*object))
        return object;
    if (Ref<Component> match = object ? object->GetComponent(type) : nullptr)
        return match;
    throw CastError(text::Format("\"{0}\" neither is nor has a {1}", found->name(), type.name));
}

} // namespace

ObjectReader::~ObjectReader() {
    if (m_succeeded)
        return;
    // Children are not listed here, as they hang below their roots. Assets that came from the
    // resolver are not in `m_assets` and are left alone.
    for (const Ref<SceneObject>& root : m_roots)
        Object::DestroyImmediate(root);
    for (const Ref<Object>& asset : m_assets)
        Object::DestroyImmediate(asset);
}

template <class Visitor>
void ObjectReader::ForEachEntry(const JObject& owner, std::string_view key, Visitor visit) {
    const Ref<JToken> entries = owner.Get(key);
    // A missing list counts as an empty one.
    if (!entries)
        return;
    const Step step(*this, key);
    const int count = Located([&] { return entries->ToArray().Count(); });
    for (int index = 0; index < count; ++index) {
        // Lives for one round, so that the index is part of the path while this entry and whatever
        // is nested in it are read.
        const Step element(*this, index);
        Located([&] { visit(entries->ToArray().Get(index).ToObject()); });
    }
}

template <class T>
std::optional<T> ObjectReader::Member(const JObject& members, std::string_view key) {
    const Step step(*this, key);
    const Ref<JToken> token = members.Get(key);
    // An absent key gives nullopt and not a default value, which leaves the default to the caller.
    return token ? std::optional<T>(Read<T>(*token)) : std::nullopt;
}

void ObjectReader::RefuseOtherKeys(const JObject& members, std::initializer_list<std::string_view> known) {
    for (const std::string& key : members.keys()) {
        // A misspelt key such as "postion" stops the load instead of being dropped silently.
        if (std::ranges::find(known, key) == known.end())
            throw CastError(text::Format("unknown member \"{0}\"", key));
    }
}

std::vector<Ref<SceneObject>> ObjectReader::ReadScene(const JObject& document) {
    RefuseOtherKeys(document, {"objects"});
    // Every root is built before any field is filled, so a component of the first root can refer
    // to the last.
    ForEachEntry(document, "objects", [&](const JObject& members) { BuildObject(members, nullptr); });
    FillAll();
    return m_roots;
}

Ref<SceneObject> ObjectReader::ReadTemplate(const JObject& document) {
    Ref<SceneObject> root = BuildObject(document, nullptr);
    FillAll();
    return root;
}

Ref<Object> ObjectReader::ReadDataAsset(const JObject& document) {
    Ref<Object> asset = CreateAsset(document);
    // Queued like a component, so that `FillAll` handles it and marks the reading as successful.
    // `CreateAsset` has already registered its "$id", so its fields may refer to the asset itself.
    m_unfilled.push_back({asset, const_cast<JObject*>(&document), m_path});
    FillAll();
    return asset;
}

Ref<SceneObject> ObjectReader::BuildObject(const JObject& members, const Ref<Transform>& parent) {
    RefuseOtherKeys(
        members, {"$id", "name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"});
    Ref<SceneObject> object = SceneObject::CreateDetached(Member<std::string>(members, "name").value_or(""));
    // Listed as a root first, so that the destructor finds it if `SetParent` throws. Once it has a
    // parent it goes with that parent's root, and the entry is taken off again.
    m_roots.push_back(object);
    if (parent) {
        object->transform().SetParent(parent, false);
        m_roots.pop_back();
    }
    Register(*object, members);
    ReadObjectHeader(*object, members);
    ForEachEntry(members, "components", [&](const JObject& component) { BuildComponent(*object, component); });
    ForEachEntry(members, "children", [&](const JObject& child) { BuildObject(child, &object->transform()); });
    return object;
}

void ObjectReader::ReadObjectHeader(SceneObject& object, const JObject& members) {
    object.SetActive(Member<bool>(members, "active").value_or(true));
    object.set_tag(Member<std::string>(members, "tag").value_or(object.tag()));
    if (const Ref<JToken> layer = members.Get("layer")) {
        const Step step(*this, "layer");
        // A layer is given by name or by number; without the member the object keeps the layer it
        // was created with.
        Located([&] { object.set_layer(IsText(*layer) ? ParseLayer(layer->ToString()) : Read<int>(*layer)); });
    }
    Transform& transform = object.transform();
    transform.set_localPosition(Member<Vector3>(members, "position").value_or(Vector3::zero));
    transform.set_localRotation(Member<Quaternion>(members, "rotation").value_or(Quaternion::identity));
    transform.set_localScale(Member<Vector3>(members, "scale").value_or(Vector3::one));
}

void ObjectReader::BuildComponent(SceneObject& owner, const JObject& members) {
    const Type type = ReadType(members);
    // A scene object already has its transform, so an entry of that type adds nothing and fills
    // the existing one. Its fields are set in `FillAll`, after the "position", "rotation" and
    // "scale" of the object.
    const Ref<Component> component = type == TypeOf<Transform>() ? &owner.transform() : owner.AddComponent(type);
    Register(*component, members);
    // The const is cast away to hold the JSON in a `Ref`; it is not written to here.
    m_unfilled.push_back({component, const_cast<JObject*>(&members), m_path});
}

Ref<Object> ObjectReader::CreateAsset(const JObject& members) {
    const Type type = ReadType(members);
    // Components and scene objects are refused because they belong in a hierarchy, which
    // `BuildObject` makes. A type without `create` cannot be made at all.
    if (!type->create || !type->IsA(typeInfoOf<Object>) || type->IsA(typeInfoOf<Component>) ||
        type->IsA(typeInfoOf<SceneObject>))
        throw CastError(text::Format("{0} is no asset that JSON can describe", type->name));
    // Stored before the name and id are read, since either can throw and the destructor must then
    // find the asset.
    Ref<Object> asset = m_assets.emplace_back(Cast<Object>(type->create()));
    if (const std::optional<std::string> name = Member<std::string>(members, "$name"))
        asset->set_name(*name);
    Register(*asset, members);
    return asset;
}

Ref<Object> ObjectReader::BuildInlineAsset(const JObject& members) {
    Ref<Object> asset = CreateAsset(members);
    // Filled at once, while the field that holds it is being read, and not queued. Its
    // `OnAfterDeserialize` therefore runs before those of the queued objects, some of which may
    // have no fields yet. Its "$id" is known just to references read later.
    Fill(*asset, members, kHeaderKeys);
    asset->OnAfterDeserialize();
    return asset;
}

Type ObjectReader::ReadType(const JObject& members) {
    const Type type = Member<Type>(members, "$type").value_or(nullptr);
    if (!type)
        throw CastError("the member \"$type\" is missing");
    return type;
}

void ObjectReader::Register(Object& object, const JObject& members) {
    const std::optional<std::string> id = Member<std::string>(members, "$id");
    // Objects, components and assets share one set of ids. `try_emplace` leaves the first owner in
    // place and reports the duplicate.
    if (id && !m_byId.try_emplace(*id, &object).second)
        throw CastError(text::Format("the id \"{0}\" is used twice", *id));
}

void ObjectReader::FillAll() {
    // Nothing called from `Fill` in this class may add to `m_unfilled`, or this loop's iterators
    // would break; inline assets are filled directly for that reason too.
    for (const Unfilled& entry : m_unfilled) {
        m_path = entry.path;
        Located([&] { Fill(*entry.target, *entry.members, kHeaderKeys); });
    }
    // A second loop, so that a callback can rely on the fields of the other queued objects.
    for (const Unfilled& entry : m_unfilled) {
        m_path = entry.path;
        Located([&] { entry.target->OnAfterDeserialize(); });
    }
    // Must stay last: an error in any field or callback above has to leave it false for the
    // clean-up.
    m_succeeded = true;
}

std::optional<Variant> ObjectReader::ReadSpecial(const JToken& token, const ValueType& type) {
    const Ref<JArray> array = token.AsArray();
    if (type.kind == ValueKind::Object && type.type->IsA(typeInfoOf<Object>))
        return Narrow(ReadReference(token, *type.type), *type.type);
    // Three numbers are Euler angles; an array of another length falls through to the nullopt
    // below.
    if (type.type == &typeInfoOf<Quaternion> && array && array->Count() == 3)
        return Quaternion::Euler(Read<Vector3>(token));
    if (type.type == &typeInfoOf<Color32> && IsText(token))
        return ParseColor(token.ToString());
    if (type.type == &typeInfoOf<Color> && IsText(token))
        return Color(ParseColor(token.ToString()));
    // Three numbers leave out alpha, which becomes 1: [1, 0.5, 0] gives (1, 0.5, 0, 1).
    if (type.type == &typeInfoOf<Color> && array && array->Count() == 3) {
        const auto rgb = Read<Vector3>(token);
        return Color(rgb.x, rgb.y, rgb.z, 1.0f);
    }
    return std::nullopt;
}

Ref<Object> ObjectReader::ReadReference(const JToken& token, const TypeInfo& type) {
    const Ref<JObject> members = token.AsObject();
    // Tested before the count, since an inline asset has its fields beside "$type".
    if (members && members->ContainsKey("$type"))
        return BuildInlineAsset(*members);
    if (!members || members->Count() != 1 || !(members->ContainsKey("$ref") || members->ContainsKey("$asset")))
        token.ThrowNot("{\"$ref\": ...} or {\"$asset\": ...}");
    if (const std::optional<std::string> name = Member<std::string>(*members, "$ref"))
        return FindLocal(*name);

    // The count and key tests above leave "$asset" as the one member, so the optional has a value
    // here.
    const std::string path = *Member<std::string>(*members, "$asset");
    // For a component field the resolver is asked for a scene object; `Narrow` then picks the
    // component from it.
    Ref<Object> asset = m_resolver(path, type.IsA(typeInfoOf<Component>) ? TypeOf<SceneObject>() : type);
    if (!asset)
        throw CastError(text::Format("the asset \"{0}\" was not found", path));
    return asset;
}

/// By id, or else by a path of names that begins with a root's.
Ref<Object> ObjectReader::FindLocal(const std::string& name) const {
    if (const auto found = m_byId.find(name); found != m_byId.end())
        return found->second;
    // "Ship/Mast/Flag" looks for a root "Ship" and, below it, "Mast/Flag". Roots may share a name:
    // if the path is not found under one, the next is tried.
    const size_t slash = name.find('/');
    for (const Ref<SceneObject>& root : m_roots) {
        if (root->name() != name.substr(0, slash))
            continue;
        if (slash == std::string::npos)
            return root;
        if (const Ref<Transform> found = root->transform().Find(name.substr(slash + 1)))
            return &found->gameObject();
    }
    throw CastError(text::Format("no object has the id or path \"{0}\"", name));
}

} // namespace serialization
