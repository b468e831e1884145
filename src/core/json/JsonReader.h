#pragma once

#include <cstdint>
#include <string_view>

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

/// Reads one value without recursion, nested at most `JToken::MaxDepth` deep. Takes a leading byte-order mark and
/// comments. Throws `FormatError` with the line and column.
void Read(std::string_view text, Handler& handler);

} // namespace json
