/*
 * Turns PNG and JPEG files into RGBA pixels through libspng and libjpeg, and pixels back into PNG
 * files. Decode picks the decoder by the file's first bytes; each decoder reads the header, checks
 * the size against the settings and the caller's limit, and then allocates the pixels. Rows are
 * flipped on the way in and out, because the files start at the top and Pixels at the bottom.
 * libspng reports failures as result codes and libjpeg by a jump, and both end as exceptions.
 */
#include "engine/graphics/Image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <jpeglib.h>
#include <spng.h>

#include "core/Error.h"
#include "core/Setting.h"

namespace {

const Setting<int> kMaxImageSize("maxImageSize", 16384);
const Setting<int> kMaxImagePixels("maxImagePixels", 64 * 1024 * 1024);

// The sides are checked before the products, which keeps width * height within 64 bits. With the
// default settings 8192x8192 is exactly 67108864 pixels and passes, while 16384x16384 passes the
// side test but fails on its pixel count.
void CheckDimensions(uint64_t width, uint64_t height, uint64_t maxPixels) {
    // A setting of 0 or less counts as 1; a negative one would otherwise become a huge unsigned
    // limit.
    const uint64_t side = static_cast<uint64_t>(std::max(kMaxImageSize.Get(), 1));
    const uint64_t pixels = static_cast<uint64_t>(std::max(kMaxImagePixels.Get(), 1));
    if (width == 0 || height == 0)
        throw FormatError("the image has no pixels");
    if (width > side || height > side)
        throw RangeError("the image is " + std::to_string(width) + "x" + std::to_string(height) + ", more than the " +
                         std::to_string(side) + " pixels a side that maxImageSize allows");
    if (width * height > pixels)
        throw RangeError("the image has " + std::to_string(width * height) + " pixels, more than maxImagePixels (" +
                         std::to_string(pixels) + ")");
    if (width * height > maxPixels)
        throw RangeError("the image has " + std::to_string(width * height) + " pixels, more than the " +
                         std::to_string(maxPixels) + " allowed here");
}

void FlipRows(Bytes& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Works inward from both ends. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2 stays.
    // Flipping twice restores the image, so decoding and encoding share this.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<size_t>(top) * stride;
        uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// Frees the context on every way out, including the exceptions thrown halfway through decoding or
// encoding.
struct SpngDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

image::Pixels DecodePng(ByteView file, uint64_t maxPixels) {
    std::unique_ptr<spng_ctx, SpngDeleter> context(spng_ctx_new(0));
    if (!context)
        throw Error("out of memory for a PNG decoder");
    auto check = [](int result) {
        if (result != 0)
            throw FormatError(std::string("damaged PNG file: ") + spng_strerror(result));
    };
    // The two actions are for critical and ancillary chunks, so a bad checksum in either kind
    // rejects the file.
    spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    const uint32_t side = static_cast<uint32_t>(std::max(kMaxImageSize.Get(), 1));
    // Must be set before the header is read: spng_get_ihdr then reports a side beyond the limit
    // with the two codes that become a RangeError below.
    spng_set_image_limits(context.get(), side, side);
    // Limits a single chunk to 16 MiB and the chunks that the decoder stores to 64 MiB in all.
    spng_set_chunk_limits(context.get(), 16 * 1024 * 1024, 64 * 1024 * 1024);
    check(spng_set_png_buffer(context.get(), file.data(), file.size()));
    spng_ihdr header{};
    const int headerResult = spng_get_ihdr(context.get(), &header);
    // A side of 0 or of 2^31 or more is no PNG file at all; only the settings' limits make one too large.
    if (headerResult == SPNG_EUSER_WIDTH || headerResult == SPNG_EUSER_HEIGHT)
        throw RangeError(std::string("the PNG image is too large: ") + spng_strerror(headerResult));
    check(headerResult);
    // libspng has checked the sides; this adds the limits on the number of pixels.
    CheckDimensions(header.width, header.height, maxPixels);

    image::Pixels pixels;
    pixels.width = static_cast<int>(header.width);
    pixels.height = static_cast<int>(header.height);
    spng_trns transparency{};
    // True when the format has an alpha channel or the file has a transparency chunk. The pixels
    // are not examined, so an opaque image stored with alpha still counts.
    pixels.hasAlpha = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                      header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                      spng_get_trns(context.get(), &transparency) == 0;
    size_t size = 0;
    check(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size));
    // FlipRows relies on exactly four bytes a pixel: a 100x50 image must give 20000.
    if (size != static_cast<size_t>(pixels.width) * pixels.height * 4)
        throw FormatError("damaged PNG file: unexpected image size");
    pixels.rgba.resize(size);
    // SPNG_DECODE_TRNS applies the transparency chunk. Without it such a file would come out
    // opaque although hasAlpha is true.
    check(spng_decode_image(context.get(), pixels.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    FlipRows(pixels.rgba, pixels.width, pixels.height);
    return pixels;
}

struct JpegError {
    // Must stay the first member: OnJpegError gets a pointer to the manager and casts it to the
    // whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // libjpeg requires that an error handler does not return, so this goes back to the setjmp in
    // RunJpeg.
    std::longjmp(error->jump, 1);
}

void OnJpegMessage(j_common_ptr /*info*/, int /*level*/) {}

/// Kept apart from `DecodeJpeg` so that no object with a destructor lives across the jump.
bool RunJpeg(jpeg_decompress_struct& info, JpegError& error, ByteView file, uint64_t maxPixels, image::Pixels& pixels,
             std::string& failure, bool& tooLarge) {
    // setjmp gives 0 when called and 1 after a jump from OnJpegError. What is used after the jump
    // lives in the caller, so its state does not depend on this function's locals.
    if (setjmp(error.jump)) {
        failure = error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    const uint64_t side = static_cast<uint64_t>(std::max(kMaxImageSize.Get(), 1));
    const uint64_t limit = std::min(static_cast<uint64_t>(std::max(kMaxImagePixels.Get(), 1)), maxPixels);
    const uint64_t width = info.image_width;
    const uint64_t height = info.image_height;
    // Comes before the pixels are allocated. It returns instead of throwing so that DecodeJpeg can
    // release the decoder first.
    if (width == 0 || height == 0 || width > side || height > side || width * height > limit) {
        // Separates the two failures: a size over a limit becomes a RangeError, a side of 0 a
        // FormatError.
        tooLarge = width != 0 && height != 0;
        failure = "the JPEG image is " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Asks for four bytes a pixel with an opaque alpha. It has to come after jpeg_read_header,
    // which sets the defaults, and before jpeg_start_decompress, which uses the choice.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.hasAlpha = false;
    const size_t stride = static_cast<size_t>(pixels.width) * 4;
    pixels.rgba.resize(stride * pixels.height);
    while (info.output_scanline < info.output_height) {
        // output_scanline advances as rows are read, so it serves as both the loop's counter and
        // the row's place in the buffer.
        JSAMPROW row = pixels.rgba.data() + static_cast<size_t>(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

image::Pixels DecodeJpeg(ByteView file, uint64_t maxPixels) {
    // Zeroed so that jpeg_destroy_decompress finds nothing to free if creating the decoder itself
    // fails.
    jpeg_decompress_struct info{};
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    image::Pixels pixels;
    std::string failure;
    bool tooLarge = false;
    const bool decoded = RunJpeg(info, error, file, maxPixels, pixels, failure, tooLarge);
    // Runs after success and failure alike, and before the throws below.
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        if (tooLarge) {
            const std::string detail = failure;
            throw RangeError(detail + ", beyond the settings maxImageSize and maxImagePixels");
        }
        throw FormatError("damaged JPEG file: " + failure);
    }
    FlipRows(pixels.rgba, pixels.width, pixels.height);
    return pixels;
}

} // namespace

namespace image {

// The file's name plays no part. Each length test comes before the bytes are read, so an empty or
// very short file reaches the error at the end.
Pixels Decode(ByteView file, uint64_t maxPixels) {
    static constexpr uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() >= sizeof png && std::memcmp(file.data(), png, sizeof png) == 0)
        return DecodePng(file, maxPixels);
    if (file.size() >= 3 && file[0] == 0xff && file[1] == 0xd8 && file[2] == 0xff)
        return DecodeJpeg(file, maxPixels);
    throw FormatError("neither a PNG nor a JPEG file");
}

Bytes EncodePng(const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        throw ArgumentError("the pixels do not match their size");
    // The caller's pixels are const, so a copy is flipped to put the top row first.
    Bytes rows = pixels.rgba;
    FlipRows(rows, pixels.width, pixels.height);
    std::unique_ptr<spng_ctx, SpngDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        throw Error("out of memory for a PNG encoder");
    // Makes the encoder collect the file in memory of its own, which spng_get_png_buffer hands
    // over below.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(pixels.width);
    header.height = static_cast<uint32_t>(pixels.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context.get(), &header);
    // SPNG_ENCODE_FINALIZE also writes the closing chunk, without which the file would be
    // incomplete.
    const int result = spng_encode_image(context.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (result != 0)
        throw Error(std::string("PNG encoding failed: ") + spng_strerror(result));
    size_t size = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(context.get(), &size, &error);
    if (!buffer)
        throw Error(std::string("PNG encoding failed: ") + spng_strerror(error));
    Bytes file(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    // Taking the buffer made it this function's to free; releasing the context no longer does so.
    std::free(buffer);
    return file;
}

} // namespace image
