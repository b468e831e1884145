/*
 * Keeps the pixels of a volume as four bytes each, and copies them to the device at `Apply`, or at
 * the first sampling if nothing is there yet. Colours go in and out as one flat list in the order
 * of `m_data`, and are rounded to 8 bits on the way in. A volume once made is reused by later
 * uploads until `OnDestroying` drops it.
 */
#include "engine/graphics/Texture3D.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "engine/graphics/internal/Device.h"

namespace {

// Clamped before rounding, so 1.5 is stored as 255 and -0.2 as 0.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Texture3D::Texture3D(int width, int height, int depth) : m_width(width), m_height(height), m_depth(depth) {
    CheckSize(width, height);
    if (depth < 1 || depth > 2048)
        throw RangeError("a 3D texture's depth lies between 1 and 2048, not " + std::to_string(depth));
    m_data.assign(static_cast<size_t>(width) * height * depth * 4, 0);
    filterMode = FilterMode::Bilinear;
    // Replaces the `Repeat` of the base class, under which samples at one edge blend with the
    // opposite one.
    set_wrapMode(TextureWrapMode::Clamp);
}

Texture3D::~Texture3D() = default;

void Texture3D::SetPixels(const std::vector<Color>& colors) {
    const size_t count = static_cast<size_t>(m_width) * m_height * m_depth;
    if (colors.size() != count)
        throw ArgumentError("the texture takes " + std::to_string(count) + " colours, not " +
                            std::to_string(colors.size()));
    for (size_t i = 0; i < count; ++i) {
        m_data[i * 4 + 0] = Byte(colors[i].r);
        m_data[i * 4 + 1] = Byte(colors[i].g);
        m_data[i * 4 + 2] = Byte(colors[i].b);
        m_data[i * 4 + 3] = Byte(colors[i].a);
    }
}

std::vector<Color> Texture3D::GetPixels() const {
    std::vector<Color> colors(m_data.size() / 4);
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = Color(m_data[i * 4] / 255.0f, m_data[i * 4 + 1] / 255.0f, m_data[i * 4 + 2] / 255.0f,
                          m_data[i * 4 + 3] / 255.0f);
    return colors;
}

void Texture3D::Apply() {
    // Counted before the test for a device, so the count also grows without graphics.
    ++m_updateCount;
    if (!gpu::device::IsOpen())
        return;
    if (!m_surface)
        m_surface = gpu::device::CreateVolume(m_width, m_height, m_depth);
    gpu::device::UploadVolume(*m_surface, m_data);
}

gpu::Surface& Texture3D::SampledSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("sampling a Texture3D");
    if (!m_surface)
        Apply();
    return *m_surface;
}

void Texture3D::OnDestroying() {
    m_surface.reset();
}
