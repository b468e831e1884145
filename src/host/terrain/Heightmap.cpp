/*
 * Converts a square height grid between memory, packed little-endian samples and a BSON document,
 * and answers height queries in scaled units. Saving packs the samples, gzips them on request and
 * stores them beside the resolution and flags needed to read them back. Loading checks the
 * resolution first, inflates within the limit it implies, unpacks, and only then replaces the
 * fields. Both directions meet in PutSample and GetSample, which alone know the byte layout. Point
 * queries clamp to the stored resolution, so the grid must have that many samples along each side.
 */
#include "host/terrain/Heightmap.h"

#include <bit>
#include <cstring>

#include "core/Format.h"
#include "engine/io/Gzip.h"
#include "engine/scene/Diagnostics.h"
#include "host/services/json/JsonValueExtension.h"
#include "host/terrain/internal/Samples.h"

namespace {

using Json = JsonValueExtension;

int SampleSize(bool half) {
    return half ? 2 : 4;
}

/// The binary16 bits of a float: the sign kept, the magnitude rebased by 2^-112 with the low mantissa bits cleared,
/// and rounded by adding half a step, so that ties go upward.
uint16_t ToHalf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const auto sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    // NaN has to leave here, because the cap at the end would turn it into infinity. Its payload
    // is dropped.
    if ((bits & 0x7F800000u) == 0x7F800000u)
        return sign | ((bits & 0x007FFFFFu) != 0 ? 0x7E00 : 0x7C00);
    // The multiplication moves the exponent bias from 127 to 15: 1.0 becomes bits 0x07800000,
    // which shift down to 0x3C00. A value below 2^-14 turns into a subnormal float, whose shifted
    // bits are already those of a subnormal half.
    const float rebased = std::bit_cast<float>(bits & 0x7FFFF000u) * 0x1p-112f;
    const uint32_t magnitude = (std::bit_cast<uint32_t>(rebased) + 0x1000u) >> 13;
    // A rounding carry may run into the exponent, which is still correct: 65520, the tie above the
    // largest half 65504, becomes 0x7C00, infinity. The cap brings anything larger to the same
    // bits.
    return sign | static_cast<uint16_t>(std::min<uint32_t>(magnitude, 0x7C00u));
}

/// The exact float of binary16 bits, subnormals, infinities and NaNs included.
float FromHalf(uint16_t half) {
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    const uint32_t mantissa = half & 0x3FFu;
    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    // 112 is the difference of the biases 127 and 15, so 0x3C00 with exponent 15 gets 127 and
    // reads as 1.0.
    if (exponent != 0)
        return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
    // Zero and subnormals have no implicit leading bit, so the mantissa counts steps of 2^-24.
    // Negating, instead of adding sign bits, also keeps negative zero.
    const float magnitude = static_cast<float>(mantissa) * 0x1p-24f;
    return sign != 0 ? -magnitude : magnitude;
}

