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

template <class T>
bool ParseAll(std::string_view digits, T& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

class Events : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Events> {
public:
    explicit Events(Handler& handler) : m_handler(handler) {}

    bool Null() { return m_handler.Null(), true; }
    bool Bool(bool value) { return m_handler.Bool(value), true; }
    bool String(const char* text, size_t length, bool) { return m_handler.String({text, length}), true; }
    bool Key(const char* text, size_t length, bool) { return m_handler.Key({text, length}), true; }
    bool StartObject() { return CheckDepth(m_depth++), m_handler.BeginObject(), true; }
    bool StartArray() { return CheckDepth(m_depth++), m_handler.BeginArray(), true; }
    bool EndObject(size_t) { return --m_depth, m_handler.End(), true; }
    bool EndArray(size_t count) { return EndObject(count); }

    /// False when the number is too large.
    bool Number(std::string_view digits) {
        if (int64_t integer = 0; ParseAll(digits, integer))
            return m_handler.Integer(integer), true;
        if (uint64_t integer = 0; ParseAll(digits, integer))
            return m_handler.Unsigned(integer), true;
        const std::optional<double> number = number::TryParse<double>(digits);
        if (number)
            m_handler.Number(*number);
        return number.has_value();
    }

private:
    Handler& m_handler;
    size_t m_depth = 0;
};

bool Skip(Input& input, std::string_view anyOf) {
    const bool found = anyOf.find(input.Peek()) != std::string_view::npos;
    if (found)
        input.Take();
    return found;
}

bool SkipDigits(Input& input) {
    const size_t start = input.Tell();
    while (input.Peek() >= '0' && input.Peek() <= '9')
        input.Take();
    return input.Tell() > start;
}

rapidjson::ParseErrorCode ReadNumber(Input& input, Events& events) {
    const size_t start = input.Tell();
    Skip(input, "-");
    if (!Skip(input, "0") && !SkipDigits(input))
        return rapidjson::kParseErrorValueInvalid;
    if (Skip(input, ".") && !SkipDigits(input))
        return rapidjson::kParseErrorNumberMissFraction;
    if (Skip(input, "eE") && (Skip(input, "+-"), !SkipDigits(input)))
        return rapidjson::kParseErrorNumberMissExponent;
    const bool fits = events.Number(input.text.substr(start, input.Tell() - start));
    return fits ? rapidjson::kParseErrorNone : rapidjson::kParseErrorNumberTooBig;
}

[[noreturn]] void Fail(std::string_view source, size_t offset, size_t skipped, std::string_view reason) {
    const std::string_view before = source.substr(0, offset);
    const size_t column = before.size() - (before.rfind('\n') + 1) + 1;
    throw ParseError(text::Format("line {0}, column {1}: {2}", std::ranges::count(before, '\n') + 1, column, reason),
                     offset + skipped, std::string(reason));
}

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

template <>
template <>
void rapidjson::Reader::ParseNumber<json::kStrictFlags>(json::Input& input, json::Events& events) {
    if (const ParseErrorCode error = json::ReadNumber(input, events))
        SetParseError(error, input.Tell());
}

void json::Read(std::string_view text, Handler& handler, Dialect dialect) {
    const std::string_view body = dialect == Dialect::Lenient ? text::StripBom(text) : text;
    const size_t skipped = text.size() - body.size();
    Input input(body);
    Events events(handler);
    rapidjson::ParseResult result;
    try {
        rapidjson::Reader reader;
        result = dialect == Dialect::Lenient ? reader.Parse<kLenientFlags>(input, events)
                                             : reader.Parse<kStrictFlags>(input, events);
    } catch (const ParseError&) {
        throw;
    } catch (const FormatError& error) {
        Fail(input.text, input.Tell(), skipped, error.what());
    }
    if (result.IsError())
        Fail(input.text, result.Offset(), skipped, rapidjson::GetParseError_En(result.Code()));
    if (input.Tell() < input.text.size())
        Fail(input.text, input.Tell(), skipped, "The text holds a zero byte.");
}
