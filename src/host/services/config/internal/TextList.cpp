#include "host/services/config/internal/TextList.h"

#include "core/Log.h"
#include "host/services/json/JsonValueExtension.h"

Array<std::string> config::ParseTextList(const std::string& field, const std::string& warning) {
    if (field.empty())
        return nullptr;
    Array<std::string> texts;
    try {
        const Ref<JToken> token = JToken::Parse(field);
        if (const auto elements = JsonValueExtension::AsStringArray(token)) {
            for (const std::optional<std::string>& element : elements)
                texts.Add(element.value_or(""));
        } else {
            texts.Add(token->ToText().value_or(""));
        }
    } catch (const Error& error) {
        logging::Warning(warning + '\n' + error.what());
        return {field};
    }
    return texts.IsEmpty() || texts[0].empty() ? nullptr : texts;
}