void PutSample(uint8_t* at, float height, bool half) {
    if (half) {
        const uint16_t bits = ToHalf(height);
        at[0] = static_cast<uint8_t>(bits);
        at[1] = static_cast<uint8_t>(bits >> 8);
    } else {
        // Shifting instead of copying memory fixes the byte order whatever the host's own is.
        const uint32_t bits = std::bit_cast<uint32_t>(height);
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

float GetSample(const uint8_t* at, bool half) {
    if (half)
        return FromHalf(static_cast<uint16_t>(at[0] | at[1] << 8));
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

} // namespace

Heightmap::Heightmap(int resolution, const Array2D<float>& heights, Vector3 scale) {
    terrain::CheckedSquare(resolution, MaxResolution, "a heightmap");
    _resolution = resolution;
    _heights = heights;
    _scale = scale;
}

Vector3 Heightmap::size() const {
    // N samples enclose N - 1 steps: 513 samples at a scale of 2 span 1024, not 1026.
    const auto steps = static_cast<float>(_resolution - 1);
    return {_scale.x * steps, _scale.y, _scale.z * steps};
}

float Heightmap::GetHeight(int x, int y) const {
    const int last = _resolution - 1;
    return _heights(Mathf::Clamp(x, 0, last), Mathf::Clamp(y, 0, last)) * _scale.y;
}

float Heightmap::GetInterpolatedHeight(float u, float v) const {
    const auto steps = static_cast<float>(_resolution - 1);
    const float fu = u * steps;
    const float fv = v * steps;
    // The cast gives the quad's corner and the remainder the place inside it. At u = v = 1 the
    // corner is the last sample, both remainders are 0 and GetHeight clamps the neighbours back
    // onto it.
    const int i = number::SaturateCast<int>(fu);
    const int j = number::SaturateCast<int>(fv);
    const float du = fu - static_cast<float>(i);
    const float dv = fv - static_cast<float>(j);
    const float h00 = GetHeight(i, j);
    const int nextI = number::WrappingAdd(i, 1);
    const int nextJ = number::WrappingAdd(j, 1);
    const float h11 = GetHeight(nextI, nextJ);
    // The larger remainder picks the triangle. With du = 0.75 and dv = 0.25 the path runs h00,
    // h10, h11: h00 + 0.75 * (h10 - h00) + 0.25 * (h11 - h10). On the diagonal both formulas
    // agree, so the tie leaves no seam.
    if (du > dv) {
        const float h10 = GetHeight(nextI, j);
        return h00 + du * (h10 - h00) + dv * (h11 - h10);
    }
    const float h01 = GetHeight(i, nextJ);
    return h00 + du * (h11 - h01) + dv * (h01 - h00);
}

float Heightmap::GetMinHeight() const {
    float least = _scale.y;
    for (const float height : _heights.items())
        least = std::min(least, height * _scale.y);
    return least;
}

float Heightmap::GetMaxHeight() const {
    float greatest = 0.0f;
    for (const float height : _heights.items())
        greatest = std::max(greatest, height * _scale.y);
    return greatest;
}

void Heightmap::WriteTo(JObject& token, bool half, bool compress, int compressLevel) const {
    Bytes samples = HeightsToData(_heights, half);
    if (compress)
        samples = gzip::Compress(samples, compressLevel);
    token.Set("resolution", _resolution);
    token.Put("scale", Json::ToJson(_scale));
    token.Set("compress", compress);
    token.Set("half", half);
    token.Set("heights", samples);
}

void Heightmap::ReadFrom(const JObject& token) {
    const int resolution = token.At("resolution").ToInt();
    // The resolution is checked before anything is inflated, since the count sets the limit for
    // decompression: at most 4097 * 4097 * 4 = 67141636 bytes.
    const int64_t count = terrain::CheckedSquare(resolution, MaxResolution, "a heightmap");
    const Vector3 scale = Json::AsVector3(token.Get("scale"));
    const bool compress = Json::AsBoolean(token.Get("compress"));
    const bool half = Json::AsBoolean(token.Get("half"));
    const Bytes samples = terrain::StoredBytes(token.At("heights"), compress, count * SampleSize(half));
    // Too few samples do not throw: the heights become absent while the resolution and scale are
    // still taken over, so a caller has to test the heights.
    _heights = DataToHeights(samples, resolution, half);
    _resolution = resolution;
    _scale = scale;
}

Bytes Heightmap::ToBytes(const Heightmap& heightmap, bool half, bool compress, int compressLevel) {
    const auto document = New<JObject>();
    heightmap.WriteTo(*document, half, compress, compressLevel);
    return document->ToBson();
}

Ref<Heightmap> Heightmap::LoadFrom(ByteView bytes) {
    const Ref<JObject> document = JObject::FromBson(bytes);
    auto heightmap = New<Heightmap>();
    heightmap->ReadFrom(*document);
    return heightmap;
}

Ref<Heightmap> Heightmap::LoadFromJObject(const JObject& object, const std::string& key) {
    // The member holds a whole BSON document, not bare samples. Compression applies to the samples
    // inside it, so nothing is inflated here and the expected size of 0 plays no part.
    return LoadFrom(terrain::StoredBytes(object.At(key), false, 0));
}

Bytes Heightmap::HeightToData(float height, bool half) {
    Bytes bytes(SampleSize(half));
    PutSample(bytes.data(), height, half);
    return bytes;
}

Bytes Heightmap::HeightsToData(const Array2D<float>& heights, bool half) {
    if (!heights)
        return {};
    const std::vector<float>& samples = heights.items();
    Bytes bytes(samples.size() * SampleSize(half));
    for (size_t i = 0; i < samples.size(); ++i)
        PutSample(bytes.data() + i * SampleSize(half), samples[i], half);
    return bytes;
}

float Heightmap::DataToHeight(ByteView bytes, int index, bool half) {
    // The offset is computed in 64 bits so that a large index cannot overflow before the range
    // test. Sample 3 of halves occupies bytes 6 and 7.
    const int64_t offset = int64_t{index} * SampleSize(half);
    if (index < 0 || offset + SampleSize(half) > static_cast<int64_t>(bytes.size()))
        throw RangeError(text::Format("sample {0} lies beyond the {1} bytes of height data", index, bytes.size()));
    return GetSample(bytes.data() + offset, half);
}

Array2D<float> Heightmap::DataToHeights(ByteView bytes, int resolution, bool half) {
    const int64_t count = terrain::CheckedSquare(resolution, MaxResolution, "a heightmap");
    // Surplus bytes are accepted and ignored. A resolution of 2 needs 8 bytes as halves and 16 as
    // floats.
    if (static_cast<int64_t>(bytes.size()) < count * SampleSize(half)) {
        Debug::LogError(text::Format("invalid resolution:{0} in data.", resolution));
        return nullptr;
    }
    Array2D<float> heights(resolution, resolution);
    float* out = heights.items().data();
    for (int64_t i = 0; i < count; ++i)
        out[i] = GetSample(bytes.data() + i * SampleSize(half), half);
    return heights;
}

int Heightmap::resolution() const {
    return _resolution;
}

Vector3 Heightmap::scale() const {
    return _scale;
}

Array2D<float> Heightmap::heights() const {
    return _heights;
}
