#pragma once

#include <string_view>

#include "core/Variant.h"

/// The values of the package's Player.json; docs/settings.md lists them. They are set before the first frame and
/// may then be read from any thread.
namespace settings {

void Declare(const char* name, const ValueType& type);
/// Throws `ArgumentError` for a name that no `Setting` has, and `CastError` for a value of the wrong type.
void Set(std::string_view name, const Variant& value);
/// Null when the setting has its default.
const Variant* Find(std::string_view name);

} // namespace settings

/// Declares a setting at namespace scope, next to the code that uses it. `T` is a boolean, a number or a text.
template <class T>
class Setting {
public:
    Setting(const char* settingName, T fallback) : name(settingName), m_default(std::move(fallback)) {
        settings::Declare(name, valueTypeOf<T>);
    }

    T Get() const {
        const Variant* value = settings::Find(name);
        return value ? value->As<T>() : m_default;
    }

    const char* const name;

private:
    T m_default;
};
