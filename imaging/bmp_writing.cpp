// imaging/bmp_writing.cpp: the 14-byte file header, the 40-byte info header, the colour table or
// masks, and the rows, plain (each padded to four bytes) or run-length coded.
#include "imaging/bmp_writing.h"

namespace imaging {

using platform::Pixel;

namespace {

// This is where the colour table starts. With a 256-entry table of four bytes each, the pixels
// start at 54 + 1024 = 1078.
constexpr std::uint32_t HeadersSize = 14 + 40;
constexpr std::uint32_t PixelsPerMetre = 2835;  // 72 dots per inch

// Fields are little-endian, so 0x1234 goes out as 0x34 and then 0x12.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A channel value in a mask's range, rounded as the reader scales it back.
std::uint32_t ToMask(std::uint32_t value8, std::uint32_t mask) {
    // A zero mask leaves the channel out. Without this check, the shift loop below would never
    // end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    // This scales 0..255 to 0..top with rounding. For the red mask 0x7C00, shift is 10 and top is
    // 31, so 200 becomes (6200 + 127) / 255 = 24, placed as 24 << 10.
    return ((value8 * top + 127) / 255) << shift;
}

// Red, from bits 16 to 23, goes through masks[0], green through masks[1] and blue through
// masks[2], and the three are OR'd into one word.
std::uint32_t Packed(Pixel p, const std::uint32_t masks[3]) {
    return ToMask(p >> 16 & 0xFF, masks[0]) | ToMask(p >> 8 & 0xFF, masks[1]) |
           ToMask(p & 0xFF, masks[2]);
}

// What a row is made of: an index for the depths with a table, a colour for the others.
struct Source {
    int width = 0;
    int height = 0;
    // EncodeBmp24 leaves this empty; its 24-bit format never calls it.
    std::function<std::uint8_t(int x, int y)> index;
    std::function<Pixel(int x, int y)> colour;
};

void PutPlainRow(std::vector<std::uint8_t>& out, const Source& source, const BmpFormat& f, int y) {
    // The row's start, so the padding below counts this row's bytes alone. Five pixels at 24 bits
    // make 15 bytes, padded with one zero to 16.
    const std::size_t start = out.size();
    // Without bit fields, 16-bit pixels carry five bits each of red, green and blue, with the top
    // bit clear.
    const std::uint32_t rgb555[3] = {0x7C00, 0x03E0, 0x001F};
    for (int x = 0; x < source.width; ++x) {
        switch (f.bitCount) {
            case 1:
                // Eight pixels share a byte, the leftmost in the highest bit: pixel x sits at bit
                // 7 - x % 8.
                if (x % 8 == 0) out.push_back(0);
                out.back() |= static_cast<std::uint8_t>((source.index(x, y) & 1) << (7 - x % 8));
                break;
            case 4:
                // Two pixels share a byte, the even one in the high nibble.
                if (x % 2 == 0) out.push_back(0);
                out.back() |=
                    static_cast<std::uint8_t>((source.index(x, y) & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8:
                out.push_back(source.index(x, y));
                break;
            case 16:
                Put16(out, static_cast<std::uint16_t>(
                               Packed(source.colour(x, y),
                                      f.compression == platform::BI_BITFIELDS ? f.masks : rgb555)));
                break;
            case 24: {
                const Pixel p = source.colour(x, y);
                // Stored blue first, the reverse of 0x00RRGGBB.
                out.push_back(p & 0xFF);
                out.push_back(p >> 8 & 0xFF);
                out.push_back(p >> 16 & 0xFF);
                break;
            }
            case 32:
                Put32(out, f.compression == platform::BI_BITFIELDS
                               ? Packed(source.colour(x, y), f.masks)
                               : source.colour(x, y));  // blue, green, red, unused
                break;
        }
    }
    while ((out.size() - start) % 4 != 0) out.push_back(0);
}

// Runs of two or more as codes, other pixels as literal runs of three or more where there are
// enough, else single-pixel runs; then the end of the line.
void PutRunLengthRow(std::vector<std::uint8_t>& out, const IndexedPicture& picture, bool four,
                     int y) {
    // The indices run top row first, so y indexes them directly; Encode chooses y for bottom-up
    // order.
    const std::uint8_t* row = &picture.indices[static_cast<std::size_t>(y) * picture.width];
    const int width = picture.width;
    int x = 0;
    while (x < width) {
        // This counts how far the pixel at x repeats, capped at 255 because a count is one byte.
        int run = 1;
        while (x + run < width && row[x + run] == row[x] && run < 255) ++run;
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run));
            // In 4-bit coding the byte's two nibbles alternate along the run, so the same index
            // goes in both to keep it one colour.
            out.push_back(four ? static_cast<std::uint8_t>(row[x] << 4 | row[x]) : row[x]);
            x += run;
            continue;
        }
        int singles = 0;  // pixels up to where a run of two or more starts
        // This stops before a pixel that starts a run of two, leaving that run to the next pass.
        while (x + singles < width && singles < 255) {
            const int p = x + singles;
            if (p + 1 < width && row[p + 1] == row[p]) break;
            ++singles;
        }
        // Escape codes 0 0, 0 1 and 0 2 mean end of line, end of bitmap and delta, so a literal
        // must count three or more. Shorter stretches go out as runs of one.
        if (singles < 3) {
            out.push_back(1);
            out.push_back(four ? static_cast<std::uint8_t>(row[x] << 4) : row[x]);
            ++x;
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(singles));
        std::vector<std::uint8_t> literal;
        for (int k = 0; k < singles; ++k) {
            if (!four) {
                literal.push_back(row[x + k]);
            } else if (k % 2 == 0) {
                // Pairs of 4-bit indices share a byte, the first in the high nibble.
                literal.push_back(static_cast<std::uint8_t>(row[x + k] << 4));
            } else {
                literal.back() |= row[x + k];
            }
        }
        // A literal must end on a two-byte boundary: five 8-bit pixels take six bytes, and five
        // 4-bit pixels take four.
        if (literal.size() % 2 != 0) literal.push_back(0);
        out.insert(out.end(), literal.begin(), literal.end());
        x += singles;
    }
    // 0 0 ends the line.
    out.push_back(0);
    out.push_back(0);
}

std::vector<std::uint8_t> Encode(const Source& source, const IndexedPicture* indexed,
                                 const std::vector<Pixel>& palette, const BmpFormat& f) {
    std::vector<std::uint8_t> table;
    if (f.bitCount <= 8) {
        // A nonzero colorsUsed sizes the table; otherwise it has 2^bitCount entries, 256 at 8
        // bits. Entries past the palette are written as zero.
        const std::uint32_t entries = f.colorsUsed != 0 ? f.colorsUsed : (1u << f.bitCount);
        for (std::uint32_t i = 0; i < entries; ++i)
            Put32(table, i < palette.size() ? palette[i] : 0);
    } else if (f.compression == platform::BI_BITFIELDS) {
        // Bit-field files carry the three masks where the table would be, 12 bytes.
        for (std::uint32_t mask : f.masks) Put32(table, mask);
    }
    std::vector<std::uint8_t> pixels;
    // Run-length coding needs the index grid, so it happens only through EncodeBmp; any other
    // compression value writes plain rows.
    const bool runLength = indexed != nullptr && (f.compression == platform::BI_RLE8 ||
                                                  f.compression == platform::BI_RLE4);
    for (int row = 0; row < source.height; ++row) {
        // Bottom-up files store the last picture row first: with height 3, file rows 0, 1, 2 take
        // picture rows 2, 1, 0.
        const int y = f.topDown ? row : source.height - 1 - row;
        if (runLength) {
            PutRunLengthRow(pixels, *indexed, f.compression == platform::BI_RLE4, y);
        } else {
            PutPlainRow(pixels, source, f, y);
        }
    }
    if (runLength) {
        pixels.push_back(0);
        pixels.push_back(1);  // end of bitmap
    }
    const auto offset = static_cast<std::uint32_t>(HeadersSize + table.size());
    std::vector<std::uint8_t> file;
    file.reserve(offset + pixels.size());
    file.push_back('B');
    file.push_back('M');
    Put32(file, static_cast<std::uint32_t>(offset + pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(source.width));
    // A negative height marks a top-down file.
    Put32(file, static_cast<std::uint32_t>(f.topDown ? -source.height : source.height));
    Put16(file, 1);
    Put16(file, static_cast<std::uint16_t>(f.bitCount));
    Put32(file, f.compression);
    // The pixel data's size, with row padding or codes included.
    Put32(file, static_cast<std::uint32_t>(pixels.size()));
    Put32(file, PixelsPerMetre);
    Put32(file, PixelsPerMetre);
    Put32(file, f.colorsUsed);
    Put32(file, 0);  // every colour counts
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace

// Both lambdas capture the picture by reference; they are called only within Encode.
std::vector<std::uint8_t> EncodeBmp(const IndexedPicture& picture, const BmpFormat& format) {
    const Source source{picture.width, picture.height,
                        [&picture](int x, int y) {
                            return picture.indices[static_cast<std::size_t>(y) * picture.width + x];
                        },
                        [&picture](int x, int y) { return picture.At(x, y); }};
    return Encode(source, &picture, picture.palette, format);
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height,
                                      const std::function<Pixel(int x, int y)>& pixel) {
    // BmpFormat{} is 24-bit, BI_RGB and bottom-up, so only colour is read and no table is written.
    const Source source{width, height, nullptr, pixel};
    return Encode(source, nullptr, {}, BmpFormat{});
}

}  // namespace imaging
