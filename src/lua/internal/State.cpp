/*
 * Runs Lua code for native callers and keeps track of the Lua values they hold. Each use of the
 * main stack is bracketed by an `Entry`, which restores the stack and, when the outermost one
 * ends, carries out a close that was asked for meanwhile. `Invoke` goes through `RunProtected` and
 * takes any value, while `InvokePlain` and `CallMethod` push directly and protect just the call. A
 * `Reference` links itself into its state's list and occupies a registry slot, which is freed at
 * once on the main thread or queued for `ReleaseDropped`.
 */
#include "lua/internal/State.h"

#include "core/Patch.h"
#include "core/Thread.h"
#include "lua/internal/Values.h"

namespace lua {
namespace {

int AddTraceback(lua_State* L) {
    // Turns an error value of any type into text, using its `__tostring` if it has one, and leaves
    // that text on top as the result.
    const std::string_view message = luaL_tolstring(L, 1, nullptr);
    // An error that has come through native code carries the traceback of where it began.
    if (message.find("\nstack traceback:") == std::string_view::npos)
        luaL_traceback(L, L, message.data(), 1);
    return 1;
}

[[noreturn]] void ThrowTop(lua_State* L) {
    // `lua_tostring` gives null for values such as tables, so those get a fixed text.
    throw ScriptError(lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "a Lua error without a message");
}

void SeverEverywhere(const RefCounted* object);

} // namespace

/// Brackets native code's use of the main stack.
///
/// Between entries the main stack holds only the message handler, at `kHandler`, in the room made when the state
/// opened: an entry that begins there, with no script running, calls with that handler and needs no stack check.
/// An entry inside a script call pushes the handler, since its frame cannot see below its own values.
class State::Entry {
public:
    /// Room for `slots` values is made.
    explicit Entry(State& state, int slots = 4) : Entry(state, slots, lua_gettop(state.m_main)) {}

    /// For a caller that counts in `pushed` what it leaves on the stack, which spares reading the top.
    [[gnu::always_inline]] static Entry Counting(State& state, int slots) { return Entry(state, slots, -1); }

    [[gnu::always_inline]] ~Entry() {
        // An entry made by `Counting` has -1 here and pops `pushed` values instead, so `pushed`
        // must be right on every way out, exceptions included.
        if (m_top >= 0)
            lua_settop(m_state.m_main, m_top);
        else
            lua_pop(m_state.m_main, pushed);
        // Comes after the stack is restored, because `CloseNow` frees the Lua state.
        if (--m_state.m_depth == 0 && m_state.m_closing) [[unlikely]]
            m_state.CloseNow();
    }

    State& state() const { return m_state; }

    /// Pushes the message handler where the stack does not hold it already; `pushed` counts it.
    [[gnu::always_inline]] void PushHandler() {
        if (m_nested) {
            lua_pushcfunction(m_state.m_main, &AddTraceback);
            ++pushed;
        }
    }

    /// How many values `PushHandler` pushed.
    int handlers() const { return m_nested ? 1 : 0; }

    /// The index of the message handler for a `lua_pcall` with `above` values pushed after `PushHandler`.
    int handler(int above) const { return m_nested ? -(above + 1) : kHandler; }

    // Read by the destructor only for entries made by `Counting`.
    int pushed = 0;

private:
    [[gnu::always_inline]] Entry(State& state, int slots, int top)
        : m_state(state), m_top(top), m_nested(state.m_depth > 0) {
        // The outermost entry skips the check as long as its slots fit the room reserved at
        // opening.
        if ((m_nested || slots > kBaseRoom) && !lua_checkstack(state.m_main, slots)) [[unlikely]]
            ThrowStackOverflow();
        // Raised last: if the check throws, no entry exists whose destructor would lower it again.
        // `m_nested` has already been read, so the outermost entry sees a depth of 0.
        ++state.m_depth;
    }

    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowStackOverflow() { throw ScriptError("stack overflow"); }

