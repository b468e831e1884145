/*
 * Places the parts of a progress display along its bar, and attaches full-screen panels to the UI
 * root.
 */
#include "host/ui/boot/internal/ProgressLayout.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"

void bootui::LayoutProgress(Toolkit::ProgressBar* bar, Toolkit::TextField* percent, Toolkit::Widget* image, float p,
                            float threshold) {
    if (bar)
        bar->set_value(static_cast<double>(p) * 100.0);
    if (percent)
        percent->set_text(text::Format("{0}%", static_cast<int>(std::floor(p * 100.0f))));
    if (!bar || !image)
        return;
    // Only the image is clamped to the bar; the value and the text use p as given.
    const float head = std::clamp(p, 0.0f, 1.0f);
    image->set_x(bar->x() + bar->width() * head);
    if (!percent)
        return;
    // For a bar at 100, 400 wide, p = 0.25 puts a 40-wide image at 200. From the threshold upwards
    // the text gets x 180 and pivot 1; below it, x 220 and pivot 0.
    const float dir = p >= threshold ? 1.0f : -1.0f;
    percent->set_pivot({dir * 0.5f + 0.5f, 0.5f});
    percent->set_x(image->x() - dir * image->width() * 0.5f);
}

void bootui::AddToUiRoot(Toolkit::Widget& widget) {
    Toolkit::AddFullScreen(Toolkit::Root::inst(), widget);
}
