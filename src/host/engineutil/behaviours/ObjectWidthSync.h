#pragma once

#include "engine/scene/Behaviour.h"

/// Scales its object along x so that its width follows the screen's aspect ratio.
class ObjectWidthSync : public Behaviour {
public:
    /// The ratio at which the scale is `standardScale`.
    float standardScreen = 16.0f / 9.0f;
    float standardScale = 1.0f;
    /// `standardScale` as it was at the start.
    float lastStandardScale = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;

    void OnScreenChanged(int width, int height);
    void SetScale(float scale);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateScale();
};