    State& m_state;
    int m_top;
    bool m_nested;
    lifetime::ScriptCall m_call;
};

State::State() : m_main(luaL_newstate()) {
    if (!m_main)
        throw std::bad_alloc();
    *static_cast<State**>(lua_getextraspace(m_main)) = this;
    // The extra slot is for the handler pushed below, which lands at index 1, the value of
    // `kHandler`.
    if (!lua_checkstack(m_main, kBaseRoom + 1))
        throw std::bad_alloc();
    lua_pushcfunction(m_main, &AddTraceback);
    // This list keeps the record alive until `CloseNow` takes it out.
    OpenStates().emplace_back(this);
    lifetime::onAbandoned = &SeverEverywhere;
}

std::vector<Ref<State>>& State::OpenStates() {
    // Never destroyed, so it remains usable while static objects are being torn down.
    static auto* const states = new std::vector<Ref<State>>;
    return *states;
}

void State::Close() {
    if (!IsOpen() || m_closing)
        return;
    m_closing = true;
    // Done even while scripts are running, so that native calls stop entering this state before it
    // is closed.
    PatchSlot::UninstallAll(this);
    if (m_depth == 0)
        CloseNow();
}

void State::CloseNow() {
    const auto orphanReferences = [this] {
        const std::lock_guard lock(m_mutex);
        for (Reference* reference = m_references; reference; reference = reference->m_next)
            reference->OnEnvironmentClosed();
    };
    // Erasing the entry from the list may drop the last other count on this record, which is still
    // needed below.
    lifetime::KeepUntilFrameEnd(*this);
    std::erase(OpenStates(), this);
    // `IsOpen` must be false before `lua_close` runs finalisers: references dropped by them then
    // queue their slots instead of touching a state that is being closed, and `OpenState` throws.
    lua_State* L = std::exchange(m_main, nullptr);
    orphanReferences();
    {
        const lifetime::ScriptCall finalizers;
        lua_close(L);
    }
    // Finalisers may have made more of both.
    orphanReferences();
    PatchSlot::UninstallAll(this);
    loaders.clear();
}

void State::Link(Reference& reference) {
    const std::lock_guard lock(m_mutex);
    // Inserts at the head of a doubly linked list, which lets `Release` unlink from any position
    // without a search.
    reference.m_next = std::exchange(m_references, &reference);
    if (reference.m_next)
        reference.m_next->m_previous = &reference;
}

void State::Release(Reference& reference) {
    const std::lock_guard lock(m_mutex);
    (reference.m_previous ? reference.m_previous->m_next : m_references) = reference.m_next;
    if (reference.m_next)
        reference.m_next->m_previous = reference.m_previous;
    // Freeing the slot uses the main stack, so it needs the main thread, an open state and one
    // free place. Otherwise the slot number waits in `m_dropped`.
    if (thread::IsMain() && IsOpen() && lua_checkstack(m_main, 1))
        luaL_unref(m_main, LUA_REGISTRYINDEX, reference.m_slot);
    else
        m_dropped.push_back(reference.m_slot);
}

void State::ReleaseDropped() {
    // Declared before the lock and so destroyed after it. The end of an entry can run `CloseNow`,
    // which takes the same mutex and would deadlock if it were still held.
    const Entry entry(*this);
    const std::lock_guard lock(m_mutex);
    for (const int slot : std::exchange(m_dropped, {}))
        luaL_unref(m_main, LUA_REGISTRYINDEX, slot);
}

int State::CountHeldFunctions() {
    const std::lock_guard lock(m_mutex);
    int count = 0;
    // References of other kinds, such as the `Replacement` of a patch, are linked here too but not
    // counted.
    for (const Reference* reference = m_references; reference; reference = reference->m_next)
        count += dynamic_cast<const LuaFunction*>(reference) ? 1 : 0;
    return count;
}

void State::RunProtected(void (*body)(lua_State*, void*), void* context) {
    // Carries a C++ exception past `lua_pcall`: it is caught inside the call, stored here and
    // thrown again once Lua has returned.
    struct Job {
        void (*body)(lua_State*, void*);
        void* context;
        std::exception_ptr error;
    } job{body, context, nullptr};

    Entry entry(*this);
    entry.PushHandler();
    lua_pushcfunction(m_main, [](lua_State* L) {
        Job& job = *static_cast<Job*>(lua_touserdata(L, 1));
        // Leaves the stack empty for the body, which may then count its values from index 1.
        lua_pop(L, 1);
        try {
            job.body(L, job.context);
        } catch (const std::exception&) {
            job.error = std::current_exception();
        }
        return 0;
    });
    lua_pushlightuserdata(m_main, &job);
    // Two values lie above the handler, the function and the job, so a nested entry finds it at
    // -3.
    if (lua_pcall(m_main, 1, 0, entry.handler(2)) != LUA_OK)
        ThrowTop(m_main);
    if (job.error)
        std::rethrow_exception(job.error);
}

void State::Invoke(const Reference& function, std::span<const Variant> arguments, std::span<CallResult> results) {
    Protect([&](lua_State* L) {
        // The one extra place is for the function itself.
        luaL_checkstack(L, static_cast<int>(arguments.size() + results.size()) + 1, nullptr);
        function.TryPush(L);
        for (const Variant& argument : arguments)
            PushVariant(L, argument);
        lua_call(L, static_cast<int>(arguments.size()), static_cast<int>(results.size()));
        // The call has consumed the function and its arguments on a stack that began empty, so the
        // results are at 1 and up.
        for (size_t index = 0; index < results.size(); ++index)
            results[index].value = ToVariant(L, static_cast<int>(index) + 1, *results[index].type);
    });
}

namespace {

/// Pushes without raising a Lua error, or does nothing and gives false.
[[gnu::always_inline]] inline bool TryPushPlain(lua_State* L, const PlainValue& value) {
    if (value.kind == PlainValue::Kind::Number) [[likely]]
        lua_pushnumber(L, value.number);
    else if (value.kind == PlainValue::Kind::Integer)
        lua_pushinteger(L, value.integer);
    else if (value.kind == PlainValue::Kind::Bool)
        lua_pushboolean(L, value.flag);
    else
        return TryPushKnownObject(L, value.object);
    return true;
}

/// The value at `index` as a plain value of the result type `type`, where it is one already or a string that Lua
/// turns into one, as `ToVariant` would turn it; false otherwise. It raises no Lua error.
[[gnu::always_inline]] inline bool TryReadPlain(lua_State* L, int index, const ValueType& type, PlainValue& value) {
    int isNumber = 0;
    switch (type.kind) {
    case ValueKind::Bool:
        // Other values, nil among them, are left to the full conversion.
        if (lua_type(L, index) != LUA_TBOOLEAN)
            return false;
        value = PlainValue::Flag(lua_toboolean(L, index) != 0);
        return true;
    case ValueKind::Integer: {
        // Accepts 3, 3.0 and "3" alike. A fraction or a number outside the type's range gives
        // false, and the slow path then decides or throws.
        const lua_Integer integer = lua_tointegerx(L, index, &isNumber);
        if (!isNumber || integer < type.min || integer > type.max)
            return false;
        value = PlainValue::Integer(integer);
        return true;
    }
    default:
        // Result types other than `Bool` and `Integer` are read as floating-point numbers here.
        value = PlainValue::Number(lua_tonumberx(L, index, &isNumber));
        return isNumber != 0;
    }
}

struct Conversion {
    std::span<PlainResult> results;
    const std::string& resultsOf;
    std::exception_ptr error;
};

/// Converts its arguments into the results of the `Conversion` that follows them, as `ToVariant` does, which may
/// raise an error of Lua's and so runs protected.
int ConvertProtected(lua_State* L) {
    // The record is the last argument, with the results below it from index 1.
    auto& conversion = *static_cast<Conversion*>(lua_touserdata(L, -1));
    try {
        for (size_t index = 0; index < conversion.results.size(); ++index) {
            PlainResult& result = conversion.results[index];
            const Variant value = ToVariant(L, static_cast<int>(index) + 1, *result.type);
            result.value = result.type->kind == ValueKind::Bool      ? PlainValue::Flag(value.ToBool())
                           : result.type->kind == ValueKind::Integer ? PlainValue::Integer(value.ToInteger())
                                                                     : PlainValue::Number(value.ToDouble());
        }
    } catch (const CastError& error) {
        conversion.error = std::make_exception_ptr(CastError(conversion.resultsOf + ": " + error.what()));
    } catch (const std::exception&) {
        conversion.error = std::current_exception();
    }
    return 0;
}

} // namespace

bool State::InvokePlain(const Reference& function, std::span<const PlainValue> arguments,
                        std::span<PlainResult> results, const std::string& resultsOf) {
    // Throws if the environment has been closed, before anything is pushed.
    State& state = function.OpenState();
    const int count = static_cast<int>(arguments.size());
    const int expected = static_cast<int>(results.size());
    Entry entry = Entry::Counting(state, count + expected + 4);
    lua_State* L = state.m_main;
    entry.PushHandler();
    lua_rawgeti(L, LUA_REGISTRYINDEX, function.m_slot);
    ++entry.pushed;
    for (const PlainValue& argument : arguments) {
        // Returning here lets the entry pop the handler, the function and the arguments counted so
        // far; Lua has not been called.
        if (!TryPushPlain(L, argument))
            return false;
        ++entry.pushed;
    }
    // Above the handler lie the function and the arguments: with two arguments in a nested entry
    // it is found at -4.
    const int status = lua_pcall(L, count, expected, entry.handler(count + 1));
    // `lua_pcall` has replaced the function and arguments by the results or by one message. The
    // count must be corrected before `ThrowTop`, or the destructor would pop a wrong number.
    entry.pushed = entry.handlers() + (status == LUA_OK ? expected : 1);
    if (status != LUA_OK)
        ThrowTop(L);
    // Counts up to -1: two results are read at -2 and -1.
    int index = -expected;
    for (PlainResult& result : results) {
        if (!TryReadPlain(L, index++, *result.type, result.value)) [[unlikely]] {
            // Converts the whole row from the stack again, including results already read, so the
            // loop ends here.
            ConvertResults(entry, results, resultsOf);
            break;
        }
    }
    return true;
}

void State::ConvertResults(Entry& entry, std::span<PlainResult> results, const std::string& resultsOf) {
    lua_State* L = entry.state().m_main;
    const int expected = static_cast<int>(results.size());
    Conversion conversion{results, resultsOf, nullptr};
    lua_pushcfunction(L, &ConvertProtected);
    // Moves the function below the results, from `r1 r2 f` to `f r1 r2`, so that they become its
    // arguments without being copied.
    lua_rotate(L, -(expected + 1), 1);
    lua_pushlightuserdata(L, &conversion);
    const int converted = lua_pcall(L, expected + 1, 0, entry.handler(expected + 2));
    entry.pushed = entry.handlers() + (converted == LUA_OK ? 0 : 1);
    if (converted != LUA_OK)
        ThrowTop(L);
    if (conversion.error)
        std::rethrow_exception(conversion.error);
}

bool State::TryCallMethod(const Reference& function, const Reference& self) {
    // A slot number means something only in the registry of its own state. `function` is expected
    // to belong to this one, as only `self` is tested.
    if (self.m_state.get() != this)
        return false;
    CallMethod(function.m_slot, self.m_slot);
    return true;
}

[[gnu::always_inline]] void State::CallMethod(int function, int self) {
    // Nothing here allocates, so nothing before the call needs protection.
    Entry entry = Entry::Counting(*this, 4);
    lua_State* L = m_main;
    entry.PushHandler();
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, self);
    const int status = lua_pcall(L, 1, 0, entry.handler(2));
    // A method's results are discarded, so only the handler remains after success, and a message
    // on top of it after an error.
    entry.pushed = entry.handlers() + (status == LUA_OK ? 0 : 1);
    if (status != LUA_OK)
        ThrowTop(L);
}

