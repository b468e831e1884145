/*
 * Parses JSON text with RapidJSON and passes its content to a `Handler` as a series of events.
 * `Events` adapts the library's callbacks to the handler, while `Input` is a stream type of its
 * own, which lets the specializations below replace the library's number and string readers.
 * `Read` chooses the parser flags by dialect and turns failures into a `ParseError` with line and
 * column. It takes the place from the parser's result or from the position of `Input`, so the
 * replaced readers must keep that position right.
 */
#include "core/json/JsonReader.h"

#include <charconv>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "core/Format.h"
#include "core/Number.h"
#include "core/Text.h"
#include "core/json/internal/Limits.h"

namespace json {
namespace {

/// The text as the parser's input. It has a type of its own so that numbers can be read differently, below.
struct Input : rapidjson::MemoryStream {
    explicit Input(std::string_view source) : MemoryStream(source.data(), source.size()), text(source) {}

    std::string_view text;
};

// Succeeds only when the whole text is used and the value fits the type; "9223372036854775808"
// fails for `int64_t` and succeeds for `uint64_t`.
template <class T>
bool ParseAll(std::string_view digits, T& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

class Events : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Events> {
public:
    explicit Events(Handler& handler) : m_handler(handler) {}

    // Returning true tells the parser to go on. The handler's own results are ignored, so it can
    // stop the parse only by throwing.
    bool Null() { return m_handler.Null(), true; }
    bool Bool(bool value) { return m_handler.Bool(value), true; }
    // The characters lie in the source text or in the parser's buffer, so a handler that keeps
    // them must copy them during the call.
    bool String(const char* text, size_t length, bool) { return m_handler.String({text, length}), true; }
    bool Key(const char* text, size_t length, bool) { return m_handler.Key({text, length}), true; }
    // The check gets the number of containers already open, 0 for the outermost, and runs before
    // the handler hears of the new one.
    bool StartObject() { return CheckDepth(m_depth++), m_handler.BeginObject(), true; }
    bool StartArray() { return CheckDepth(m_depth++), m_handler.BeginArray(), true; }
    bool EndObject(size_t) { return --m_depth, m_handler.End(), true; }
    bool EndArray(size_t count) { return EndObject(count); }

    /// False when the number is too large. `digits` has a fraction or an exponent when `real`.
    bool Number(std::string_view digits, bool real) {
        // Integers try the signed type, then the unsigned one, and end up as doubles:
        // 18446744073709551616 is one too large for 64 bits. A negative number below the signed
        // range goes straight to double, as the unsigned parse takes no minus sign.
        if (!real) {
            if (int64_t integer = 0; ParseAll(digits, integer))
                return m_handler.Integer(integer), true;
            if (uint64_t integer = 0; ParseAll(digits, integer))
                return m_handler.Unsigned(integer), true;
        }
        double number = 0;
        if (ParseAll(digits, number))
            return m_handler.Number(number), true;
        // `std::from_chars` reports numbers too close to zero, such as 1e-400, as out of range
        // just like 1e400, so a second parser decides between them.
        const std::optional<double> parsed = number::TryParse<double>(digits);
        if (parsed)
            m_handler.Number(*parsed);
        return parsed.has_value();
    }

    void Integer(int64_t value) { m_handler.Integer(value); }

private:
    Handler& m_handler;
    size_t m_depth = 0;
};

bool Skip(Input& input, std::string_view anyOf) {
    const char next = input.Peek();
    const bool found = next && anyOf.find(next) != std::string_view::npos;
    if (found)
        input.Take();
    return found;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SkipDigits(Input& input) {
    const size_t start = input.Tell();
    // At the end of the input `Peek` gives a zero byte, which is no digit, so the loop needs no
    // length check.
    while (IsDigit(input.Peek()))
        input.Take();
    return input.Tell() > start;
}

/// An integer of up to 18 digits is read on the way; any other number is parsed from its text afterwards.
rapidjson::ParseErrorCode ReadNumber(Input& input, Events& events) {
    // The largest number of 18 digits is below 2 to the 63rd, so neither the cast nor the negation
    // below can overflow.
    constexpr size_t kShortDigits = 18;
    const size_t start = input.Tell();
    const bool negative = Skip(input, "-");
    const size_t first = input.Tell();
    uint64_t magnitude = 0;
    // A leading zero ends the integer part, as JSON demands: of "012" the "12" is left over, and
    // the parser rejects it.
    if (!Skip(input, "0")) {
        // With very many digits this wraps around, which is harmless for an unsigned type: the
        // result is used only when the number is short.
        while (IsDigit(input.Peek()))
            magnitude = magnitude * 10 + static_cast<uint64_t>(input.Take() - '0');
        if (input.Tell() == first)
            return rapidjson::kParseErrorValueInvalid;
    }
    const bool isShort = input.Tell() - first <= kShortDigits;
    bool real = false;
    if (Skip(input, ".")) {
        if (!SkipDigits(input))
            return rapidjson::kParseErrorNumberMissFraction;
        real = true;
    }
    if (Skip(input, "eE")) {
        // The sign is optional, the digits after it are not.
        if (Skip(input, "+-"), !SkipDigits(input))
            return rapidjson::kParseErrorNumberMissExponent;
        real = true;
    }
    if (!real && isShort) {
        const auto value = static_cast<int64_t>(magnitude);
        events.Integer(negative ? -value : value);
        return rapidjson::kParseErrorNone;
    }
    const bool fits = events.Number(input.text.substr(start, input.Tell() - start), real);
    return fits ? rapidjson::kParseErrorNone : rapidjson::kParseErrorNumberTooBig;
}

/// Passes on a string without escapes or control characters as it lies in the text, checking only the encoding of
/// any bytes beyond ASCII. False, having read nothing, for any other string: the library's reader takes those.
bool ReadPlainString(Input& input, Events& events, bool isKey) {
    // The input stands on the opening quote. It is not moved until the string is accepted, so that
    // the library's reader can start again from the same quote.
    const char* const begin = input.src_ + 1;
    const char* end = begin;
    unsigned char beyond = 0;
    for (; end < input.end_; ++end) {
        const auto c = static_cast<unsigned char>(*end);
        if (c == '"' || c == '\\' || c < 0x20)
            break;
        // Collects the high bits of the bytes, so one test after the loop tells whether the
        // encoding needs checking.
        beyond |= c;
    }
    if (end == input.end_ || *end != '"')
        return false;
    const std::string_view value(begin, static_cast<size_t>(end - begin));
    if (beyond >= 0x80 && !text::IsValidUtf8(value))
        return false;
    // Moved before the event, so an error thrown by the handler is placed just after the string.
    input.src_ = end + 1;
    isKey ? events.Key(value.data(), value.size(), false) : events.String(value.data(), value.size(), false);
    return true;
}

[[noreturn]] void Fail(std::string_view source, size_t offset, size_t skipped, std::string_view reason) {
    const std::string_view before = source.substr(0, offset);
    const size_t column = before.size() - (before.rfind('\n') + 1) + 1;
    throw ParseError(text::Format("line {0}, column {1}: {2}", std::ranges::count(before, '\n') + 1, column, reason),
                     offset + skipped, std::string(reason));
}

// The iterative parser keeps open containers on its own stack instead of recursing, so deep
// nesting does not use up the call stack.
constexpr unsigned kStrictFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
constexpr unsigned kLenientFlags = kStrictFlags | rapidjson::kParseCommentsFlag;

} // namespace
} // namespace json

/// The library's own number reader is inexact, and overflows on long exponents.
template <>
template <>
void rapidjson::Reader::ParseNumber<json::kLenientFlags>(json::Input& input, json::Events& events) {
    if (const ParseErrorCode error = json::ReadNumber(input, events))
        SetParseError(error, input.Tell());
}

// A specialization fits one exact set of flags. A further dialect needs its own pair of these, or
// the library's readers are used for it.
template <>
template <>
void rapidjson::Reader::ParseNumber<json::kStrictFlags>(json::Input& input, json::Events& events) {
    if (const ParseErrorCode error = json::ReadNumber(input, events))
        SetParseError(error, input.Tell());
}

/// Plain strings skip the library's copy; the rest go to its own reader, which sees the text as a plain stream.
template <>
template <>
void rapidjson::Reader::ParseString<json::kLenientFlags>(json::Input& input, json::Events& events, bool isKey) {
    // The cast picks the library's general template; passing `input` itself would call this
    // specialization again without end. It is a reference to the same stream, so the position
    // moves on for both.
    if (!json::ReadPlainString(input, events, isKey))
        ParseString<json::kLenientFlags>(static_cast<MemoryStream&>(input), events, isKey);
}

template <>
template <>
void rapidjson::Reader::ParseString<json::kStrictFlags>(json::Input& input, json::Events& events, bool isKey) {
    if (!json::ReadPlainString(input, events, isKey))
        ParseString<json::kStrictFlags>(static_cast<MemoryStream&>(input), events, isKey);
}

void json::Read(std::string_view text, Handler& handler, Dialect dialect) {
    const std::string_view body = dialect == Dialect::Lenient ? text::StripBom(text) : text;
    // Positions are counted in the text without the mark; `Fail` adds this to make the offset one
    // into the caller's text.
    const size_t skipped = text.size() - body.size();
    Input input(body);
    Events events(handler);
    rapidjson::ParseResult result;
    try {
        rapidjson::Reader reader;
        result = dialect == Dialect::Lenient ? reader.Parse<kLenientFlags>(input, events)
                                             : reader.Parse<kStrictFlags>(input, events);
    } catch (const ParseError&) {
        // Passed on unchanged, while any other `FormatError` from a handler gets the present
        // position below.
        throw;
    } catch (const FormatError& error) {
        Fail(input.text, input.Tell(), skipped, error.what());
    }
    if (result.IsError())
        Fail(input.text, result.Offset(), skipped, rapidjson::GetParseError_En(result.Code()));
    // The stream also gives a zero byte at its end, so the parser takes one within the text for
    // the end and reports success. Only the position shows that something is left.
    if (input.Tell() < input.text.size())
        Fail(input.text, input.Tell(), skipped, "The text holds a zero byte.");
}
