// imaging/bmp_writing.h: our one writer of Windows bitmap files, at every depth and compression
// the reader takes. The game only reads them; the data generator, the tests and the benchmarks
// write them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/drawing/dib.h"
#include "platform/types.h"

namespace imaging {

struct BmpFormat {
    int bitCount = 24;
    std::uint32_t compression = platform::BI_RGB;
    bool topDown = false;
    std::uint32_t colorsUsed = 0;        // written into the header; 0 = the full table
    std::uint32_t masks[3] = {0, 0, 0};  // bit-field files only: red, green, blue
};

// A picture as palette indices, rows top to bottom, with its colours (0x00RRGGBB). At 16 bits and
// more the colours are written; at 8 and fewer the indices, behind the table.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<platform::Pixel> palette;
    platform::Pixel At(int x, int y) const { return palette[indices[y * width + x]]; }
};

// The whole file, the pixels straight behind the headers and the colour table (or masks).
std::vector<std::uint8_t> EncodeBmp(const IndexedPicture& picture, const BmpFormat& format);

// A plain 24-bit bottom-up file of a picture given pixel by pixel (0x00RRGGBB), rows top to
// bottom.
std::vector<std::uint8_t> EncodeBmp24(int width, int height,
                                      const std::function<platform::Pixel(int x, int y)>& pixel);

}  // namespace imaging
