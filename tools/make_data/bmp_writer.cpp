// tools/make_data/bmp_writer.cpp: the generator's pictures handed to the game's one bitmap writer,
// their colours without Qt's alpha.
#include "tools/make_data/bmp_writer.h"

#include <stdexcept>

#include "imaging/bmp_writing.h"

namespace make_data {

std::vector<std::uint8_t> EncodeBmp24(const QImage& source) {
    // After conversion every pixel is a 32-bit QRgb whatever the source format; masking with
    // 0xFFFFFF drops the alpha byte and keeps 0xRRGGBB.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    return imaging::EncodeBmp24(image.width(), image.height(), [&image](int x, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xFFFFFFu;
    });
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image) {
    const int colours = static_cast<int>(image.palette.size());
    // An 8-bit index can reach only 256 entries, and a bitmap needs at least one colour.
    if (colours < 1 || colours > 256) throw std::invalid_argument("palette of 1 to 256 colours");
    imaging::IndexedPicture picture{image.width, image.height, image.indices, {}};
    for (const std::uint8_t index : picture.indices) {
        // Every index is checked before anything is encoded, so a bad picture throws instead of
        // giving a file.
        if (index >= colours) throw std::invalid_argument("index beyond the palette");
    }
    for (const QRgb colour : image.palette) picture.palette.push_back(colour & 0xFFFFFFu);
    // The palette size goes in as the colour count, so the table holds exactly these entries.
    return imaging::EncodeBmp(picture, imaging::BmpFormat{8, platform::BI_RGB, false,
                                                          static_cast<std::uint32_t>(colours)});
}

QImage ExpandIndexed(const IndexedImage& image) {
    QImage result(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            // Indices are row by row from the top: in a picture 4 wide, pixel (1,2) is index 2*4+1
            // = 9.
            row[x] = image.palette[image.indices[static_cast<std::size_t>(y) * image.width + x]];
        }
    }
    return result;
}

}  // namespace make_data
