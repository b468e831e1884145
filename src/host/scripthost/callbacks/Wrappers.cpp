/*
 * Uses the self table itself as the registry, with the function as key, so one pair has at most
 * one recorded wrapper at a time.
 */
#include "host/scripthost/callbacks/Wrappers.h"

namespace wrappers {

Ref<Callable> Find(const Ref<LuaFunction>& function, const Ref<LuaTable>& self) {
    if (!function || !self)
        return nullptr;
    // A value under this key that is not callable counts as no record.
    return dynamic_cast<Callable*>(self->Get(function).object());
}

Ref<Callable> Create(const Ref<LuaFunction>& function, const Ref<LuaTable>& self, const Ref<Callable>& before) {
    if (!function || !self)
        return nullptr;
    const Ref<Callable> wrapper = function->WithSelf(*self, before);
    // Replaces any earlier record of the pair; Find and Take then reach only this wrapper.
    self->Set(function, wrapper);
    return wrapper;
}

Ref<Callable> FindOrCreate(const Ref<LuaFunction>& function, const Ref<LuaTable>& self, const Ref<Callable>& before) {
    const Ref<Callable> wrapper = Find(function, self);
    return wrapper ? wrapper : Create(function, self, before);
}

Ref<Callable> Take(const Ref<LuaFunction>& function, const Ref<LuaTable>& self) {
    const Ref<Callable> wrapper = Find(function, self);
    if (wrapper)
        self->Set(function, nullptr);
    return wrapper;
}

} // namespace wrappers
