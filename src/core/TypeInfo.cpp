#include "core/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/Variant.h"

namespace {

std::vector<const TypeInfo*>& Registry() {
    static auto* const all = new std::vector<const TypeInfo*>;
    return *all;
}

auto LowerBound(std::string_view name) {
    return std::ranges::lower_bound(Registry(), name, {},
                                    [](const TypeInfo* type) { return std::string_view(type->name); });
}

const TypeInfo& MostDerivedClass(const RefCounted& object) {
    const TypeInfo* best = &typeInfoOf<RefCounted>;
    for (const TypeInfo* type : Registry()) {
        if (type->kind != TypeInfo::Kind::Class || !type->isInstance(object))
            continue;
        if (best == &typeInfoOf<RefCounted> || type->IsA(*best))
            best = type;
    }
    return *best;
}

} // namespace

std::string ValueType::Name() const {
    switch (kind) {
    case ValueKind::Bool:
        return "boolean";
    case ValueKind::Integer:
        return "integer";
    case ValueKind::Float:
    case ValueKind::Double:
        return "number";
    case ValueKind::String:
    case ValueKind::Bytes:
        return "string";
    case ValueKind::Any:
        return "any value";
    case ValueKind::Type:
        return "type";
    case ValueKind::Struct:
    case ValueKind::Object:
        return type->name;
    case ValueKind::List:
        return "list of " + element->Name();
    case ValueKind::Array:
        return "array of " + element->Name();
    case ValueKind::Map:
        return "map of " + key->Name() + " to " + element->Name();
    case ValueKind::Set:
        return "set of " + key->Name();
    case ValueKind::Grid:
        return "2-D array of " + element->Name();
    case ValueKind::Delegate:
        return "function";
    case ValueKind::Routine:
        return "routine";
    }
    return {};
}

Variant FieldInfo::Get(const void* object) const {
    if (getter)
        return getter(const_cast<void*>(object));
    return type->load(static_cast<const char*>(object) + offset);
}

void FieldInfo::Set(void* object, const Variant& value) const {
    if (setter)
        setter(object, value);
    else
        type->store(static_cast<char*>(object) + offset, value);
}

bool TypeInfo::Has(Flags flag) const {
    return (flags & flag) != 0 || (base && base->Has(flag));
}

bool TypeInfo::Matches(const RefCounted& object) const {
    if (this == &typeInfoOf<RefCounted>)
        return true;
    if (kind == Kind::Class)
        return object.GetType().IsA(*this);
    return isInstance && isInstance(object);
}

std::string_view TypeInfo::ShortName() const {
    const std::string_view path = name;
    return path.substr(path.rfind('.') + 1);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (fieldName == field.name)
            return &field;
    }
    return base ? base->FindField(fieldName) : nullptr;
}

const TypeInfo& Type::operator*() const {
    if (!m_info)
        throw NullError("an absent type was used");
    return *m_info;
}

namespace types {

void Register(const TypeInfo& type) {
    if (Find(type.name)) {
        std::fprintf(stderr, "two types are exported as CS.%s\n", type.name);
        std::abort();
    }
    Registry().insert(LowerBound(type.name), &type);
}

std::span<const TypeInfo* const> All() {
    return Registry();
}

const TypeInfo* Find(std::string_view name) {
    const auto found = LowerBound(name);
    return found != Registry().end() && name == (*found)->name ? *found : nullptr;
}

const TypeInfo& OfObject(const RefCounted& object) {
    // Each thread keeps the answers it has seen in front of the shared map, so the usual call takes no lock.
    struct Recent {
        const std::type_info* native;
        const TypeInfo* type;
    };
    static constinit thread_local Recent recent[256] = {};
    const std::type_info* native = &typeid(object);
    Recent& entry = recent[(reinterpret_cast<uintptr_t>(native) >> 3) % std::size(recent)];
    if (entry.native != native) {
        static std::mutex mutex;
        static auto* const known = new std::unordered_map<const std::type_info*, const TypeInfo*>;
        const std::lock_guard lock(mutex);
        const TypeInfo*& type = (*known)[native];
        if (!type)
            type = &MostDerivedClass(object);
        entry = {native, type};
    }
    return *entry.type;
}

} // namespace types
