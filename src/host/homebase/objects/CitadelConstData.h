#pragma once

#include "core/Collections.h"
#include "engine/math/Color.h"

namespace Morvane::Citadel {

/// The constants of the home base, and the key states that its editing scripts read.
class CitadelConstData : public RefCounted {
public:
    /// Paint single points, or whole cells.
    enum class BrushType { Point SCRIPT_NAME("点刷") = 0, Cell SCRIPT_NAME("格刷") = 1 };

    /// Debug colours by cell value, by trigger id and by chunk id.
    READONLY static Array<Color> byteColors;
    READONLY static Map<std::string, Color> TriggerColors;
    READONLY static Array<Color> ChunkbyteColors;

    static constexpr Color LayobjectGridColor{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color LayobjectExtGridColor{1.0f, 0.0f, 0.0f, 0.2f};
    static constexpr Color GridLineColor{0.5f, 0.8f, 0.8f, 0.5f};
    static constexpr Color CanLayobjectColor{0.0f, 0.6f, 0.3f, 0.3f};
    static constexpr Color CanNotLayobjectColor{0.8f, 0.0f, 0.2f, 0.5f};
    static constexpr Color PathLineColor{0.5f, 0.8f, 1.0f, 0.5f};

    static constexpr const char* NetResHead = "Assets/NetRes/";
    static constexpr const char* NetFileHead = "Assets/NetRes/CitadelFiles/";
    static constexpr const char* BuildingFileFolder = "Assets/NetRes/Citadel/Furnitures";
    /// Under `NetResHead`; both items are an object's `displayTemplateId`.
    static constexpr const char* BuildingPerfabPath = "Citadel/Furnitures/{0}/{1}.prefab";
    static constexpr const char* NetfileDirPath = "/NetFiles/CitadelFiles";
    static constexpr const char* NetResDirPath = "/NetRes/Citadel";
    static constexpr const char* CitadelFoldHead = "/Citadel";
    static constexpr const char* BuildingFoldHead = "/Furnitures";
    static constexpr const char* SurfaceFoldHead = "/Surface";
    static constexpr const char* HomeFoldHead = "/Home";
    static constexpr const char* HomeDefaultFoldHead = "/HomeDefault";
    static constexpr const char* FloorFoldHead = "/Floor";
    static constexpr const char* TerrainFoldHead = "/Terrains";

    /// The numbers of the layers "Center" and "Reflect", looked up at first use; -1 for one that has no name.
    PROPERTY static Array<int> LayerTypeMask();

    /// An id beyond the table throws `RangeError`.
    static Color GetColorByGirdId(uint8_t id);
    static Color GetColorByChunkId(int id);
    /// Clear for an unknown id.
    static Color GetTriggerColor(const std::string& tiggerId);

    PROPERTY static bool isCtrlPressing();
    PROPERTY static bool isAltPressing();
    PROPERTY static bool isShiftPressing();
    PROPERTY static bool isKeySPressing();
    PROPERTY static bool isKeyEPressing();
};

} // namespace Morvane::Citadel
