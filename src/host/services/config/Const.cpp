#include "host/services/config/Const.h"

#include "core/Setting.h"
#include "engine/scene/Frame.h"

namespace {

const Setting<std::string> kLocation("location", "CN");

void ApplyLocationSetting() {
    const std::string name = kLocation.Get();
    for (const EnumMember& member : typeInfoOf<Location>.members) {
        if (member.name == name) {
            Const::CurLocation = static_cast<Location>(member.value);
            return;
        }
    }
    throw ArgumentError("the setting 'location' must be CN, JP, TW, KR or EN, not '" + name + "'");
}

const frame::System kApplyLocation(frame::Phase::Startup, "location", &ApplyLocationSetting, -100);

} // namespace

void Const::Init() {}
