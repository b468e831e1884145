#include <bit>
#include <cstdlib>

#include "core/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "host/navigation/battlegrid/RTSMapData.h"
#include "host/navigation/battlegrid/RTSMapManager.h"

namespace {

/// A map that fails to read leaves the one read before.
template <class Read, class Look>
void Whole(Read read, Look look) {
    const auto before = look();
    try {
        read();
    } catch (const Error&) {
        if (look() != before)
            std::abort();
    }
}

} // namespace

/// The first byte chooses the reader: the battle map's binary form, its BSON form, or the manager's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static const Ref<SceneObject> holder = New<SceneObject>("fuzz");
    static RTSMapData& map = *holder->AddComponent<RTSMapData>();
    static RTSMapManager& manager = *holder->AddComponent<RTSMapManager>();
    const ByteView input(data + 1, size - 1);
    // Compared by their bits, so that a size of NaN read before equals itself.
    const auto shape = [&] {
        return std::tuple(map.width, map.height, std::bit_cast<uint32_t>(map.gridSize),
                          map.nodes ? map.nodes.Count() : -1);
    };
    switch (data[0] % 3) {
    case 0: {
        auto asset = New<TextAsset>(input);
        Whole([&] { map.InitAStart(*asset); }, shape);
        break;
    }
    case 1:
        Whole([&] { map.InitAStart(input); }, shape);
        break;
    default:
        Whole([&] { manager.ReadAStart(input); }, [&] { return std::tuple(manager.width(), manager.height()); });
        break;
    }
    // Whatever was read can be searched.
    if (map.nodes && map.width > 0 && map.height > 0)
        map.GetPathVectors(0, 0, map.width - 1, map.height - 1, 255, 64);
    return 0;
}