bool LoadSource(lua_State* L, std::string_view source, const std::string& chunkName) {
    // The `@` makes Lua treat the name as a file name in messages and tracebacks.
    return luaL_loadbufferx(L, source.data(), source.size(), ("@" + chunkName).c_str(), "t") == LUA_OK;
}

namespace {

void SeverEverywhere(const RefCounted* object) {
    if (!thread::IsMain())
        return;
    // Goes by index and reads the size each time, since the end of an entry can close a state and
    // erase it from this vector.
    for (size_t index = 0; index < State::OpenStates().size(); ++index)
        State::OpenStates()[index]->Protect([&](lua_State* L) { SeverProxy(L, object); });
}

} // namespace

Reference::Reference(lua_State* L, int index) : m_state(&State::Of(L)), m_identity(lua_topointer(L, index)) {
    luaL_checkstack(L, 2, nullptr);
    lua_pushvalue(L, index);
    // The registry entry keeps the Lua value from being collected until the slot is released.
    m_slot = luaL_ref(L, LUA_REGISTRYINDEX);
    State::Of(L).Link(*this);
}

Reference::~Reference() {
    // The record outlives its Lua state, so this also works after a close, when the slot is merely
    // queued.
    static_cast<State*>(m_state.get())->Release(*this);
}

} // namespace lua

