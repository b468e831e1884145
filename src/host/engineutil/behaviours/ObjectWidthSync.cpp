/*
 * Recomputes the local x scale whenever the screen size or the standard scale changes. Start
 * applies the current size and then subscribes to UIManager, and OnDestroy removes the same
 * callback. The size is kept in fields so that SetScale can reuse it.
 */
#include "host/engineutil/behaviours/ObjectWidthSync.h"

#include "engine/scene/Screen.h"
#include "host/engineutil/axes/Axes.h"
#include "host/ui/manager/UIManager.h"

void ObjectWidthSync::Start() {
    lastStandardScale = standardScale;
    OnScreenChanged(Screen::width(), Screen::height());
    if (UIManager::Ins)
        UIManager::Ins->AddScreenChangedCallback({this, &ObjectWidthSync::OnScreenChanged});
}

void ObjectWidthSync::OnDestroy() {
    if (UIManager::Ins)
        UIManager::Ins->RemoveScreenChangedCallback({this, &ObjectWidthSync::OnScreenChanged});
}

void ObjectWidthSync::OnScreenChanged(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    UpdateScale();
}

void ObjectWidthSync::SetScale(float scale) {
    standardScale = scale;
    UpdateScale();
}

void ObjectWidthSync::UpdateScale() {
    // No screen is known before the first frame.
    if (screenHeight == 0)
        return;
    // On a 2400 x 1080 screen with a 16:9 standard this is 2.222 / 1.778 = 1.25.
    const float stretch = static_cast<float>(screenWidth) / standardScreen / static_cast<float>(screenHeight);
    axes::Set(transform(), axes::kLocalScale, {.x = standardScale * stretch});
}
