#include "core/Setting.h"

#include <map>

#include "core/Format.h"

namespace settings {
namespace {

struct Entry {
    const ValueType* type;
    Variant value{};
};

auto& Entries() {
    static auto* const entries = new std::map<std::string, Entry, std::less<>>;
    return *entries;
}

void CheckType(const ValueType& type, const Variant& value) {
    if (type.kind == ValueKind::Bool)
        value.ToBool();
    else if (type.kind == ValueKind::Integer)
        value.ToInteger(type.min, type.max);
    else if (type.kind == ValueKind::String)
        value.ToText();
    else
        value.ToDouble();
}

} // namespace

void Declare(const char* name, const ValueType& type) {
    Entries().try_emplace(name, Entry{&type});
}

void Set(std::string_view name, const Variant& value) {
    const auto found = Entries().find(name);
    if (found == Entries().end())
        throw ArgumentError(text::Format("there is no setting \"{0}\"", name));
    try {
        if (!value.IsNil())
            CheckType(*found->second.type, value);
    } catch (const CastError& error) {
        throw CastError(text::Format("setting \"{0}\": {1}", name, error.what()));
    }
    found->second.value = value;
}

const Variant* Find(std::string_view name) {
    const auto found = Entries().find(name);
    return found == Entries().end() || found->second.value.IsNil() ? nullptr : &found->second.value;
}

} // namespace settings
