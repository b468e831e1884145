/*
 * Times two operations of the war fog, revealing circles and saving the map, each against a bare
 * loop or a bare compression of the same data. The reveals start from a reset fog, and the save
 * runs afterwards on cells filled with a pattern. Checks after each timing confirm that the work
 * took effect.
 */
#include "bench/Bench.h"
#include "engine/io/Gzip.h"
#include "host/worldmap/fog/MapWarFog.h"

using EditableMap::MapWarFog;

namespace {

constexpr int kSide = 512;
constexpr int kRadius = 16;
constexpr int kReveals = 200;

} // namespace

BENCH(Fog) {
    MapWarFog fog(kSide, kSide, 1);
    fog.RefillAllTexture();
    std::vector<uint8_t> cells(static_cast<size_t>(kSide) * kSide);
    Texture2D& texture = *fog.texture();
    // Centres move along the diagonal from 40 to 438, so with radius 16 the touched cells lie
    // between 24 and 454 and need no clipping at the edges.
    const auto centre = [](int reveal) { return 40 + reveal * 2 % (kSide - 80); };
    bench::Compare(
        "a fog reveal of radius 16 on 512 x 512", 2.0,
        [&] {
            for (int reveal = 0; reveal < kReveals; ++reveal)
                fog.SetCircleFlag(centre(reveal), centre(reveal), kRadius, true, true);
        },
        [&] {
            // Every cell of the square written, and its texels stored straight into the texture's bytes.
            const std::span<uint8_t> raw = texture.rawData();
            for (int reveal = 0; reveal < kReveals; ++reveal) {
                const int c = centre(reveal);
                for (int j = -kRadius; j <= kRadius; ++j) {
                    for (int i = -kRadius; i <= kRadius; ++i) {
                        const size_t index = static_cast<size_t>(c + i) + static_cast<size_t>(c + j) * kSide;
                        cells[index] = 255;
                        // A texel has four bytes, and zeroing them makes it transparent, matching
                        // the alpha of 0 checked below.
                        std::fill_n(raw.begin() + static_cast<ptrdiff_t>(4 * index), 4, uint8_t{0});
                    }
                }
                texture.Apply(c - kRadius, c - kRadius, 2 * kRadius + 1, 2 * kRadius + 1);
            }
        },
        15,
        [&] {
            fog.ResetFog(false);
            std::ranges::fill(cells, 0);
        });
    fog.SetCircleFlag(centre(0), centre(0), kRadius, true, true);
    bench::Check(fog.GetFlag(centre(0), centre(0)) == 255 && fog.texture()->GetPixel(centre(0), centre(0)).a == 0.0f,
                 "the reveal reached the cells and the texture");

    // Varied values in every seventh cell give the compressor more to do than a uniform map would.
    for (size_t index = 0; index < fog.data.size(); index += 7)
        fog.data[index] = static_cast<uint8_t>(index % 251);
    std::optional<Bytes> saved;
    Bytes floor;
    bench::Compare(
        "a fog save of 512 x 512", 2.0, [&] { saved = MapWarFog::ToBytes(fog, true); },
        [&] { floor = gzip::Compress(fog.data, gzip::kDefaultLevel); });
    bench::Check(saved && MapWarFog::LoadFrom(*saved, kSide, kSide, 1)->data == fog.data, "the save loads back");
}
