// tests/scenarios/battle_scenario.h: the real program on the test host with our own picture
// folder, a record of the status line as it reaches the screen, and the moves a test needs to
// play a battle: cells to click, fleets to wreck, the pop-up picture on show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/salvo.h"
#include "fleet/board_cell.h"
#include "fleet/fleet.h"
#include "fleet/program_objects.h"
#include "fleet/ship_look.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/drawing.h"
#include "platform/messages.h"
#include "platform/repaint.h"
#include "platform/sound.h"
#include "platform/test/fake_audio.h"
#include "platform/test/test_host.h"
#include "platform/window.h"
#include "resources/program_resources.h"
#include "rules/game.h"
#include "rules/layout.h"
#include "rules/moves.h"
#include "setup/controls.h"
#include "setup/status_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "tests/scenarios/fixture_pictures.h"
#include "tests/support/drawn_game.h"
#include "tests/support/game_on_test_host.h"
#include "windows/program_handles.h"

namespace scenario {

using testing_support::TheGame;

// What the main window showed on the status line each time it was painted, with the number of
// sounds started by then: two shots with the same message are told apart by their sounds.
struct ShownStatus {
    std::string text;
    std::size_t soundsStarted = 0;
    bool operator==(const ShownStatus&) const = default;
};

// The program on the test host in a folder of fixture pictures, every status the player saw kept
// in order.
class BattleGame : private fixtures::FixturePictureFolder, public testing_support::GameOnTestHost {
  public:
    // withDoubleSet writes the pictures for scaled screens even when the game starts on a
    // screen of scale 1 (for a window that moves to one).
    explicit BattleGame(platform::ScreenFacts screen = platform::ScreenFacts{},
                        bool withDoubleSet = false)
        : FixturePictureFolder(withDoubleSet || screen.pixelRatio != 1.0),
          GameOnTestHost(screen, false, PicturePath()) {
        host.onPresent = [this](platform::Window& window, const platform::Rect&) {
            if (&window != windows::App.MainWindow) return;
            const ShownStatus now{setup::Status.StatusText, audio.SoundFiles().size()};
            if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
        };
    }

    // The start-up picture holds the mouse for its five seconds; let its timer close it, then
    // lay the player's fleet out at random and press START.
    void StartBattle() {
        Then([this] { host.Clock().Advance(5000); });
        // START is enabled by the Place Random command; input to a disabled button is dropped.
        Then([this] { host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
        Then([this] { host.ClickControl(windows::App.MainWindow, setup::ID_START); });
    }

    std::vector<ShownStatus> shown;
};

// The centre of cell (x, y) of a side's board, in client pixels.
inline platform::Point CellCentre(int side, int x, int y) {
    return fleet::BoardOnScreen(static_cast<rules::Side>(side)).CellCentre({x, y});
}

inline void ClickEnemyCell(platform::TestHost& host, int x, int y) {
    const platform::Point at = CellCentre(rules::Enemy, x, y);
    host.Click(windows::App.MainWindow, at.x, at.y);
}

struct Cell {
    int x = 0;
    int y = 0;
};

// Untouched cells of a board, ship cells first or water first.
inline std::vector<Cell> UntouchedCells(int side, bool shipsFirst) {
    std::vector<Cell> ships;
    std::vector<Cell> water;
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            const rules::CellView cell = TheGame().At(rules::Side(side), {x, y});
            if (cell.mark != rules::Mark::Unknown) continue;
            (cell.shipId == 0 ? water : ships).push_back(Cell{x, y});
        }
    }
    std::vector<Cell>& first = shipsFirst ? ships : water;
    std::vector<Cell>& second = shipsFirst ? water : ships;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Plays salvo after salvo until the game is over, then runs atEnd in a step of its own. Each step
// aims one whole salvo and no more: clicks still waiting when a salvo completes are let through,
// and ignored, during its resolution. It must outlive the game's run.
class SalvoPlayer {
  public:
    SalvoPlayer(BattleGame& game, bool shootShipsFirst, std::function<void()> atEnd)
        : game_(game), shootShipsFirst_(shootShipsFirst), atEnd_(std::move(atEnd)) {}
    void Start() {
        game_.Then([this] { Step(); });
    }

