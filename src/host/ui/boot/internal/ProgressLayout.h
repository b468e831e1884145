#pragma once

namespace Toolkit {
class ProgressBar;
class TextField;
class Widget;
} // namespace Toolkit

namespace bootui {

/// The bar's value is p × 100, the text floor(p × 100) "%", the image marks the bar's head, and the text sits on the
/// side of the image that `threshold` chooses. Absent children are skipped.
void LayoutProgress(Toolkit::ProgressBar* bar, Toolkit::TextField* percent, Toolkit::Widget* image, float p,
                    float threshold);

} // namespace bootui

namespace bootui {

/// Adds the widget to the UI root, full screen and sized with it.
void AddToUiRoot(Toolkit::Widget& widget);

} // namespace bootui
