#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Error.h"

/// JSON text as a stream of events, for code that builds something other than tokens.
namespace json {

/// Views are valid only during the call. A handler may throw, which ends the reading.
class Handler {
public:
    virtual ~Handler() = default;

    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    /// A number without fraction or exponent that fits 64 bits with a sign.
    virtual void Integer(int64_t value) = 0;
    /// One that fits only without a sign.
    virtual void Unsigned(uint64_t value) { Number(static_cast<double>(value)); }
    virtual void Number(double value) = 0;
    virtual void String(std::string_view value) = 0;
    virtual void Key(std::string_view key) = 0;
    virtual void BeginObject() = 0;
    virtual void BeginArray() = 0;
    /// Ends the innermost object or array.
    virtual void End() = 0;
};

/// What a reader takes beyond plain JSON.
enum class Dialect {
    /// A leading byte-order mark, and comments.
    Lenient,
    /// Neither.
    Strict,
};

/// A text that is not JSON, or not the dialect asked for. `what()` gives the line and column.
class ParseError : public FormatError {
public:
    ParseError(const std::string& message, size_t offset, std::string reason)
        : FormatError(message), offset(offset), reason(std::move(reason)) {}

    /// In bytes from the start of the text, any byte-order mark included.
    size_t offset;
    /// Without the place.
    std::string reason;
};

/// Reads one value without recursion, nested at most `JToken::MaxDepth` deep. Strings must be UTF-8. Throws
/// `ParseError`.
void Read(std::string_view text, Handler& handler, Dialect dialect = Dialect::Lenient);

} // namespace json
