/*
 * Turns PNG and JPEG bytes into pictures of four bytes a pixel (B, G, R, A, top row first), writes
 * them back as PNG, and offers pixel access, colour keying and resizing on them. Decode looks at
 * the leading bytes and hands the data to a PNG or JPEG decoder. Each decoder is split in two: an
 * outer function owns the library's structures and the buffers, an inner one holds the setjmp and
 * does the reading. A library error jumps back into the inner function, which returns false, so
 * the outer one still releases everything. The caller's picture is assigned only after a complete
 * decode and stays as it was on failure.
 */
#include "engine/platform/Image.h"

#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Pictures larger than any texture (PNG or JPEG) are refused before allocating their pixels.
constexpr png_uint_32 kLargestSide = 16384;
// What one chunk (text, colour profile, unknown data) may hold once read or inflated.
constexpr png_alloc_size_t kLargestChunk = 8 * 1024 * 1024;
// libpng only warns about a chunk beyond its limit and then allocates what the chunk claims, so every
// one of its allocations goes through this ceiling: a damaged file fails like any other instead of
// reserving gigabytes. Its own buffers (rows of at most kLargestSide pixels) stay far below it.
constexpr png_alloc_size_t kLargestAllocation = 2 * kLargestChunk;

// A read cursor over the caller's bytes, which must outlive the decode. The offset never passes
// the size, because ReadPngBytes checks before it advances.
struct PngSource {
    const uint8_t* bytes;
    size_t size;
    size_t offset;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Subtracting cannot wrap, since offset <= size, whereas offset + length could. png_error does
    // not return, so the copy below runs only when enough bytes remain.
    if (source->size - source->offset < length) png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->offset, length);
    source->offset += length;
}

// libpng reports errors by longjmp; keep its messages off the terminal.
void PngError(png_structp png, png_const_charp) {
    // libpng requires that its error handler never return. The jump lands in the setjmp of ReadPng
    // or WritePng, whichever is running.
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

png_voidp PngAllocate(png_structp, png_alloc_size_t size) {
    // The ceiling is 2 × 8 MiB = 16 MiB: a request of exactly that passes, and one byte more gets
    // null, which libpng treats as out of memory.
    return size <= kLargestAllocation ? std::malloc(size) : nullptr;
}
void PngFree(png_structp, png_voidp block) {
    std::free(block);
}

// The setjmp frame holds no object with a destructor: what it fills lives in the caller.
bool ReadPng(png_structp png, png_infop info, PngSource* source, Image* image, std::vector<png_bytep>* rows) {
    // The first pass gets 0 and goes on; any libpng error raised below comes back here with 1.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, ReadPngBytes);
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
    // From here to the filler, every colour type is brought to four 8-bit channels. A 16-bit grey
    // row 10 pixels wide goes from 2 bytes a pixel to 1, then 3 as RGB, then 4 with the filler: 40
    // bytes.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte only to rows that have no alpha by now, so alpha from the file or
    // from tRNS is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced width × 4 bytes apart; a longer row would make libpng
    // write over its neighbour and past the last one.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
    *image = Image(static_cast<int>(width), static_cast<int>(height));
    // The pointers lead straight into the image's buffer, so the image must not be reassigned
    // until reading is over.
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = image->Data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows->data());
    // Reads the chunks behind the pixels too, so an error there also fails the decode.
    png_read_end(png, nullptr);
    return true;
}

bool DecodePng(const uint8_t* bytes, size_t size, Image* out) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, nullptr,
                                               PngAllocate, PngFree);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{bytes, size, 0};
    Image image;
    std::vector<png_bytep> rows;
    const bool ok = ReadPng(png, info, &source, &image, &rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) *out = std::move(image);
    return ok;
}

// `manager` must stay the first member: libjpeg hands back only a pointer to it, and JpegExit
// casts that to the whole struct to reach `jump`.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JpegExit(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void JpegMessage(j_common_ptr) {}

bool ReadJpeg(jpeg_decompress_struct* info, JpegError* error, Image* image) {
    if (setjmp(error->jump)) return false;
    jpeg_read_header(info, TRUE);
    // Must come after the header is read, which sets the default colour space, and before
    // decompression starts. libjpeg-turbo then writes B, G, R and an opaque alpha itself.
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    if (info->output_width == 0 || info->output_height == 0 || info->output_width > kLargestSide ||
        info->output_height > kLargestSide || info->output_components != 4)
        return false;
    *image = Image(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row: in a picture 100 pixels wide, row 2 starts at byte 800.
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->Data() + static_cast<size_t>(info->output_scanline) * info->output_width * 4;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, Image* out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegExit;
    error.manager.output_message = JpegMessage;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    Image image;
    const bool ok = ReadJpeg(&info, &error, &image);
    jpeg_destroy_decompress(&info);
    if (ok) *out = std::move(image);
    return ok;
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushPng(png_structp) {}

}  // namespace

// Negative sizes become 0 and give an empty picture. A fill of 0 needs no loop, as the resized
// buffer is already zeroed.
Image::Image(int width, int height, uint32_t argbFill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    if (argbFill != 0)
        for (size_t i = 0; i < m_pixels.size(); i += 4) std::memcpy(&m_pixels[i], &argbFill, 4);
}

// The coordinates are not checked: x must be in 0..width-1 and y in 0..height-1. memcpy avoids any
// alignment demand on the byte buffer; on a little-endian machine B, G, R, A reads as 0xAARRGGBB.
uint32_t Image::Pixel(int x, int y) const {
    uint32_t argb = 0;
    std::memcpy(&argb, &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4], 4);
    return argb;
}

