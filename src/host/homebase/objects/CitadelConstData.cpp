/*
 * Holds the debug colour tables and answers lookups in them, and reports layer numbers and
 * modifier keys. The tables are built as static data, whereas the layers are looked up on the
 * first call and then kept.
 */
#include "host/homebase/objects/CitadelConstData.h"

#include "engine/input/Input.h"
#include "host/services/util/SceneLayers.h"

namespace Morvane::Citadel {

// The cell value is the index, so inserting an entry shifts the colours of all later values. There
// are seven entries, for 0 to 6, and the last two are equal, so 5 and 6 look the same.
Array<Color> CitadelConstData::byteColors{
    {1.0f, 1.0f, 1.0f, 0.3f}, {0.5f, 0.5f, 1.0f, 0.5f}, {0.5f, 0.2f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.5f},
    {1.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.0f, 0.5f},
};

// Colours repeat across ids, as with trigger1 and tr_b0_f1_out1, so a colour does not identify one
// trigger.
Map<std::string, Color> CitadelConstData::TriggerColors{
    {"", {1.0f, 0.0f, 0.0f, 0.3f}},
    {"trigger1", {0.0f, 1.0f, 0.0f, 0.5f}},
    {"trigger2", {0.2f, 0.3f, 0.8f, 0.8f}},
    {"trigger3", {0.5f, 1.0f, 1.0f, 0.5f}},
    {"trigger4", {0.5f, 0.6f, 0.3f, 0.5f}},
    {"trigger5", {0.9f, 0.8f, 0.8f, 0.5f}},
    {"trigger6", {0.0f, 0.4f, 1.0f, 0.5f}},
    {"trigger7", {1.0f, 1.0f, 0.0f, 0.5f}},
    {"trigger8", {0.5f, 0.8f, 0.0f, 0.5f}},
    {"tr_b0_f1_out1", {0.0f, 1.0f, 0.0f, 0.5f}},
    {"tr_b0_f1_to_out1", {0.2f, 0.3f, 0.8f, 0.8f}},
    {"tr_b0_f2_out1", {0.5f, 1.0f, 1.0f, 0.5f}},
    {"tr_b0_f2_to_out1", {0.5f, 0.6f, 0.3f, 0.5f}},
    {"tr_b0_f2_out2", {0.9f, 0.8f, 0.8f, 0.5f}},
    {"tr_b0_f2_to_out2", {0.0f, 0.4f, 1.0f, 0.5f}},
    {"tr_b0_f3_out1", {1.0f, 1.0f, 0.0f, 0.5f}},
    {"tr_b0_f3_to_out1", {0.5f, 0.8f, 0.0f, 0.5f}},
    {"tr_b1_f4_out1", {0.0f, 0.0f, 1.0f, 0.5f}},
    {"tr_b1_f4_to_out1", {0.0f, 1.0f, 1.0f, 0.5f}},
    {"tr_b1_f5_out1", {1.0f, 0.0f, 1.0f, 0.5f}},
    {"tr_b1_f5_to_out1", {1.0f, 0.5f, 0.0f, 0.5f}},
    {"tr_b1_f5_out2", {0.0f, 0.0f, 1.0f, 0.5f}},
    {"tr_b1_f5_to_out2", {0.0f, 1.0f, 1.0f, 0.5f}},
    {"tr_b1_f6_out1", {1.0f, 0.0f, 1.0f, 0.5f}},
    {"tr_b1_f6_to_out1", {1.0f, 0.5f, 0.0f, 0.5f}},
};

// Thirteen entries, for chunk ids 0 to 12; the position is the id here too.
Array<Color> CitadelConstData::ChunkbyteColors{
    {1.0f, 0.0f, 0.0f, 0.3f}, {1.0f, 0.8f, 0.0f, 0.5f}, {0.8f, 0.2f, 1.0f, 0.8f}, {0.5f, 1.0f, 1.0f, 0.5f},
    {0.5f, 0.6f, 0.3f, 0.5f}, {0.4f, 0.1f, 0.4f, 0.5f}, {0.1f, 0.5f, 0.7f, 0.5f}, {0.7f, 0.1f, 1.0f, 0.5f},
    {0.5f, 0.8f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 0.0f, 1.0f, 0.5f},
    {1.0f, 0.5f, 0.0f, 0.5f},
};

Array<int> CitadelConstData::LayerTypeMask() {
    // A function-local static is initialised once, so a layer that gets its name after the first
    // call is not picked up. The order matters to callers: BuildingLayObject takes index 1,
    // "Reflect".
    static const Array<int> layers{scenelayers::Required("Center"), scenelayers::Required("Reflect")};
    return layers;
}

// The parameter type allows 0 to 255 but the table ends at 6, so a caller must keep larger values
// out or expect the throw.
Color CitadelConstData::GetColorByGirdId(uint8_t id) {
    return byteColors[id];
}

Color CitadelConstData::GetColorByChunkId(int id) {
    return ChunkbyteColors[id];
}

// The lookup adds no entry for an unknown id, so the table stays as it was defined.
Color CitadelConstData::GetTriggerColor(const std::string& tiggerId) {
    return TriggerColors.GetOr(tiggerId, Color::clear);
}

// Either the left or the right key is enough, as for Alt and Shift below.
bool CitadelConstData::isCtrlPressing() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

bool CitadelConstData::isAltPressing() {
    return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
}

bool CitadelConstData::isShiftPressing() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

bool CitadelConstData::isKeySPressing() {
    return Input::GetKey(KeyCode::S);
}

bool CitadelConstData::isKeyEPressing() {
    return Input::GetKey(KeyCode::E);
}

} // namespace Morvane::Citadel
