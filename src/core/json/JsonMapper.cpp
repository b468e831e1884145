/*
 * Converts tokens to typed values and back, guided by type information. Reading enters at `Read`
 * or `Fill` and comes together in `ReadValue`, which picks a reader by the kind of the wanted
 * type; the readers for structs, records and collections call it again for their parts. `Write`
 * recurses in the same way, through fields and elements. The path and the depth belong to the
 * mapper, so both are kept by scope objects that undo their change even when an error is thrown.
 * The innermost `Located` puts the path into the error text, and the outer ones leave that text as
 * it is.
 */
#include "core/json/JsonMapper.h"

#include <cmath>

#include "core/Format.h"

namespace {

constexpr std::string_view kTypeKey = "$type";
constexpr int kMaxNesting = 128;
/// Records can be shared, so a few of them can stand for any number.
constexpr int kMaxWrittenRecords = 1 << 22;

// The limit is checked before the count goes up: a constructor that throws has no destructor call,
// so the depth stays balanced. With 128 levels open, the next one throws.
class Nesting {
public:
    explicit Nesting(int& depth) : m_depth(depth) {
        if (m_depth >= kMaxNesting)
            throw FormatError(text::Format("records are nested deeper than {0} levels, or in a circle", kMaxNesting));
        ++m_depth;
    }
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& m_depth;
};

/// An error whose text has its path already.
class LocatedError : public FormatError {
public:
    using FormatError::FormatError;
};

/// Scene objects, components and assets have a life of their own: a record refers to them and never holds them.
bool IsEngineObject(const TypeInfo& type) {
    // Looked up on the first call and kept from then on, so the type has to be known by that time.
    // Without it nothing counts as an engine object.
    static const TypeInfo* const engineObject = types::Find("Engine.Object");
    return engineObject && type.IsA(*engineObject);
}

// Reading and writing share this test, so a field that is not written cannot be set from data
// either.
bool IsStored(const FieldInfo& field) {
    return field.Has(FieldInfo::Serialized) && field.type->kind != ValueKind::Delegate &&
           field.type->kind != ValueKind::Routine;
}

// The order matters: `ReadStruct` pairs array elements with these fields by position, and
// `ReadRecord` gives a bare list to the first of them.
std::vector<const FieldInfo*> StoredFields(const TypeInfo& type) {
    std::vector<const FieldInfo*> fields;
    type.ForEachField([&](const FieldInfo& field) {
        if (IsStored(field))
            fields.push_back(&field);
    });
    return fields;
}

// Nothing means "read it as a plain value": the type has no members, the token is no text, or the
// text is made of digits and minus signs, such as "3", and names no member. Any other unknown name
// throws.
std::optional<int64_t> FindEnumMember(const JToken& token, const ValueType& type) {
    if (!type.type || token.type() != JTokenType::String)
        return std::nullopt;
    const std::string name = token.ToString();
    for (const EnumMember& member : type.type->members) {
        if (name == member.name)
            return member.value;
    }
    if (name.find_first_not_of("-0123456789") != std::string::npos)
        throw CastError(text::Format("{0} has no member \"{1}\"", type.type->name, name));
    return std::nullopt;
}

const TypeInfo& FindType(const JToken& name) {
    const TypeInfo* type = types::Find(name.ToText().value_or(""));
    if (!type)
        throw CastError(text::Format("there is no type \"{0}\"", name.ToString()));
    return *type;
}

// A container is copied, so the value read shares no nodes with the document it came from.
Variant ValueOrCopy(const JToken& token) {
    if (const auto* value = dynamic_cast<const JValue*>(&token))
        return value->value();
    return token.DeepClone();
}

} // namespace

// The old length is taken before the key is added, and the destructor cuts the path back to it.
// Steps for `items`, 2 and `name` give `items[2].name`. Steps must therefore end in the reverse of
// the order in which they began, as nested scopes do.
JsonMapper::Step::Step(JsonMapper& mapper, std::string_view key) : m_mapper(mapper), m_length(mapper.m_path.size()) {
    mapper.m_path.append(m_length == 0 ? "" : ".").append(key);
}

JsonMapper::Step::Step(JsonMapper& mapper, int index) : m_mapper(mapper), m_length(mapper.m_path.size()) {
    mapper.m_path.append("[").append(std::to_string(index)).append("]");
}

JsonMapper::Step::~Step() {
    m_mapper.m_path.resize(m_length);
}

// Runs inside the catch of `Located`. A `Step` has to stand outside the action given to `Located`;
// inside it, unwinding would have shortened the path before it is read here.
void JsonMapper::Fail(const Error& error) const {
    if (m_path.empty() || dynamic_cast<const LocatedError*>(&error))
        throw LocatedError(error.what());
    throw LocatedError(m_path + ": " + error.what());
}

