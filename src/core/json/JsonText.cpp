#include "core/Text.h"
#include "core/json/JsonWriter.h"
#include "core/json/internal/Limits.h"

namespace {

class TreeBuilder final : public json::Handler {
public:
    Ref<JToken> root;

    void Null() override { Add(New<JValue>()); }
    void Bool(bool value) override { Add(New<JValue>(value)); }
    void Integer(int64_t value) override { Add(New<JValue>(value)); }
    void Number(double value) override { Add(New<JValue>(value)); }
    void String(std::string_view value) override { Add(New<JValue>(value)); }
    void Key(std::string_view key) override { m_open.back().key = key; }
    void BeginObject() override { m_open.push_back({New<JObject>(), {}}); }
    void BeginArray() override { m_open.push_back({New<JArray>(), {}}); }
    void End() override {
        Ref<JToken> finished = std::move(m_open.back().container);
        m_open.pop_back();
        Add(std::move(finished));
    }

private:
    struct Level {
        Ref<JToken> container;
        std::string key;
    };

    void Add(Ref<JToken> token) {
        if (m_open.empty())
            root = std::move(token);
        else if (const Level& level = m_open.back(); level.container->type() == JTokenType::Array)
            level.container->ToArray().Append(std::move(token));
        else
            level.container->ToObject().Put(level.key, std::move(token));
    }

    std::vector<Level> m_open;
};

void WriteValue(const Variant& value, json::Writer& writer) {
    switch (value.kind()) {
    case Variant::Kind::Bool:
        return writer.Bool(value.ToBool());
    case Variant::Kind::Integer:
        return writer.Integer(value.ToInteger());
    case Variant::Kind::Float:
        return writer.Float(value.As<float>());
    case Variant::Kind::Double:
        return writer.Number(value.ToDouble());
    case Variant::Kind::String:
        return writer.String(value.ToText());
    case Variant::Kind::Bytes:
        return writer.String(text::ToBase64(value.As<ByteView>()));
    default:
        return writer.Null();
    }
}

void WriteToken(const JToken& token, json::Writer& writer, json::WalkLimit& limit, size_t depth) {
    if (token.type() < JTokenType::Array)
        return WriteValue(static_cast<const JValue&>(token).value(), writer);
    const auto& container = static_cast<const JContainer&>(token);
    const bool isObject = token.type() == JTokenType::Object;
    limit.Enter(container, depth);
    isObject ? writer.BeginObject() : writer.BeginArray();
    for (size_t index = 0; index < container.values().size(); ++index) {
        if (isObject)
            writer.Key(token.ToObject().keys()[index]);
        WriteToken(*container.values()[index], writer, limit, depth + 1);
    }
    writer.End();
}

} // namespace

Ref<JToken> JToken::Parse(std::string_view text) {
    TreeBuilder builder;
    json::Read(text, builder);
    return builder.root;
}

Ref<JObject> JObject::Parse(std::string_view text) {
    Ref<JObject> object = JToken::Parse(text)->AsObject();
    if (!object)
        throw FormatError("the JSON text does not hold an object");
    return object;
}

std::string JToken::ToJson(JsonFormatting formatting) const {
    const auto writer = json::Writer::Create(formatting == JsonFormatting::Indented);
    json::WalkLimit limit;
    WriteToken(*this, *writer, limit, 0);
    return writer->text();
}
