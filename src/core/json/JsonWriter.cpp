#include "core/json/JsonWriter.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <vector>

#include "core/Error.h"
#include "core/Number.h"

namespace json {
namespace {

constexpr size_t kMaxTextSize = size_t{1} << 28;

template <class Output, bool Plain = false>
class BasicWriter final : public Writer {
public:
    BasicWriter() {
        if constexpr (requires { m_output.SetIndent(' ', 2); })
            m_output.SetIndent(' ', Plain ? 4 : 2);
    }

    void Null() override { m_output.Null(); }
    void Bool(bool value) override { m_output.Bool(value); }
    void Integer(int64_t value) override { m_output.Int64(value); }
    void Unsigned(uint64_t value) override { m_output.Uint64(value); }
    void Number(double value) override { Real(value); }
    void Float(float value) override { Real(value); }
    void Key(std::string_view key) override { String(key); }
    void String(std::string_view value) override {
        Reserve(value.size());
        m_output.String(value.empty() ? "" : value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }

    void BeginObject() override {
        m_output.StartObject();
        m_isObject.push_back(true);
    }
    void BeginArray() override {
        m_output.StartArray();
        m_isObject.push_back(false);
    }
    void End() override {
        Reserve(0);
        m_isObject.back() ? m_output.EndObject() : m_output.EndArray();
        m_isObject.pop_back();
    }

    std::string text() const override { return std::string(view()); }
    std::string_view view() const override { return {m_buffer.GetString(), m_buffer.GetSize()}; }

private:
    void Reserve(size_t size) const {
        if (m_buffer.GetSize() + size > kMaxTextSize)
            throw FormatError("the JSON text would be longer than 256 MiB");
    }

    /// A whole number keeps a ".0", so that it reads back as the same kind.
    template <class T>
    void Real(T value) {
        if constexpr (Plain) {
            if (!m_output.Double(value))
                throw FormatError("error while encode double value.");
            return;
        }
        std::string digits = number::ToShortestText(value);
        if (!std::isfinite(value))
            return String(digits);
        if (digits.find_first_of(".E") == std::string::npos)
            digits += ".0";
        m_output.RawValue(digits.data(), digits.size(), rapidjson::kNumberType);
    }

    rapidjson::StringBuffer m_buffer;
    Output m_output{m_buffer};
    std::vector<bool> m_isObject;
};

} // namespace

std::unique_ptr<Writer> Writer::CreatePlain(bool indented) {
    if (indented)
        return std::make_unique<BasicWriter<rapidjson::PrettyWriter<rapidjson::StringBuffer>, true>>();
    return std::make_unique<BasicWriter<rapidjson::Writer<rapidjson::StringBuffer>, true>>();
}

std::unique_ptr<Writer> Writer::Create(bool indented) {
    if (indented)
        return std::make_unique<BasicWriter<rapidjson::PrettyWriter<rapidjson::StringBuffer>>>();
    return std::make_unique<BasicWriter<rapidjson::Writer<rapidjson::StringBuffer>>>();
}

} // namespace json
