/*
 * Chooses the overload that fits the values on the Lua stack, runs it and turns C++ exceptions
 * into Lua errors that begin with the operation's name. A function made by `PushOperation` carries
 * its `Operation` as upvalue 1, which `CurrentOperation` reads back; the usual path then leads
 * from `Call` through `Choose` to `Run`. A single overload is run without scoring, and its thunk
 * reports unsuitable arguments by throwing `BadArgument`. `CallFromLua` serves the calls that go
 * to a `Callable` instead of an operation.
 */
#include "lua/internal/Dispatch.h"

#include "core/Format.h"

namespace lua {
namespace {

// Zero means that the overload cannot be called. Suitabilities count double, so the bonus for an
// exact count merely breaks ties: two arguments of suitability 3 and 1 give 2 + 6 + 2 = 10 with
// two parameters, and 1 + 6 + 2 = 9 where a third, optional one is left out.
int Score(lua_State* L, const Overload& overload) {
    const int passed = lua_gettop(L);
    const int count = static_cast<int>(overload.parameters.size());
    if (passed < overload.required || (!overload.Has(Overload::TakesRest) && !EndsBefore(L, count + 1)))
        return 0;
    int score = passed == count && !overload.Has(Overload::TakesRest) ? 2 : 1;
    for (int index = 1; index <= std::min(passed, count); ++index) {
        // Optional parameters that the call leaves out neither add to the score nor rule the
        // overload out.
        if (index > overload.required && EndsBefore(L, index))
            break;
        const int suitability = Suitability(L, index, *overload.parameters[index - 1].type);
        if (suitability == 0)
            return 0;
        score += 2 * suitability;
    }
    return score;
}

std::string DescribeBadArgument(const Overload& overload, const BadArgument& error) {
    // `error.index` is a stack position counted from 1. With a self, position 1 becomes number 0
    // and is reported as the self, and position 2 becomes "#1", as the script counts them.
    // Positions past the declared parameters are shown as "...".
    const size_t position = error.index - 1;
    const char* name = position < overload.parameters.size() ? overload.parameters[position].name : "...";
    const int number = error.index - (overload.Has(Overload::HasSelf) ? 1 : 0);
    if (number == 0)
        return text::Format("bad self ({0})", error.what());
    return text::Format("bad argument #{0} '{1}' ({2})", number, name, error.what());
}

std::string DescribeNoMatch(lua_State* L, const Operation& operation) {
    std::string message = "no overload takes (";
    for (int index = 1; index <= lua_gettop(L); ++index)
        message += (index > 1 ? ", " : "") + DescribeValue(L, index);
    message += "); there are";
    for (const Overload* overload : operation.overloads) {
        message += "\n\t(";
        for (const Parameter& parameter : overload->parameters)
            message += (message.back() == '(' ? "" : ", ") + (parameter.name + (": " + parameter.type->Name()));
        message += ")";
    }
    return message;
}

int Dispatch(lua_State* L) {
    return CurrentOperation(L).Call(L);
}

} // namespace

const Overload* Operation::Select(lua_State* L) const {
    const Overload* best = nullptr;
    int bestScore = 0;
    for (const Overload* overload : overloads) {
        // Starting from 0 with a strict comparison means that an overload scoring 0 is never
        // selected.
        if (const int score = Score(L, *overload); score > bestScore) {
            best = overload;
            bestScore = score;
        }
    }
    return best;
}

const Overload& Operation::Choose(lua_State* L) const {
    // The arguments are not looked at here, so a wrong one surfaces in the thunk, with a message
    // that names it.
    if (overloads.size() == 1) [[likely]]
        return *overloads[0];
    if (const Overload* overload = Select(L))
        return *overload;
    // Where the count alone decides, that overload names the argument that is wrong.
    const auto fitsCount = [passed = lua_gettop(L)](const Overload* overload) {
        return passed >= overload->required && passed <= static_cast<int>(overload->parameters.size());
    };
    // For example, with overloads of one and of three required parameters, a call with three
    // unsuitable arguments runs the second, whose thunk then complains. If both took three, the
    // general message is raised.
    if (std::ranges::count_if(overloads, fitsCount) == 1)
        return **std::ranges::find_if(overloads, fitsCount);
    Raise(L, name, DescribeNoMatch(L, *this));
}

// `BadArgument` is caught first because it alone carries the index that tells which argument was
// wrong.
int Operation::Run(lua_State* L, const Overload& overload) const {
    try {
        return overload.thunk(L);
    } catch (const BadArgument& error) {
        Raise(L, name, DescribeBadArgument(overload, error));
    } catch (const std::exception& error) {
        Raise(L, name, error.what());
    }
}

int Operation::Call(lua_State* L) const {
    return Run(L, Choose(L));
}

int Operation::CallBuiltin(lua_State* L) const {
    struct Request {
        PatchSlot& slot;
        ~Request() { slot.RequestBuiltin(false); }
    };
    // The overload is chosen before the request is made, since choosing may raise. Its `slot` must
    // not be null, so this is for operations with a hook.
    const Overload& overload = Choose(L);
    const Request request{*overload.slot};
    request.slot.RequestBuiltin(true);
    return Run(L, overload);
}

// To be called from within a `catch` block: the bare `throw` rethrows the exception being handled
// and would terminate the program if there were none. The message describes the first overload,
// which fits functions that stand for a single one.
void RaiseThrown(lua_State* L) {
    const Operation& operation = CurrentOperation(L);
    try {
        throw;
    } catch (const BadArgument& error) {
        Raise(L, operation.name, DescribeBadArgument(*operation.overloads[0], error));
    } catch (const std::exception& error) {
        Raise(L, operation.name, error.what());
    }
}

void PushOperation(lua_State* L, const Operation& operation, lua_CFunction dispatcher) {
    // A `direct` function can be used when there is nothing to choose between. A dispatcher passed
    // by the caller takes precedence and finds the operation through `CurrentOperation`.
    if (!dispatcher)
        dispatcher = operation.overloads.size() == 1 && operation.overloads[0]->direct ? operation.overloads[0]->direct
                                                                                       : &Dispatch;
    lua_pushlightuserdata(L, const_cast<Operation*>(&operation));
    lua_pushcclosure(L, dispatcher, 1);
}

const Operation& CurrentOperation(lua_State* L) {
    return *static_cast<const Operation*>(lua_touserdata(L, lua_upvalueindex(1)));
}

void Raise(lua_State* L, std::string_view name, std::string_view what) {
    // Clearing the stack makes room for the four pieces of the message. `name` and `what` must
    // therefore not point into strings that the stack alone keeps alive.
    lua_settop(L, 0);
    luaL_where(L, 1);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushliteral(L, ": ");
    lua_pushlstring(L, what.data(), what.size());
    lua_concat(L, 4);
    lua_error(L);
    __builtin_unreachable();
}

int CallFromLua(lua_State* L, Callable& callable, int first) {
    const std::span<const ValueType* const> types = callable.parameterTypes();
    // Parameters that the call leaves out are converted too, from the empty slots past the top.
    // With `first` = 2, a top of 3 and three types, the count is max(2, 3) = 3 and slot 4 is read
    // as well.
    const int count = std::max(lua_gettop(L) - first + 1, static_cast<int>(types.size()));
    std::vector<Variant> arguments;
    // Slots past the top may be read only within the space reserved for the stack.
    luaL_checkstack(L, count, nullptr);
    for (int index = 0; index < count; ++index) {
        // Arguments beyond the declared types are passed on as plain variants.
        const bool typed = index < static_cast<int>(types.size());
        arguments.push_back(ToVariant(L, first + index, typed ? *types[index] : valueTypeOf<Variant>));
    }
    CallResult result{&valueTypeOf<Variant>};
    callable.Invoke(arguments, {&result, 1});
    PushVariant(L, result.value);
    return 1;
}

} // namespace lua
