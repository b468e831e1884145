#pragma once

#include "core/Patch.h"
#include "host/scripthost/callbacks/Wrappers.h"

/// A multicast event that scripts create and share. A handler is a callable, or a function with its self table.
template <class... Args>
class BasicEventListener : public RefCounted {
public:
    /// Every call makes a new wrapper, and `self` remembers only the latest: register a pair in one place at a time.
    void Add(const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
        PATCH_HOOK(BasicEventListener, "Add", void, this, callback, self);
        _callback += GetSelfCallback(callback, self);
    }

    void Add(const Delegate<void(Args...)>& callback) {
        PATCH_HOOK(BasicEventListener, "Add", void, this, callback);
        _callback += callback;
    }

    void Remove(const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
        PATCH_HOOK(BasicEventListener, "Remove", void, this, callback, self);
        _callback -= wrappers::Take(callback, self);
    }

    /// Takes out the handler's last occurrence.
    void Remove(const Delegate<void(Args...)>& callback) {
        PATCH_HOOK(BasicEventListener, "Remove", void, this, callback);
        _callback -= callback;
    }

    void Set(const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
        PATCH_HOOK(BasicEventListener, "Set", void, this, callback, self);
        if (self)
            _callback = GetSelfCallback(callback, self);
    }

    void Set(const Delegate<void(Args...)>& callback) {
        PATCH_HOOK(BasicEventListener, "Set", void, this, callback);
        _callback = callback;
    }

    void Clear() {
        PATCH_HOOK(BasicEventListener, "Clear", void, this);
        _callback = nullptr;
    }

    /// Calls the handlers that are present now, in order. An error ends the dispatch and reaches the caller.
    void Invoke(Args... arguments) {
        PATCH_HOOK(BasicEventListener, "Invoke", void, this, arguments...);
        _callback(arguments...);
    }

private:
    Delegate<void(Args...)> GetSelfCallback(const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
        PATCH_HOOK(BasicEventListener, "GetSelfCallback", Delegate<void(Args...)>, this, callback, self);
        return wrappers::Create(callback, self);
    }

    Delegate<void(Args...)> _callback;
};

/// The event without arguments.
class EventListener : public BasicEventListener<> {
public:
    /// Lets scripts tell this generation of the class.
    static inline int version = 2;
};

using EventListener_Bool = BasicEventListener<bool>;
using EventListener_Int = BasicEventListener<int>;
using EventListener_Float = BasicEventListener<float>;
using EventListener_String = BasicEventListener<std::optional<std::string>>;