std::optional<Variant> JsonMapper::ReadSpecial(const JToken&, const ValueType&) {
    return std::nullopt;
}

Variant JsonMapper::Read(const JToken& token, const ValueType& type) {
    return Located([&] { return ReadValue(token, type, {}); });
}

// Uses the target's runtime type, so the fields of a derived class are found too. There is no
// `Located` here because `ReadFields` wraps each member.
void JsonMapper::Fill(RefCounted& target, const JObject& members, std::span<const std::string_view> skipped) {
    ReadFields(target.GetType(), &target, members, skipped);
}

// `current` is what the place being read holds now, or nil. It matters to null, structs and
// records; the other kinds are built anew. Null is dealt with first, so `ReadSpecial` never sees
// it, and neither of these two cases takes up a nesting level.
Variant JsonMapper::ReadValue(const JToken& token, const ValueType& type, const Variant& current) {
    if (token.isNull())
        return ReadNull(token, type, current);
    if (std::optional<Variant> special = ReadSpecial(token, type))
        return *special;
    const Nesting nesting(m_depth);
    switch (type.kind) {
    case ValueKind::Any:
        return ValueOrCopy(token);
    case ValueKind::Type:
        return Type(FindType(token));
    case ValueKind::Struct:
        return ReadStruct(token, type, current);
    case ValueKind::Object:
        return ReadRecord(token, *type.type, current);
    case ValueKind::List:
    case ValueKind::Array:
        return ReadSequence(token.ToArray(), type);
    case ValueKind::Grid:
        return ReadGrid(token.ToArray(), type);
    case ValueKind::Set:
        return ReadSet(token.ToArray(), type);
    case ValueKind::Map:
        return ReadMap(token.ToObject(), type);
    default:
        return ReadScalar(token, type);
    }
}

// Nil is a proper value for nullable types, text, bytes and collections. For the rest, Strict
// throws, while Lenient keeps what is there: an integer field holding 5 still holds 5 after null.
// A list element has no current value and gets the type's default.
Variant JsonMapper::ReadNull(const JToken& token, const ValueType& type, const Variant& current) const {
    if (type.nullable || type.kind == ValueKind::String || type.kind == ValueKind::Bytes || type.IsCollection())
        return {};
    if (m_mode == Mode::Strict || !type.create)
        token.ThrowNot(type.Name());
    return current.IsNil() ? type.create() : current;
}

Variant JsonMapper::ReadScalar(const JToken& token, const ValueType& type) const {
    if (type.kind == ValueKind::Bytes)
        return token.ToBytes();
    if (const std::optional<int64_t> member = FindEnumMember(token, type))
        return *member;
    // Checks the token's kind in Strict mode alone; in Lenient mode the conversions below decide
    // what is accepted.
    const auto require = [&](bool rightKind) {
        if (!rightKind && m_mode == Mode::Strict)
            token.ThrowNot(type.Name());
    };
    switch (type.kind) {
    case ValueKind::Bool:
        require(token.type() == JTokenType::Boolean);
        return token.ToBool();
    case ValueKind::Integer:
        // A whole number written as 3.0 passes in Strict mode and 3.5 does not. Lenient rounds it
        // instead: 3.5 gives 4, and 2.5 gives 2.
        require(token.isNumber() && token.ToDouble() == std::trunc(token.ToDouble()));
        return Variant(token.ToLong()).ToInteger(type.min, type.max);
    case ValueKind::Float:
    case ValueKind::Double:
        // `ToJson` writes numbers that are not finite as text, so Strict mode takes "NaN" or
        // "Infinity" here but refuses "1.5" in quotes.
        require(token.isNumber() || (token.type() == JTokenType::String && !std::isfinite(token.ToDouble())));
        return token.ToDouble();
    case ValueKind::String:
        require(token.type() == JTokenType::String);
        return token.ToText();
    default:
        token.ThrowNot(type.Name());
    }
}

Variant JsonMapper::ReadStruct(const JToken& token, const ValueType& type, const Variant& current) {
    if (current.IsNil() && !type.create)
        throw CastError(text::Format("{0} cannot be made from JSON", type.Name()));
    // Starting from the current value lets members that the token does not name keep what they
    // had.
    Variant value = current.IsNil() ? type.create() : current;
    void* data = value.TryStruct(*type.type);
    const Ref<JArray> components = token.AsArray();
    if (!components) {
        if (token.type() != JTokenType::Object)
            token.ThrowNot(type.Name());
        ReadFields(*type.type, data, token.ToObject(), {});
        return value;
    }
    const std::vector<const FieldInfo*> fields = StoredFields(*type.type);
    // Fewer elements than fields are allowed: [1, 2] for a struct of three fields sets the first
    // two and leaves the third alone.
    if (components->values().size() > fields.size())
        throw CastError(text::Format("{0} has only {1} components", type.Name(), fields.size()));
    for (int index = 0; index < components->Count(); ++index) {
        const Step step(*this, index);
        Located([&] { ReadField(*fields[index], data, components->Get(index)); });
    }
    return value;
}