LuaMethod::LuaMethod(Ref<LuaFunction> function, Ref<LuaTable> self) {
    if (!function || !self)
        return;
    // Within one environment the state and both slots are remembered, which lets `Call` skip the
    // reference objects. The slots stay taken because the two members below hold their owners.
    if (function->m_state == self->m_state) {
        m_state = static_cast<lua::State*>(function->m_state.get());
        m_functionSlot = function->m_slot;
        m_selfSlot = self->m_slot;
    }
    m_function = std::move(function);
    m_self = std::move(self);
}

// The direct way needs an open state and values of one environment. Otherwise the call goes
// through the function object, and a method built from a null part does nothing.
void LuaMethod::Call() const {
    if (m_state && m_state->IsOpen()) [[likely]]
        m_state->CallMethod(m_functionSlot, m_selfSlot);
    else if (m_function && m_self)
        m_function->Call(m_self);
}

namespace lua {

void ThrowClosed() {
    throw StateError("the LuaEnv of this Lua value has been closed");
}

// Works for a coroutine's `L` as well, since Lua copies the main thread's extra space, where the
// `State` is found, into each new thread.
bool Reference::TryPush(lua_State* L) const {
    if (m_state.get() != &State::Of(L))
        return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_slot);
    return true;
}

} // namespace lua
