#include <cstdlib>

#include "core/Error.h"
#include "core/json/JToken.h"

/// The first byte picks JSON text or BSON bytes. What parses writes out and parses back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    try {
        if (data[0] % 2 == 0) {
            const Ref<JToken> token =
                JToken::Parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
            if (JToken::Parse(token->ToJson())->ToJson() != token->ToJson())
                std::abort();
        } else {
            const Ref<JObject> object = JObject::FromBson(ByteView(data + 1, size - 1));
            if (JObject::FromBson(object->ToBson())->ToJson() != object->ToJson())
                std::abort();
        }
    } catch (const Error&) {
        // Damaged input.
    }
    return 0;
}
