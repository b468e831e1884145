#pragma once

#include <stdexcept>
#include <string>

/// Base of every error that Morvane raises. A script sees it as a Lua error.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An absent or destroyed object was used.
class NullError : public Error {
public:
    using Error::Error;
};

/// A caller passed a value that the operation does not accept.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An index, key or size lies outside what exists or is allowed.
class RangeError : public Error {
public:
    using Error::Error;
};

/// A value cannot be converted to the requested type.
class CastError : public Error {
public:
    using Error::Error;
};

/// Text or bytes are not in the expected format.
class FormatError : public Error {
public:
    using Error::Error;
};

/// The operation is not possible in the object's present state.
class StateError : public Error {
public:
    using Error::Error;
};

/// A file operation failed.
class IoError : public Error {
public:
    using Error::Error;
};

/// Lua code raised an error. The text ends with the Lua traceback.
class ScriptError : public Error {
public:
    using Error::Error;
};
