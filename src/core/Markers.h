#pragma once

// Markers tell the binding generator what a declaration cannot say. They are empty to the compiler.
// docs/writing-classes.md shows each one in use.

#ifdef MORVANE_BINDGEN
#define MORVANE_MARKER(text) __attribute__((annotate(text)))
#else
#define MORVANE_MARKER(text)
#endif

/// An accessor that scripts see as a field: `x()` or `get_x()` reads, `set_x(value)` writes.
#define PROPERTY MORVANE_MARKER("property")
/// A public field that scripts may read but not write. It is not serialized unless also marked so.
#define READONLY MORVANE_MARKER("readonly")
/// A private field, or the getter of a writable property, that scenes store and copies carry over.
#define SERIALIZED MORVANE_MARKER("serialized")
/// A public field that scenes do not store and copies do not carry over.
#define NOT_SERIALIZED MORVANE_MARKER("not_serialized")
/// A static operation that is also a method of its first argument.
#define EXTENSION MORVANE_MARKER("extension")
/// A member or class whose types Lua cannot hold: it gets neither a binding nor a patch hook. The build refuses it
/// on a host operation whose types Lua can hold.
#define NATIVE_ONLY MORVANE_MARKER("native_only")
/// A host operation that gets neither a binding nor a patch hook although Lua could hold its types, with the reason.
#define NO_PATCH(reason) MORVANE_MARKER("no_patch=" reason)
/// A member that scripts may still use after its object was destroyed.
#define ALLOW_DESTROYED MORVANE_MARKER("allow_destroyed")
/// The name that scripts see, where C++ cannot spell it.
#define SCRIPT_NAME(name) MORVANE_MARKER("name=" name)

/// Position of a behaviour class within each frame phase; lower runs first, the default is 0.
#define CALL_ORDER(order) MORVANE_MARKER("call_order=" #order)
/// A class whose instances a field-by-field copy duplicates instead of sharing.
#define CLONEABLE MORVANE_MARKER("cloneable")
/// A class whose whole object graph may be copied through serialization.
#define SERIALIZABLE MORVANE_MARKER("serializable")

/// An output parameter: scripts do not pass it and receive it as an extra result.
template <class T>
using Out = T&;

/// A by-reference parameter: scripts pass it and receive its new value as an extra result.
template <class T>
using InOut = T&;