  private:
    void Step() {
        if (TheGame().Phase() == rules::GameOver) {
            atEnd_();
            return;
        }
        if (--salvosLeft_ < 0) {
            ADD_FAILURE() << "the game did not end";
            return;
        }
        if (TheGame().Phase() == rules::Firing) {
            const std::vector<Cell> cells = UntouchedCells(rules::Enemy, shootShipsFirst_);
            for (int i = 0; i < TheGame().ShotsLeft() && i < static_cast<int>(cells.size()); ++i) {
                ClickEnemyCell(game_.host, cells[i].x, cells[i].y);
            }
        }
        game_.Then([this] { Step(); });
    }

    BattleGame& game_;
    bool shootShipsFirst_;
    std::function<void()> atEnd_;
    int salvosLeft_ = 200;
};

inline fleet::Ship& ShipAt(int side, int fleetIndex) {
    return fleet::Ships[side * rules::ShipsPerSide + fleetIndex];
}

// Wrecks a ship where it lies, as a resolution would have: every cell sunk, hits at its length,
// the sunk picture shown.
inline void SinkInPlace(int side, int fleetIndex) {
    fleet::Ship& ship = ShipAt(side, fleetIndex);
    rules::ScuttleShip(TheGame(), rules::Side(side), static_cast<std::int32_t>(ship.shipId));
    ship.Show(fleet::LookOf(TheGame(), rules::Side(side), static_cast<std::int32_t>(ship.shipId)),
              nullptr);
}

// The cells of the side's board shot at and settled, as earlier salvos would have left them. The
// game is built again from its layout, so the salvo in play is dropped: for a salvo's start.
inline void ShootInPlace(int side, const std::vector<Cell>& cells) {
    rules::Layout layout = rules::LayoutOf(TheGame());
    for (const Cell& cell : cells) layout.shots[side].push_back(rules::Cell{cell.x, cell.y});
    TheGame() = rules::GameFromLayout(layout);
}

// Hits every cell of a ship but the last (in board order), which stays untouched.
inline Cell HitAllButOneCell(int side, int fleetIndex) {
    const fleet::Ship& ship = ShipAt(side, fleetIndex);
    const rules::CellView untouched{rules::Mark::Unknown, static_cast<std::int32_t>(ship.shipId)};
    std::vector<Cell> hits;
    Cell last;
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            if (TheGame().At(rules::Side(side), {x, y}) != untouched) continue;
            if (static_cast<int>(hits.size()) == ship.length - 1) {
                last = Cell{x, y};
                continue;
            }
            hits.push_back(Cell{x, y});
        }
    }
    ShootInPlace(side, hits);
    return last;
}

// Every water cell of the board becomes a miss.
inline void MissAllWater(int side) {
    std::vector<Cell> water;
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            if (TheGame().At(rules::Side(side), {x, y}) == rules::CellView{})
                water.push_back({x, y});
        }
    }
    ShootInPlace(side, water);
}

// The pop-up windows open now, oldest first.
inline std::vector<platform::Window*> OpenPopups() {
    std::vector<platform::Window*> popups;
    for (platform::Window* window : platform::TopLevelWindows()) {
        if (window->windowClass != nullptr && window->windowClass->name == "Splash") {
            popups.push_back(window);
        }
    }
    return popups;
}

// Whether the window shows the program's bitmap resource pixel for pixel.
inline bool ShowsResourcePicture(const platform::Window* window, int bitmapId) {
    platform::Bitmap* picture = platform::LoadBitmap(&resources::ProgramResources(), bitmapId);
    if (picture == nullptr) return false;
    const bool same = picture->width == window->surface.width &&
                      picture->height == window->surface.height &&
                      picture->pixels == window->surface.pixels;
    platform::DeleteObject(picture);
    return same;
}

// Counts of the sounds started so far, by file.
inline int SoundsStarted(const platform::FakeAudio& audio, const std::string& file) {
    int count = 0;
    for (const std::string& played : audio.SoundFiles()) count += played == file;
    return count;
}

}  // namespace scenario