void Image::SetPixel(int x, int y, uint32_t argb) {
    std::memcpy(&m_pixels[(static_cast<size_t>(y) * m_width + x) * 4], &argb, 4);
}

bool Image::Decode(const uint8_t* bytes, size_t size, Image* out) {
    // Eight bytes are needed for the signature comparison below; an empty file read by LoadFile
    // ends here as well.
    if (bytes == nullptr || size < 8) return false;
    if (std::memcmp(bytes, kPngSignature, 8) == 0) return DecodePng(bytes, size, out);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, size, out);
    return false;
}

bool Image::LoadFile(const std::string& pathUtf8, Image* out) {
    std::ifstream in(pathUtf8, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

namespace {

bool WritePng(png_structp png, png_infop info, std::string* result, int width, int height,
              const uint8_t* pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, result, WritePngBytes, FlushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The header declares RGBA while the rows are stored B, G, R, A; libpng swaps them in its own
    // row buffer, so the source pixels stay unchanged.
    png_set_bgr(png);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// An empty string stands for both an empty picture and a failed encode; bytes appended before an
// error are dropped.
std::string Image::EncodePng() const {
    std::string result;
    if (Empty()) return result;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return result;
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && WritePng(png, info, &result, m_width, m_height, m_pixels.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) result.clear();
    return result;
}

bool Image::SavePng(const std::string& pathUtf8) const {
    const std::string bytes = EncodePng();
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(pathUtf8.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

void Image::ApplyColorKey(uint32_t argb) {
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, &m_pixels[i], 4);
        // All four bytes must match, alpha included: the key 0xFF00FF00 leaves a pixel 0x8000FF00
        // alone. A match becomes transparent black.
        if (pixel == argb) std::memset(&m_pixels[i], 0, 4);
    }
}

// An empty source gives a blank picture of the requested size. Shrinking on either axis averages
// areas; otherwise the four nearest source pixels are blended.
Image Image::Resized(int width, int height) const {
    Image result(width, height);
    if (result.Empty() || Empty()) return result;
    const double sx = static_cast<double>(m_width) / width;
    const double sy = static_cast<double>(m_height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            double weight = 0;
            if (sx > 1.0 || sy > 1.0) {
                // Average of the source area the target pixel covers, each source pixel weighted by
                // the part of it inside the area.
                const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
                // Going from 3 pixels to 2, sx is 1.5: target 0 covers 0 to 1.5 and takes pixel 0
                // with weight 1 and pixel 1 with 0.5; target 1 takes pixel 1 with 0.5 and pixel 2
                // with 1.
                for (int j = static_cast<int>(y0); j < m_height && j < y1; ++j) {
                    const double wy = std::min<double>(j + 1, y1) - std::max<double>(j, y0);
                    for (int i = static_cast<int>(x0); i < m_width && i < x1; ++i) {
                        const double w = wy * (std::min<double>(i + 1, x1) - std::max<double>(i, x0));
                        const uint8_t* p = &m_pixels[(static_cast<size_t>(j) * m_width + i) * 4];
                        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
                        weight += w;
                    }
                }
            } else {
                // Maps pixel centre to pixel centre. From 2 pixels to 4, target 1 lands on 1.5 ×
                // 0.5 - 0.5 = 0.25, so it takes 75% of pixel 0 and 25% of pixel 1; target 0 lands
                // on -0.25 and is clamped to 0.
                const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, m_width - 1.0);
                const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, m_height - 1.0);
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                // On the last column or row the neighbour would lie outside, so it falls back to
                // the same pixel.
                const int nx = std::min(ix + 1, m_width - 1), ny = std::min(iy + 1, m_height - 1);
                const double ax = fx - ix, ay = fy - iy;
                const int xs[2] = {ix, nx}, ys[2] = {iy, ny};
                const double wxs[2] = {1 - ax, ax}, wys[2] = {1 - ay, ay};
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) {
                        const double w = wys[a] * wxs[b];
                        const uint8_t* p = &m_pixels[(static_cast<size_t>(ys[a]) * m_width + xs[b]) * 4];
                        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
                        weight += w;
                    }
            }
            // Dividing by the summed weight normalises the result, and adding 0.5 makes the cast
            // round to nearest: 127.5 becomes 128.
            uint8_t* q = &result.m_pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<uint8_t>(std::clamp(sum[c] / (weight > 0 ? weight : 1) + 0.5, 0.0, 255.0));
        }
    }
    return result;
}

}  // namespace Platform