Variant JsonMapper::ReadRecord(const JToken& token, const TypeInfo& declared, const Variant& current) {
    if (declared.IsA(typeInfoOf<JToken>))
        return token.DeepClone();
    const Ref<JObject> members = token.AsObject();
    // In Lenient mode the data cannot choose the class; the key is not looked at there.
    const Ref<JToken> typeName = members && m_mode == Mode::Strict ? members->Get(kTypeKey) : nullptr;
    Ref<RefCounted> record = typeName ? nullptr : current.object();
    // A named type comes first and leads to a new record, even where one exists. Otherwise an
    // existing record is filled in place as the class it really is, which may be derived from the
    // declared one. With neither, the declared type is created.
    const TypeInfo& type = typeName ? FindType(*typeName) : record ? record->GetType() : declared;
    if (!type.IsA(declared))
        throw CastError(text::Format("{0} expected, got {1}", declared.name, type.name));
    if (IsEngineObject(type) || (!record && !type.create))
        throw CastError(text::Format("{0} cannot be made from JSON", type.name));
    if (!record)
        record = type.create();

    if (members) {
        // The type key is skipped because it is no field, and Strict mode would report it as an
        // unknown member.
        Fill(*record, *members, {&kTypeKey, 1});
    } else {
        // A record that is mainly a list, such as a curve with its keys, may be written as that list.
        const std::vector<const FieldInfo*> fields = StoredFields(type);
        if (token.type() != JTokenType::Array || fields.empty() || !fields[0]->type->IsCollection())
            token.ThrowNot(declared.name);
        ReadField(*fields[0], record.get(), token);
    }
    // Comes after the fields, so records nested in this one have already had their own call.
    record->OnAfterDeserialize();
    return record;
}

Variant JsonMapper::ReadSequence(const JArray& elements, const ValueType& type) {
    const auto sequence = Cast<IndexedCollection>(Collection::Create(type));
    for (int index = 0; index < elements.Count(); ++index) {
        const Step step(*this, index);
        // The index equals the number of elements so far, so each insertion is at the end.
        Located([&] { sequence->Insert(index, ReadValue(elements.Get(index), *type.element, {})); });
    }
    return sequence;
}

Variant JsonMapper::ReadGrid(const JArray& columns, const ValueType& type) {
    // The outer array runs over x and the inner ones over y. [[1, 2, 3], [4, 5, 6]] is a grid of
    // width 2 and height 3, with the 6 at x 1, y 2. Equal lengths are checked before the grid is
    // shaped, so the loops below find a token for each cell. An empty outer array gives height 0.
    const int height = columns.Count() == 0 ? 0 : columns.Get(0).ToArray().Count();
    if (!std::ranges::all_of(columns.values(), [&](const auto& column) { return column->ToArray().Count() == height; }))
        throw CastError("the inner arrays differ in length");
    const auto grid = Cast<IndexedCollection>(Collection::Create(type));
    grid->Reshape(columns.Count(), height);
    for (int x = 0; x < columns.Count(); ++x) {
        const Step column(*this, x);
        for (int y = 0; y < height; ++y) {
            const Step cell(*this, y);
            Located([&] {
                grid->Store(grid->CellIndex(x, y), ReadValue(columns.Get(x).ToArray().Get(y), *type.element, {}));
            });
        }
    }
    return grid;
}

Variant JsonMapper::ReadSet(const JArray& elements, const ValueType& type) {
    const auto set = Cast<KeyedCollection>(Collection::Create(type));
    for (int index = 0; index < elements.Count(); ++index) {
        const Step step(*this, index);
        // A set keeps its elements as keys, so they are read with the key type, and the stored
        // `true` carries no data.
        Located([&] { set->Store(ReadValue(elements.Get(index), *type.key, {}), true); });
    }
    return set;
}

Variant JsonMapper::ReadMap(const JObject& members, const ValueType& type) {
    const auto map = Cast<KeyedCollection>(Collection::Create(type));
    for (const std::string& key : members.Keys()) {
        const Step step(*this, key);
        Located([&] {
            // Keys are always text in JSON, so they are read by a separate Lenient mapper even in
            // Strict mode: "12" becomes 12 for an integer key.
            const Variant typedKey = JsonMapper().Read(*New<JValue>(key), *type.key);
            map->Store(typedKey, ReadValue(members.At(key), *type.element, {}));
        });
    }
    return map;
}

