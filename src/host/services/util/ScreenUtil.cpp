/*
 * Sets the rendering resolution from the stored quality level. `Init` has to run before
 * `InitScreen`, which multiplies the size recorded there.
 */
#include "host/services/util/ScreenUtil.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/preferences/PlayerPrefs.h"
#include "engine/scene/Screen.h"
#include "host/services/links/Links.h"

namespace {

constexpr int kHighLevel = 3;

float RenderScale() {
    int level = PlayerPrefs::GetInt(ScreenUtil::QualityLevelKey, ScreenUtil::DefaultQualityLevel);
    // Tested before the custom level is resolved, so on an emulator a plain level 3 gives 1.0, but
    // a custom level that stores 3 still gives 0.8.
    if (links::Sdk::Get().IsEmulator() && level == kHighLevel)
        return ScreenUtil::SuperScale;
    if (level == ScreenUtil::CustomQualityLevel)
        level = PlayerPrefs::GetInt(ScreenUtil::QualityRenderScaleKey, ScreenUtil::DefaultQualityLevel);
    if (level == kHighLevel)
        return ScreenUtil::HighScale;
    return level > kHighLevel ? ScreenUtil::SuperScale : ScreenUtil::LowScale;
}

} // namespace

void ScreenUtil::Init() {
    originWidth = Screen::width();
    originHeight = Screen::height();
    logging::Info(text::Format("初始分辨率:[{0},{1}]", originWidth, originHeight));
}

void ScreenUtil::InitScreen() {
    logging::Guarded([] {
        const float scale = RenderScale();
        // Scales the recorded size, not the current one, so repeated calls do not shrink the
        // screen further.
        Screen::SetResolution(Mathf::FloorToInt(scale * static_cast<float>(originWidth)),
                              Mathf::FloorToInt(scale * static_cast<float>(originHeight)), Screen::fullScreen);
    });
}
