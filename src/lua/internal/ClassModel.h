#pragma once

#include <map>

#include "lua/internal/Dispatch.h"

namespace lua {

/// A field or a property.
struct Accessor {
    std::string name;
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = nullptr;
    Operation getter;
    Operation setter;
};

/// What a name can mean on an instance, or on a class table.
struct Members {
    std::map<std::string, Operation, std::less<>> methods;
    std::map<std::string, Accessor, std::less<>> accessors;
};

/// A type's members with those of its bases and the extensions of it, shared by every environment.
struct ClassModel {
    Members instance;
    Members statics;
    std::map<std::string, Operation, std::less<>> operators;
    Operation constructor;
    /// The type's own operations that have a hook, public or not.
    std::map<std::string, Operation, std::less<>> patchable;

    static const ClassModel& Of(const TypeInfo& type);
    /// The extensions of the interfaces that `object` implements.
    static std::vector<const Operation*> InterfaceExtensions(const RefCounted& object);
};

} // namespace lua
