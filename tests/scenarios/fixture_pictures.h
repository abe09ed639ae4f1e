// tests/scenarios/fixture_pictures.h: a picture folder of our own for the battle's tests and
// benchmarks, at the sizes the game's real pictures have: plain colours and shapes, so a test
// knows every pixel a mark or a ship can put on the frame and what is white (transparent) in it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "imaging/bmp_writing.h"

namespace fixtures {

struct Rgb24 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};
constexpr Rgb24 White{255, 255, 255};

// The colours the marks and ships draw with, none of them pure white.
constexpr Rgb24 TargetColour{220, 20, 20};
constexpr Rgb24 MissColour{30, 90, 230};
constexpr Rgb24 HitColour{250, 120, 0};
constexpr Rgb24 AfloatColour{120, 120, 130};
constexpr Rgb24 SunkColour{90, 30, 20};

// Cell size of the mark and ship pictures: the design cell of a 1024 by 768 screen.
constexpr int CellWidth = 40;
constexpr int CellHeight = 42;

// A 24-bit bottom-up Windows bitmap file.
inline void WriteBmp(const std::string& path, int width, int height,
                     const std::function<Rgb24(int x, int y)>& pixel) {
    const std::vector<std::uint8_t> file =
        imaging::EncodeBmp24(width, height, [&pixel](int x, int y) {
            const Rgb24 c = pixel(x, y);
            return platform::Pixel{c.red} << 16 | platform::Pixel{c.green} << 8 | c.blue;
        });
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
}

// A hull: an ellipse filling the picture, white around it.
inline std::function<Rgb24(int, int)> Hull(int width, int height, Rgb24 colour) {
    return [=](int x, int y) {
        const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
        const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
        return dx * dx + dy * dy <= 0.9 ? colour : White;
    };
}

// The marks and ships; factor 2 draws the same shapes on twice as many pixels each way.
inline void WritePictureSet(const std::string& folder, int factor = 1) {
    const int w = CellWidth * factor;
    const int h = CellHeight * factor;
    WriteBmp(folder + "/Target.bmp", w, h, [=](int x, int y) {
        const bool cross = std::abs(x - w / 2) < 3 * factor || std::abs(y - h / 2) < 3 * factor;
        return cross ? TargetColour : White;
    });
    WriteBmp(folder + "/Miss.bmp", w, h, Hull(w, h, MissColour));
    WriteBmp(folder + "/Hit.bmp", w, h, [=](int x, int y) {
        return std::abs(x - w / 2) + std::abs(y - h / 2) < 14 * factor ? HitColour : White;
    });
    constexpr int lengths[5] = {5, 4, 3, 3, 2};
    for (int id = 1; id <= 5; ++id) {
        const int along = lengths[id - 1];
        const std::string n = std::to_string(id);
        WriteBmp(folder + "/boat" + n + ".bmp", w * along, h, Hull(w * along, h, AfloatColour));
        WriteBmp(folder + "/boat" + n + "b.bmp", w, h * along, Hull(w, h * along, AfloatColour));
        WriteBmp(folder + "/sunk" + n + ".bmp", w * along, h, Hull(w * along, h, SunkColour));
        WriteBmp(folder + "/sunk" + n + "b.bmp", w, h * along, Hull(w, h * along, SunkColour));
    }
}

// The sea and both boards, drawn factor times as large each way.
inline void WriteScenery(const std::string& folder, int factor) {
    WriteBmp(folder + "/SeaBack.bmp", 1024 * factor, 768 * factor, [=](int x, int y) {
        return Rgb24{20, static_cast<std::uint8_t>(60 + y / factor / 8),
                     static_cast<std::uint8_t>(120 + x / factor / 16)};
    });
    for (int board = 1; board <= 2; ++board) {
        const std::uint8_t tint = board == 1 ? 40 : 70;
        WriteBmp(folder + "/Grid" + std::to_string(board) + ".bmp", 480 * factor, 504 * factor,
                 [=](int x, int y) {
                     return x / factor % 40 == 0 || y / factor % 42 == 0 ? Rgb24{200, 200, 210}
                                                                         : Rgb24{10, tint, 90};
                 });
    }
}

// Writes Pictures/ (sea and both boards) with its three picture sets into a new folder under the
// system's temporary folder and makes it the working folder, so the game's relative paths find
// them. Returns it. withDoubleSet adds the set for scaled screens (P2048, with its own sea and
// boards).
inline std::string MakeFixturePictureFolder(bool withDoubleSet = false) {
    namespace fs = std::filesystem;
    fs::path root;
    std::random_device entropy;
    do {
        root = fs::temp_directory_path() / ("tidewrack-pictures-" + std::to_string(entropy()));
    } while (!fs::create_directory(root));
    const fs::path pictures = root / "Pictures";
    fs::create_directory(pictures);
    WriteScenery(pictures.string(), 1);
    for (const char* set : {"P640", "P800", "P1024"}) {
        fs::create_directory(pictures / set);
        WritePictureSet((pictures / set).string());
    }
    if (withDoubleSet) {
        const fs::path folder = pictures / "P2048";
        fs::create_directory(folder);
        WritePictureSet(folder.string(), 2);
        WriteScenery(folder.string(), 2);
    }
    fs::current_path(root);
    return root.string();
}

// Removes a folder MakeFixturePictureFolder made, stepping out of it first: Windows keeps the
// working folder of a process from being removed.
inline void RemoveFixturePictureFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
}

// The fixture pictures' folder for as long as this lives, the working folder meanwhile. A harness
// that runs the program in it takes this as its first base, so the folder is made before the
// program's platform is set up and removed after it is put back.
class FixturePictureFolder {
  public:
    explicit FixturePictureFolder(bool withDoubleSet = false)
        : path_(MakeFixturePictureFolder(withDoubleSet)) {}
    ~FixturePictureFolder() { RemoveFixturePictureFolder(path_); }
    FixturePictureFolder(const FixturePictureFolder&) = delete;
    FixturePictureFolder& operator=(const FixturePictureFolder&) = delete;

    const char* PicturePath() const { return path_.c_str(); }

  private:
    std::string path_;
};

}  // namespace fixtures
