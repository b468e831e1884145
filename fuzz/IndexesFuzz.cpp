#include "core/Error.h"
#include "core/json/JToken.h"
#include "core/json/JsonMapper.h"
#include "host/resources/assets/Manifest.h"
#include "host/resources/files/NetFiles.h"

/// The first byte picks the index: the data files' JSON index, or the asset index's lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] % 2 == 0) {
            const Ref<JToken> configs = JObject::Parse(text)->Get("configs");
            if (configs && !configs->isNull())
                JsonMapper().Read<std::vector<Ref<NetFiles::ConfigItem>>>(*configs);
        } else {
            New<Tessik::Manifest>()->Load(text);
        }
    } catch (const Error&) {
        // A faulty index is reported and left empty.
    }
    return 0;
}
