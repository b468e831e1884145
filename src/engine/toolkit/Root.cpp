/*
 * Works out how many pixels a UI unit has and sizes the root panel to cover the screen in those
 * units. ContentScaler::Apply stores the factor and Root::ApplyContentScale reads it, so after a
 * change Apply has to run first.
 */
#include "engine/toolkit/Root.h"

#include <cmath>

#include "engine/scene/Screen.h"
#include "engine/toolkit/Stage.h"

namespace Toolkit {
namespace {

float g_scaleFactor = 1.0f;

} // namespace

float ContentScaler::scaleFactor() {
    return g_scaleFactor;
}

void ContentScaler::Apply() {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    // The factor stays above 0 in each case, as ApplyContentScale divides by it.
    if (scaleMode == ScaleMode::ConstantPixelSize || screenWidth <= 0 || screenHeight <= 0) {
        g_scaleFactor = 1.0f;
        return;
    }
    Vector2 design = designResolution;
    // A landscape design on a portrait screen is turned, unless orientation is ignored.
    if (!ignoreOrientation && (design.x > design.y) != (screenWidth > screenHeight))
        design = {design.y, design.x};
    if (design.x <= 0 || design.y <= 0) {
        g_scaleFactor = 1.0f;
        return;
    }
    // A 1280 x 720 design on a 1920 x 1200 screen gives 1.5 by width and about 1.67 by height; the
    // smaller one lets the whole design fit.
    const float byWidth = screenWidth / design.x;
    const float byHeight = screenHeight / design.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Width:
        g_scaleFactor = byWidth;
        break;
    case ScreenMatchMode::Height:
        g_scaleFactor = byHeight;
        break;
    default:
        g_scaleFactor = Mathf::Min(byWidth, byHeight);
        break;
    }
}

Root& Root::inst() {
    static Ref<Root> root;
    if (!root) {
        root = Ref<Root>::Adopt(new Root());
        root->set_name("Root");
        root->ApplyContentScale();
        Stage::inst().AddChild(*root);
    }
    return *root;
}

void Root::ApplyContentScale() {
    const float factor = ContentScaler::scaleFactor();
    SetScale(factor, factor);
    // Rounding up leaves no strip bare: 1001 pixels at 1.5 make 668 units, which cover 1002.
    SetSize(std::ceil(static_cast<float>(Screen::width()) / factor),
            std::ceil(static_cast<float>(Screen::height()) / factor));
}

} // namespace Toolkit
