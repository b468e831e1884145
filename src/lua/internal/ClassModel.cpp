/*
 * Gathers the bound overloads and fields of a type into maps from script names to operations,
 * which the Lua tables are later filled from. `ClassModel::Of` builds a model on the first request
 * by walking from the type up through its bases, and then walks the same chain again for
 * extensions. The nearest type is entered first and the helpers keep what is already there, so the
 * order of the two walks decides what hides what. Models and extensions live in static maps that
 * are never freed, because other code holds plain pointers into them.
 */
#include "lua/internal/ClassModel.h"

namespace lua {
namespace {

std::span<const Overload> OverloadsOf(const TypeInfo& type) {
    return type.binding ? type.binding->overloads : std::span<const Overload>();
}

/// The extension operations of each type, by name.
const auto& Extensions() {
    // Built once, on first use. The map is on the heap and never destroyed, so pointers to its
    // operations stay valid until the process ends.
    static const auto* const extensions = [] {
        auto* all = new std::map<const TypeInfo*, std::map<std::string, Operation>>;
        for (const TypeInfo* holder : types::All()) {
            for (const Overload& overload : OverloadsOf(*holder)) {
                if (!overload.Has(Overload::Extension) || overload.Has(Overload::Hidden))
                    continue;
                // An extension is filed under the type of its first parameter, not under the class
                // that declares it. Every overload flagged as an extension must therefore have at
                // least one parameter.
                Operation& operation = (*all)[overload.parameters[0].type->type][overload.name];
                operation.name = std::string(holder->name) + "." + overload.name;
                operation.overloads.push_back(&overload);
            }
        }
        // First parameters whose value type has no `TypeInfo` were filed under null. They go,
        // since `InterfaceExtensions` dereferences every key.
        all->erase(nullptr);
        return all;
    }();
    return *extensions;
}

/// Whether `derived` overrides or hides `base`.
bool Replaces(const Overload& derived, const Overload& base) {
    // Parameter 0 of an instance overload is the object, whose type differs between base and
    // derived, so the comparison starts behind it: (Derived, int) replaces (Base, int), but
    // (Derived, float) stands beside it as another overload.
    const size_t skipped = derived.Has(Overload::HasSelf) ? 1 : 0;
    return derived.Has(Overload::HasSelf) == base.Has(Overload::HasSelf) &&
           std::ranges::equal(derived.parameters.subspan(skipped), base.parameters.subspan(skipped), {},
                              &Parameter::type, &Parameter::type);
}

// The first overload to arrive names the operation, so messages show the nearest type that has it.
// An overload whose parameters match a known one is dropped, which is how a derived method hides
// that of its base.
void Add(Operation& operation, std::string name, const Overload& overload) {
    if (operation.overloads.empty())
        operation.name = std::move(name);
    if (std::ranges::none_of(operation.overloads, [&](const Overload* known) { return Replaces(*known, overload); }))
        operation.overloads.push_back(&overload);
}

void AddMember(Members& members, const TypeInfo& owner, const Overload& overload) {
    // Getters and setters lose the first four characters of their name. `std::size` counts the
    // terminating null, so 5 - 1 = 4, and "get_size" becomes "size".
    const std::string name = overload.role == Role::Method ? overload.name : overload.name + std::size("get_") - 1;
    const std::string shown = std::string(owner.name) + "." + name;
    if (overload.role == Role::Method) {
        Add(members.methods[name], shown, overload);
        return;
    }
    Accessor& accessor = members.accessors[name];
    accessor.name = shown;
    Operation& half = overload.role == Role::Getter ? accessor.getter : accessor.setter;
    // Each half keeps the first overload it gets. A derived type that declares just a getter thus
    // still takes the setter of its base.
    if (half.overloads.empty())
        Add(half, shown, overload);
}

// One step of the walk: `type` is the type being modelled, `owner` is it or one of its bases.
// Constructors and hooks are taken from the type itself and not inherited.
void AddDeclared(ClassModel& model, const TypeInfo& type, const TypeInfo& owner) {
    for (const Overload& overload : OverloadsOf(owner)) {
        const std::string shown = std::string(owner.name) + "." + overload.name;
        // Stands before the test for `Hidden`, so that a hidden operation with a hook can still be
        // patched.
        if (overload.slot && &owner == &type)
            Add(model.patchable[overload.name], shown, overload);
        if (overload.Has(Overload::Hidden))
            continue;
        if (overload.role == Role::Constructor) {
            if (&owner == &type)
                Add(model.constructor, owner.name, overload);
        } else if (overload.role == Role::Operator) {
            Add(model.operators[overload.name], shown, overload);
        } else {
            // An instance method goes into both maps, so that it can also be fetched from the
            // class table and called with the object as first argument. Instance accessors go into
            // `instance` alone, and overloads without a self into `statics` alone.
            if (overload.Has(Overload::HasSelf))
                AddMember(model.instance, owner, overload);
            if (!overload.Has(Overload::HasSelf) || overload.role == Role::Method)
                AddMember(model.statics, owner, overload);
        }
    }
    // `try_emplace` leaves an entry that a nearer type, or an accessor overload of the same name,
    // has already made.
    for (const FieldInfo& field : owner.fields) {
        if (field.Has(FieldInfo::Public) && !field.IsProperty())
            model.instance.accessors.try_emplace(field.name,
                                                 Accessor{std::string(owner.name) + "." + field.name, &owner, &field});
    }
}

void AddExtensions(ClassModel& model, const TypeInfo& extended) {
    const auto found = Extensions().find(&extended);
    if (found == Extensions().end())
        return;
    // Extensions come behind the declared overloads of the same name. `Operation::Select` keeps
    // the earlier one on a tie, so a declared method wins over an extension that suits equally
    // well.
    for (const auto& [name, extension] : found->second) {
        for (const Overload* overload : extension.overloads)
            Add(model.instance.methods[name], extension.name, *overload);
    }
}

} // namespace

const ClassModel& ClassModel::Of(const TypeInfo& type) {
    static auto* const models = new std::map<const TypeInfo*, ClassModel>;
    // The nodes of a `std::map` do not move, so the returned reference, and pointers to the
    // operations in it, survive the addition of further types.
    const auto [entry, isNew] = models->try_emplace(&type);
    if (isNew) {
        for (const TypeInfo* owner = &type; owner; owner = owner->base)
            AddDeclared(entry->second, type, *owner);
        // A second loop, not a second call in the first one: an extension of the derived type must
        // come after the declared methods of all bases.
        for (const TypeInfo* owner = &type; owner; owner = owner->base)
            AddExtensions(entry->second, *owner);
    }
    return entry->second;
}

// Interfaces are not on the `base` chain that `Of` walks, so they are matched against a live
// object. The pointers lead into the static map and need no owner.
std::vector<const Operation*> ClassModel::InterfaceExtensions(const RefCounted& object) {
    std::vector<const Operation*> result;
    for (const auto& [type, operations] : Extensions()) {
        if (type->kind != TypeInfo::Kind::Interface || !type->Matches(object))
            continue;
        for (const auto& [name, operation] : operations)
            result.push_back(&operation);
    }
    return result;
}

} // namespace lua
