/*
 * Declares the reader behind `SceneLoader`, a strict `JsonMapper` that adds scene hierarchies, ids
 * and references to the plain mapping of JSON to fields.
 */
#pragma once

#include <map>

#include "core/json/JsonMapper.h"
#include "engine/serialization/SceneLoader.h"

namespace serialization {

/// Reads one file: first the hierarchy with empty components, then their fields, so that a reference may point
/// forward. Unless the reading succeeds, it destroys what it made.
class ObjectReader final : private JsonMapper {
public:
    explicit ObjectReader(AssetResolver resolver) : JsonMapper(Mode::Strict), m_resolver(std::move(resolver)) {}
    ~ObjectReader() override;

    // Call one of the three reading methods, once per reader: the lists and `m_succeeded` are not
    // reset, so a later failure would not be cleaned up.
    std::vector<Ref<SceneObject>> ReadScene(const JObject& document);
    Ref<SceneObject> ReadTemplate(const JObject& document);
    Ref<Object> ReadDataAsset(const JObject& document);

private:
    struct Unfilled {
        Ref<Object> target;
        Ref<JObject> members;
        // The place in the document, put back into `m_path` when the fields are filled, so that
        // errors name the right spot.
        std::string path;
    };

    template <class Visitor>
    void ForEachEntry(const JObject& owner, std::string_view key, Visitor visit);
    template <class T>
    std::optional<T> Member(const JObject& members, std::string_view key);
    void RefuseOtherKeys(const JObject& members, std::initializer_list<std::string_view> known);

    Ref<SceneObject> BuildObject(const JObject& members, const Ref<Transform>& parent);
    void ReadObjectHeader(SceneObject& object, const JObject& members);
    void BuildComponent(SceneObject& owner, const JObject& members);
    Ref<Object> BuildInlineAsset(const JObject& members);
    Ref<Object> CreateAsset(const JObject& members);
    Type ReadType(const JObject& members);
    void Register(Object& object, const JObject& members);
    void FillAll();

    // Takes the values that need more than plain mapping, such as references and short forms of
    // colours and rotations; nullopt means it has no special reading for the value.
    std::optional<Variant> ReadSpecial(const JToken& token, const ValueType& type) override;
    Ref<Object> ReadReference(const JToken& token, const TypeInfo& type);
    Ref<Object> FindLocal(const std::string& name) const;

    AssetResolver m_resolver;
    std::vector<Ref<SceneObject>> m_roots;
    // Assets created from this document, both inline ones and a data asset itself.
    std::vector<Ref<Object>> m_assets;
    std::vector<Unfilled> m_unfilled;
    std::map<std::string, Ref<Object>> m_byId;
    // Set at the end of `FillAll`; while it is false the destructor destroys the roots and assets.
    bool m_succeeded = false;
};

} // namespace serialization
