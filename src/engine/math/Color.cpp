/*
 * Converts colours between sRGB and linear, RGB and HSV, HTML text, and float and byte channels.
 * `Mathf` supplies the transfer curves and `text` the HTML parsing. Floats are rounded on their
 * way to bytes, whereas blended bytes are truncated.
 */
#include "engine/math/Color.h"

#include "core/HtmlColor.h"
#include "engine/math/Color32.h"
#include "engine/math/Components.h"

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString() const {
    return "RGBA" + math::ComponentsToText({r, g, b, a}, "F3");
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
    // The offset turns the hue wheel so that one formula serves all channels. At hue 0 red gets
    // min(5, -1), clamped to 0, and keeps the full value; green and blue get 1 and fall to value *
    // (1 - saturation).
    const auto channel = [&](float sextantOffset) {
        const float sextant = Mathf::Repeat(sextantOffset + hue * 6.0f, 6.0f);
        return value - value * saturation * Mathf::Clamp01(Mathf::Min(sextant, 4.0f - sextant));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f)};
}

void Color::RGBToHSV(Color color, Out<float> hue, Out<float> saturation, Out<float> value) {
    value = color.maxColorComponent();
    const float chroma = value - Mathf::Min(Mathf::Min(color.r, color.g), color.b);
    saturation = value != 0.0f ? chroma / value : 0.0f;
    float sextant = 0.0f;
    if (chroma == 0.0f)
        sextant = 0.0f;
    else if (value == color.r)
        sextant = (color.g - color.b) / chroma;
    else if (value == color.g)
        sextant = 2.0f + (color.b - color.r) / chroma;
    else
        sextant = 4.0f + (color.r - color.g) / chroma;
    // From magenta to red the sextant is negative: (1, 0, 0.5) gives -0.5, which wraps to about
    // 0.917.
    hue = Mathf::Repeat(sextant / 6.0f, 1.0f);
}

bool Color::TryParseHtml(const std::string& html, Out<Color> color) {
    const auto rgba = text::TryParseHtmlColor(html);
    // Red is in the top byte and alpha in the lowest; the all-ones fallback is opaque white.
    const auto byte = [bits = rgba.value_or(0xFFFFFFFF)](int shift) { return static_cast<uint8_t>(bits >> shift); };
    color = Color32(byte(24), byte(16), byte(8), byte(0));
    return rgba.has_value();
}

Color::operator Color32() const {
    const auto byte = [](float channel) { return number::SaturateCast<uint8_t>(Mathf::Round(channel * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    // Halfway from 0 to 255 is 127.5, which gives 127 here but 128 in the conversion above.
    const auto blend = [t](uint8_t a, uint8_t b) { return number::SaturateCast<uint8_t>(Mathf::Lerp(a, b, t)); };
    return {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)};
}
