// tests/fleet/ship_test.cpp: a ship's file names, damage, turning, sinking and visibility, and
// loading its four pictures with the failure rule (stop at the first missing file, one message).
#include "fleet/ship.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fleet/ship_look.h"
#include "platform/drawing/drawing.h"
#include "platform/repaint.h"
#include "platform/test/test_host.h"
#include "platform/window.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace {

namespace fs = std::filesystem;
using fleet::OrientationHorizontal;
using fleet::OrientationVertical;
using fleet::ShipLook;

// A plain 24-bit bitmap file of the given size, every pixel grey.
void WriteBitmapFile(const fs::path& path, int width, int height) {
    // Each pixel row is padded to a multiple of four bytes: width 4 gives (12 + 3) / 4 * 4 = 12
    // bytes, and width 6 gives (18 + 3) / 4 * 4 = 20.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    // With the height of 2 that PictureSet uses, this is 24 pixel bytes for width 4 and 40 for
    // width 6.
    const std::uint32_t pixelBytes = rowBytes * height;
    // The 54 header bytes are the 14-byte file header plus the 40-byte info header. Filling
    // everything with 0x80 makes every pixel byte grey; the header fields below overwrite their
    // share of it.
    std::vector<std::uint8_t> file(54 + pixelBytes, 0x80);
    // Writes `v` little-endian, low byte first, as the bitmap format stores its fields.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](int at, std::uint16_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + pixelBytes);
    // Zeroes the reserved field, which the fill would otherwise have left at 0x80.
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    // A positive height stores the rows bottom-up.
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    // Zeroes compression and the rest of the info header. It must come before put32(34), which
    // then writes the image size over the zero.
    for (int at = 30; at < 54; at += 4) put32(at, 0);
    put32(34, pixelBytes);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // any test loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

class ShipTest : public ::testing::Test {
  protected:
    // Installs the test host first, so message boxes raised during a test are recorded in `host`.
    void SetUp() override {
        platform::SetHost(&host);
        // The folder name joins the process id and the test name, so tests and concurrent runs
        // never share pictures.
        folder = fs::temp_directory_path() /
                 ("tidewrack_ship_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    // Deletes every picture set the test wrote.
    void TearDown() override { fs::remove_all(folder); }

    // A picture set: the ship's four files, `width` pixels wide, all but the missing one.
    std::string PictureSet(const std::string& name, int width, const char* missing = nullptr) {
        const fs::path set = folder / name;
        fs::create_directories(set);
        // The names are fixed to ship 3, so only a ship given SetIdentity with id 3 finds these
        // files.
        for (const char* file : {"boat3.bmp", "boat3b.bmp", "sunk3.bmp", "sunk3b.bmp"}) {
            if (missing == nullptr || std::string(file) != missing) {
                // Each picture is two rows high; only its width varies, so the width shows which
                // set a picture came from.
                WriteBitmapFile(set / file, width, 2);
            }
        }
        // The returned folder ends in a slash, the form LoadPictures is given in these tests.
        return set.string() + "/";
    }

    static int WidthOf(const imaging::Picture& picture) {
        // A picture without a bitmap reads as width 0, so a picture never loaded and one released
        // look the same.
        return picture.bitmap == nullptr ? 0 : picture.bitmap->width;
    }

    platform::TestHost host;
    fs::path folder;
    fleet::Ship ship;
};

TEST_F(ShipTest, IdentityFormsTheFourFileNames) {
    ship.SetIdentity(2, 5);
    EXPECT_EQ(ship.GetLength(), 2);
    EXPECT_EQ(ship.shipId, 5u);
    EXPECT_STREQ(ship.boatFileName, "boat5.bmp");
    EXPECT_STREQ(ship.boatVerticalFileName, "boat5b.bmp");
    EXPECT_STREQ(ship.sunkFileName, "sunk5.bmp");
    EXPECT_STREQ(ship.sunkVerticalFileName, "sunk5b.bmp");
}

TEST_F(ShipTest, TheLookChoosesThePictureAndTurningPicksAnAfloatOne) {
    struct Case {
        ShipLook look;
        const imaging::Picture* picture;
        std::uint8_t orientation;
    };
    for (const Case& c : {Case{{}, &ship.boatPicture, OrientationHorizontal},
                          Case{{.sunk = true}, &ship.sunkPicture, OrientationHorizontal},
                          Case{{.upright = true}, &ship.boatVerticalPicture, OrientationVertical},
                          Case{{.sunk = true, .upright = true, .shown = false},
                               &ship.sunkVerticalPicture,
                               OrientationVertical}}) {
        ship.Show(c.look, nullptr);
        EXPECT_EQ(ship.currentPicture, c.picture);
        EXPECT_EQ(ship.orientation, c.orientation);
        // The fourth case hides the ship, so none of its four pictures may be visible either.
        EXPECT_EQ(ship.visible, c.look.shown ? 1 : 0);
        for (const imaging::Picture* p : {&ship.boatPicture, &ship.boatVerticalPicture,
                                          &ship.sunkPicture, &ship.sunkVerticalPicture}) {
            EXPECT_EQ(p->visible, p == c.picture && c.look.shown ? 1 : 0);
        }
    }

    // Turning only ever picks an afloat picture, even from a sunk one.
    ship.Show({.sunk = true}, nullptr);
    // Turning from the sunk horizontal picture lands on the afloat vertical one, not the sunk
    // vertical one.
    ship.Rotate();
    EXPECT_EQ(ship.currentPicture, &ship.boatVerticalPicture);
    ship.Rotate();
    EXPECT_EQ(ship.orientation, OrientationHorizontal);
    EXPECT_EQ(ship.currentPicture, &ship.boatPicture);
}

// The enemy's ships show in the dock, then as wrecks, and at the end wherever the game knows them;
// the player's always show.
TEST(ShipLook, FollowsTheGameAndThePhase) {
    rules::Random random(5);
    rules::Game game = rules::NewGame(rules::Level::Standard);
    rules::PlaceFleetAtRandom(game, rules::Player, random);
    // The copy is taken before the battle starts, so both games hold the same player fleet: one
    // against the computer and one against a person.
    rules::Game againstPerson = game;
    EXPECT_TRUE(fleet::LookOf(game, rules::Enemy, 1).shown)
        << "in the dock while the fleets are laid";

    ASSERT_FALSE(rules::StartBattle(game, random).Refused());
    ASSERT_FALSE(rules::StartAgainstPerson(againstPerson).Refused());
    // Sinking enemy ship 2 shows it as a wreck, while afloat ship 1 stays hidden and keeps its
    // orientation.
    rules::ScuttleShip(game, rules::Enemy, 2);
    EXPECT_EQ(fleet::LookOf(game, rules::Enemy, 1),
              (ShipLook{.upright = game.ShipOf(rules::Enemy, 1).vertical, .shown = false}));
    EXPECT_EQ(
        fleet::LookOf(game, rules::Enemy, 2),
        (ShipLook{.sunk = true, .upright = game.ShipOf(rules::Enemy, 2).vertical, .shown = true}));

    // Lost: the computer's survivors come up; a friend's fleet never revealed does not.
    for (rules::Game* lost : {&game, &againstPerson}) {
        for (std::int32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
            rules::ScuttleShip(*lost, rules::Player, shipId);
        }
        // Every player ship is scuttled, so the game must be decided before the end-of-game looks
        // are checked.
        ASSERT_FALSE(rules::DecideGame(*lost).empty());
        EXPECT_TRUE(fleet::LookOf(*lost, rules::Player, 3).shown);
        EXPECT_TRUE(fleet::LookOf(*lost, rules::Player, 3).sunk);
    }
    EXPECT_TRUE(fleet::LookOf(game, rules::Enemy, 1).shown);
    EXPECT_FALSE(fleet::LookOf(game, rules::Enemy, 1).sunk);
    // In the game against a person, the enemy ship that was never hit stays hidden even after the
    // loss.
    EXPECT_FALSE(fleet::LookOf(againstPerson, rules::Enemy, 1).shown);
}

TEST_F(ShipTest, HidingRepaintsNothingAndShowingRepaintsTheCurrentPicture) {
    platform::WindowClass windowClass;
    windowClass.name = "ShipTestWindow";
    windowClass.procedure = platform::DefWindowProc;
    platform::RegisterClassEx(windowClass);
    // The window is used only to collect the area that showing and hiding mark for repaint.
    platform::Window* window = platform::CreateWindowEx(
        0, "ShipTestWindow", "", platform::WS_OVERLAPPED, 0, 0, 800, 600, nullptr, 0, nullptr);
    ASSERT_NE(window, nullptr);

    ship.Show({}, nullptr);
    ship.SetScale(0, nullptr);
    ship.SetBounds(10, 20, 110, 60, nullptr);
    // Clearing the update area means only the following call's repaint is measured.
    window->updateArea = {};
    ship.SetVisible(0, window);
    EXPECT_TRUE(window->updateArea.IsEmpty());
    for (const imaging::Picture* p : {&ship.boatPicture, &ship.boatVerticalPicture,
                                      &ship.sunkPicture, &ship.sunkVerticalPicture}) {
        EXPECT_EQ(p->visible, 0);
    }

    ship.SetVisible(1, window);
    // Showing marks exactly the ship's bounds, and only the current picture becomes visible.
    EXPECT_EQ(window->updateArea, (platform::Rect{10, 20, 110, 60}));
    EXPECT_EQ(ship.boatPicture.visible, 1);
    EXPECT_EQ(ship.sunkPicture.visible, 0);

    // Sinking repaints where the ship was, with the sunk picture in the same rectangle.
    window->updateArea = {};
    ship.Show({.sunk = true}, window);
    EXPECT_EQ(window->updateArea, (platform::Rect{10, 20, 110, 60}));
    EXPECT_EQ(ship.currentPicture, &ship.sunkPicture);
    platform::DestroyWindow(window);
}

TEST_F(ShipTest, DrawsOnlyWhenTheShipIsShown) {
    ship.SetIdentity(3, 3);
    ship.LoadPictures(PictureSet("full", 4).c_str());
    ship.SetScale(0, nullptr);
    // The ship covers (2, 2) to (14, 6) of the 16 by 8 surface, so (8, 4) lies inside it and (15,
    // 7) outside.
    ship.SetBounds(2, 2, 14, 6, nullptr);

    platform::DeviceContext* target = platform::CreateCompatibleDC(nullptr);
    platform::Bitmap* surface = platform::CreateBitmap(16, 8, 1, 32, nullptr);
    platform::Bitmap* previous = platform::SelectObject(target, surface);
    auto pixelAt = [&](int x, int y) { return surface->Row(y)[x]; };

    // A hidden ship (the enemy's fleet in battle) stays hidden whatever its picture's own flag.
    ship.SetVisible(0, nullptr);
    ship.boatPicture.visible = 1;
    ship.Draw(nullptr, target);
    EXPECT_EQ(pixelAt(8, 4), 0u);
    // Drawing a hidden ship also clears its picture's own visible flag.
    EXPECT_EQ(ship.boatPicture.visible, 0);

    ship.visible = 1;
    ship.Draw(nullptr, target);
    // 0x808080 is the grey of the written file, so the picture was drawn.
    EXPECT_EQ(pixelAt(8, 4), 0x808080u);
    EXPECT_EQ(pixelAt(15, 7), 0u);

    // The original bitmap is selected back before the surface and the context are deleted.
    platform::SelectObject(target, previous);
    platform::DeleteObject(surface);
    platform::DeleteDC(target);
}

TEST_F(ShipTest, LoadsACompleteSetTransparent) {
    ship.SetIdentity(3, 3);
    ship.LoadPictures(PictureSet("full", 4).c_str());
    for (const imaging::Picture* p : {&ship.boatPicture, &ship.boatVerticalPicture,
                                      &ship.sunkPicture, &ship.sunkVerticalPicture}) {
        EXPECT_EQ(WidthOf(*p), 4);
        EXPECT_EQ(p->drawMode, imaging::DrawModeTransparent);
    }
    EXPECT_EQ(ship.currentPicture, &ship.boatPicture);
    EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(ShipTest, StopsAtTheFirstMissingFileWithOneMessage) {
    ship.SetIdentity(3, 3);
    // The ship is turned before loading, yet after the failed load the current picture is the
    // horizontal afloat one.
    ship.Rotate();
    ship.LoadPictures(PictureSet("broken", 4, "boat3b.bmp").c_str());

    EXPECT_EQ(WidthOf(ship.boatPicture), 4);
    // Only boat3.bmp loaded before the failure, and it stays opaque because the load did not
    // complete.
    EXPECT_EQ(ship.boatPicture.drawMode, imaging::DrawModeOpaque);
    EXPECT_EQ(WidthOf(ship.boatVerticalPicture), 0);
    EXPECT_EQ(WidthOf(ship.sunkPicture), 0);
    EXPECT_EQ(WidthOf(ship.sunkVerticalPicture), 0);
    EXPECT_EQ(ship.currentPicture, &ship.boatPicture);
    // Loading stops at the missing file, so the later pictures are not tried and only one message
    // appears.
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Ship Bitmap Load Error!");
    EXPECT_EQ(host.MessageBoxes()[0].caption, "Error");
}

TEST_F(ShipTest, AFailedReloadKeepsTheEarlierSetBehindTheFailure) {
    ship.SetIdentity(3, 3);
    ship.LoadPictures(PictureSet("first", 4).c_str());
    // The second set is 6 wide and lacks boat3b.bmp, so a width of 6 marks a picture reloaded from
    // it and a width of 4 marks one kept from the first set.
    ship.LoadPictures(PictureSet("second", 6, "boat3b.bmp").c_str());

    EXPECT_EQ(WidthOf(ship.boatPicture), 6);
    EXPECT_EQ(WidthOf(ship.boatVerticalPicture), 0);  // released before its load failed
    EXPECT_EQ(WidthOf(ship.sunkPicture), 4);          // never attempted
    EXPECT_EQ(WidthOf(ship.sunkVerticalPicture), 4);
    // The earlier complete load made them transparent; the failed one changes no mode.
    EXPECT_EQ(ship.sunkPicture.drawMode, imaging::DrawModeTransparent);
    EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

}  // namespace
