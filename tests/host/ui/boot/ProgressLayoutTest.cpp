/*
 * Checks the geometry of the boot progress display: the bar's value, the image at its head and the
 * percent text beside it. The fractions used are exact in binary, so the text is not blurred by
 * rounding errors.
 */
#include "host/ui/boot/internal/ProgressLayout.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"
#include "support/TestSupport.h"

namespace {

TEST(ProgressLayout, MarksTheHeadOfTheBarAndPutsThePercentBesideIt) {
    const auto bar = New<Toolkit::ProgressBar>();
    bar->SetXY(100.0f, 0.0f);
    bar->SetSize(400.0f, 10.0f);
    const auto percent = New<Toolkit::TextField>();
    const auto image = New<Toolkit::Image>();
    image->SetSize(20.0f, 10.0f);

    // The head is at 100 + 0.375 x 400 = 250, and the text ends 10 to its left, at 240. 37.5 is
    // cut down to "37%", not rounded.
    bootui::LayoutProgress(bar.get(), percent.get(), image.get(), 0.375f, 0.0f);
    EXPECT_DOUBLE_EQ(bar->value(), 37.5);
    EXPECT_EQ(percent->text(), "37%");
    EXPECT_FLOAT_EQ(image->x(), 250.0f);
    EXPECT_FLOAT_EQ(percent->pivot().x, 1.0f);
    EXPECT_FLOAT_EQ(percent->x(), 240.0f);

    // Below the threshold the text goes to the other side; beyond the end the head stays at the end.
    bootui::LayoutProgress(bar.get(), percent.get(), image.get(), 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(percent->pivot().x, 0.0f);
    EXPECT_FLOAT_EQ(percent->x(), 210.0f);
    // The head stops at 100 + 400 = 500, but the text still shows the fraction as given.
    bootui::LayoutProgress(bar.get(), percent.get(), image.get(), 1.5f, 0.0f);
    EXPECT_FLOAT_EQ(image->x(), 500.0f);
    EXPECT_EQ(percent->text(), "150%");
}

} // namespace