void JsonMapper::ReadFields(const TypeInfo& type, void* object, const JObject& members,
                            std::span<const std::string_view> skipped) {
    // Goes by the members in the data, not by the fields of the type, so a field that is not
    // mentioned stays untouched.
    for (const std::string& key : members.Keys()) {
        if (std::ranges::find(skipped, key) != skipped.end())
            continue;
        const Step step(*this, key);
        Located([&] {
            if (const FieldInfo* field = type.FindField(key); field && IsStored(*field))
                ReadField(*field, object, members.At(key));
            else if (m_mode == Mode::Strict)
                throw CastError(text::Format("{0} has no such stored field", type.name));
        });
    }
}

void JsonMapper::ReadField(const FieldInfo& field, void* object, const JToken& token) {
    const ValueKind kind = field.type->kind;
    // Structs and records are merged into what the field holds. A list or map is replaced, so its
    // default elements do not mix with those from the data.
    const bool keepsDefaults = kind == ValueKind::Struct || kind == ValueKind::Object || token.isNull();
    field.Set(object, ReadValue(token, *field.type, keepsDefaults ? field.Get(object) : Variant()));
}

Ref<JToken> JsonMapper::Write(const Variant& value) {
    if (value.kind() == Variant::Kind::Type)
        return New<JValue>(value.ToString());
    RefCounted* object = value.object();
    if (!object)
        return New<JValue>(value);
    // Inside another value an engine object becomes null. At depth 0 it was passed in directly,
    // and its own fields are written. This test has to come before `Nesting` raises the depth.
    if (!object->IsAlive() || (m_depth > 0 && IsEngineObject(object->GetType())))
        return New<JValue>();
    if (const auto* token = dynamic_cast<const JToken*>(object))
        return token->DeepClone();

    const Nesting nesting(m_depth);
    // Depth alone does not bound the output: 30 records that each refer twice to the next would
    // unfold into about a billion. Collections and boxed structs count too, and the count runs on
    // over later calls on the same mapper.
    if (++m_written > kMaxWrittenRecords)
        throw FormatError(text::Format("the value holds more than {0} records", kMaxWrittenRecords));
    if (const auto* collection = dynamic_cast<const Collection*>(object))
        return WriteCollection(*collection);
    auto* box = dynamic_cast<Box*>(object);
    if (!box && object->GetType().kind != TypeInfo::Kind::Class)
        value.ThrowNot("record");
    // The field accessors take the struct's own data for a box and the object itself for a class,
    // the same pointers that reading uses.
    return WriteFields(object->GetType(), box ? box->data() : object);
}

Ref<JToken> JsonMapper::WriteFields(const TypeInfo& type, const void* object) {
    auto members = New<JObject>();
    for (const FieldInfo* field : StoredFields(type)) {
        // A field declared as an engine type is left out altogether. An engine object in a field
        // of a wider type does reach `Write`, and appears there as null.
        if (field->type->kind != ValueKind::Object || !IsEngineObject(*field->type->type))
            members->Put(field->name, Write(field->Get(object)));
    }
    return members;
}

Ref<JToken> JsonMapper::WriteElements(const IndexedCollection& collection, int first, int count) {
    auto elements = New<JArray>();
    for (int index = 0; index < count; ++index)
        elements->Append(Write(collection.Load(first + index)));
    return elements;
}

Ref<JToken> JsonMapper::WriteCollection(const Collection& collection) {
    const ValueKind kind = collection.valueType().kind;
    auto elements = New<JArray>();
    if (const auto* indexed = dynamic_cast<const IndexedCollection*>(&collection)) {
        if (kind != ValueKind::Grid)
            return WriteElements(*indexed, 0, indexed->Count());
        // Cells of one x lie next to each other, so column x starts at x times the height: with
        // height 3, column 1 starts at cell 3.
        for (int x = 0; x < indexed->GetLength(0); ++x)
            elements->Append(WriteElements(*indexed, x * indexed->GetLength(1), indexed->GetLength(1)));
        return elements;
    }
    auto members = New<JObject>();
    Variant key;
    Variant value;
    // Whatever is not indexed is taken to be keyed; the cast does not check it. A new kind of
    // collection has to derive from one of the two.
    for (size_t position = 0; static_cast<const KeyedCollection&>(collection).Next(position, key, value);) {
        if (kind == ValueKind::Set)
            elements->Append(Write(key));
        else
            members->Put(key.ToString(), Write(value));
    }
    return kind == ValueKind::Set ? Ref<JToken>(elements) : members;
}
