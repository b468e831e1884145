#pragma once

#include "engine/graphics/Texture2D.h"
#include "engine/math/Color.h"

namespace EditableMap {

/// A mask texture of the map that scripts paint: whole, by Manhattan or Chebyshev ranges, by soft circles in the red
/// channel, or by regions of another texture. Texels outside it follow its wrap mode. An `apply` argument uploads
/// at the end.
class MapTexture : public RefCounted {
public:
    MapTexture(int width, int height, TextureFormat format, bool mipChain);

    /// The colours of "nothing" and "full" for soft circles and merges.
    Color noneColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color fillColor{1.0f, 1.0f, 1.0f, 1.0f};

    PROPERTY Ref<Texture2D> texture() const;
    /// 0 without a texture.
    PROPERTY int texWidth() const;
    PROPERTY int texHeight() const;
    PROPERTY FilterMode filterMode() const;
    PROPERTY void set_filterMode(FilterMode value);
    PROPERTY TextureWrapMode wrapMode() const;
    PROPERTY void set_wrapMode(TextureWrapMode value);

    void ResetTexture(int width, int height, TextureFormat format, bool mipChain);
    /// Forgets the texture without destroying it; `ResetTexture` makes a new one to paint.
    void ReleaseTexture();
    void Release();

    void InitRGBA(float r, float g, float b, float a, bool apply);
    void SetRGBA(int x, int y, float r, float g, float b, float a);
    /// Keeps the colour.
    void SetA(int x, int y, float a);
    void SetManhattanRangeRGBA(int x, int y, int range, float r, float g, float b, float a, bool apply);
    void SetManhattanRangeA(int x, int y, int range, float a, bool apply);
    void SetChebyshevRangeRGBA(int x, int y, int range, float r, float g, float b, float a, bool apply);
    void SetChebyshevRangeA(int x, int y, int range, float a, bool apply);
    /// Raises (`flag`) or lowers the amount in the red channel, from `noneColor` to `fillColor`, in a circle whose
    /// edge shades over `smoothRange` texels; 0 or less gives a hard edge. Equal reds paint nothing.
    void FillSoftCircleRangeFlag(int x, int y, float range, float smoothRange, bool flag, bool apply);
    /// Copies a region, up to the end of either texture; a count below 0 means to the end. With `ignoreNearNone`
    /// a texel is taken only when it lies farther from `noneColor` toward `fillColor`.
    void CopyFrom(Texture2D& srcTexture, int srcStartX, int srcStartY, int dstStartX, int dstStartY, int copyCountX,
                  int copyCountY, bool ignoreNearNone, bool apply);
    /// The texture stays readable.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

private:
    Texture2D& Require() const;
    void Upload(bool apply);

    Ref<Texture2D> _texture;
};

} // namespace EditableMap
