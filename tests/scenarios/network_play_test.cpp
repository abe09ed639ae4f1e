// tests/scenarios/network_play_test.cpp: the game on the test host joins a friend's game running on
// a thread of its own over a real loopback connection (tests/scenarios/network_peer.h): a whole
// honest game to its end on both sides, and each way a friend can break the game (a lie, a moved
// fleet, garbage, a hang-up at every step, silence) ending it with a message, a record and a
// playable game against the computer, never a crash or a hang.
#include "shell/network_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "network/match.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/socket_calls.h"
#include "platform/sockets.h"
#include "shell/play_record.h"
#include "shell/session.h"
#include "tests/scenarios/battle_scenario.h"
#include "tests/scenarios/network_peer.h"

namespace {

using namespace scenario;
using Behaviour = NetworkPeer::Behaviour;

// Each test starts from no record of play, and leaves none behind.
class RecordFolder {
  public:
    RecordFolder() { Empty(); }
    ~RecordFolder() { Empty(); }

  private:
    static void Empty() {
        std::error_code ignored;
        std::filesystem::remove_all(
            std::filesystem::path(platform::DataFilePath("record")).parent_path(), ignored);
    }
};

bool InTheBattle() { return shell::InNetworkGame() && TheGame().Phase() == rules::Firing; }

// Fires at the friend's board whenever the game lets the player, until the network game is over;
// then leaves the program.
void FireUntilTheEnd(BattleGame& game) {
    game.host.ThenWhen([] { return InTheBattle() || !shell::InNetworkGame(); },
                       [&game] {
                           if (!InTheBattle()) {
                               game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT);
                               return;
                           }
                           const std::vector<Cell> cells = UntouchedCells(rules::Enemy, false);
                           if (!cells.empty()) ClickEnemyCell(game.host, cells[0].x, cells[0].y);
                           FireUntilTheEnd(game);
                       });
}

// Joins the peer, lays the fleet out and starts, fires to the end, then leaves the program.
void PlayAgainst(BattleGame& game, const NetworkPeer& peer) {
    game.Then([&game] { game.host.Clock().Advance(5000); });
    game.Then([&peer] {
        shell::JoinNetworkGame(windows::App.MainWindow, network::Address{"127.0.0.1", peer.port()});
    });
    game.host.ThenWhen(
        [] {
            return std::string(setup::Status.StatusText).find("Opponent Is Here") !=
                       std::string::npos ||
                   !shell::InNetworkGame();
        },
        [&game] {
            game.Then([&game] {
                game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM);
            });
            game.Then(
                [&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_START); });
            FireUntilTheEnd(game);
        });
}

std::vector<std::string> BoxTexts(const BattleGame& game) {
    std::vector<std::string> texts;
    for (const auto& box : game.host.MessageBoxes()) texts.push_back(box.text);
    return texts;
}

// A friend who waits for our reveal before closing, and one who reveals and shuts its sending
// half the moment its last outcomes go, while this game still plays the last salvo out: the end
// of its stream after its reveal is the game's normal end.
TEST(NetworkPlay, AWholeGameEndsAlikeOnBothSidesAndIsRecorded) {
    for (const Behaviour behaviour : {Behaviour::Honest, Behaviour::RevealAtOnce}) {
        SCOPED_TRACE(behaviour == Behaviour::Honest ? "honest" : "revealing at once");
        RecordFolder folder;
        NetworkPeer peer(behaviour);
        BattleGame game;
        PlayAgainst(game, peer);
        EXPECT_EQ(game.Run(), 0);
        const std::optional<rules::GameOutcome> theirs = peer.Outcome();
        ASSERT_TRUE(theirs.has_value()) << "the friend's game did not end";
        EXPECT_TRUE(peer.CheckedTheirReveal()) << "the friend never saw our fleet";
        const char* expected = *theirs == rules::GameOutcome::Won    ? "YOU LOST!!!"
                               : *theirs == rules::GameOutcome::Lost ? "YOU WON!!!"
                                                                     : "A TIE!!!";
        bool showedEnd = false;
        for (const ShownStatus& status : game.shown) showedEnd |= status.text == expected;
        EXPECT_TRUE(showedEnd) << "the friend's game ended " << static_cast<int>(*theirs);
        EXPECT_TRUE(BoxTexts(game).empty()) << BoxTexts(game).front();
        const shell::NetworkRecord record = shell::ReadNetworkRecord();
        EXPECT_EQ(record.won, *theirs == rules::GameOutcome::Lost ? 1 : 0);
        EXPECT_EQ(record.lost, *theirs == rules::GameOutcome::Won ? 1 : 0);
        EXPECT_EQ(record.won + record.lost + record.tied, 1);
        EXPECT_EQ(record.cheating + record.left, 0);
        EXPECT_EQ(shell::ReadPlayRecord()[0].won + shell::ReadPlayRecord()[0].lost, 0)
            << "a network game counts apart from games against the computer";
    }
}

// A faulty message sent alone, and nothing after it, while the game waits for the message it
// stands for: the game ends it at once, not after a minute of silence nor when another byte comes.
TEST(NetworkPlay, AFaultyMessageAloneIsJudgedAsItArrives) {
    using Fault = NetworkPeer::Fault;
    constexpr const char* Unreadable = "Your opponent's game sent something this game cannot read";
    const struct {
        const char* what;
        Fault fault;
        const char* message;  // the start of the box's text
    } cases[] = {
        {"a frame of length 0", Fault::ZeroLength, Unreadable},
        {"an unknown type", Fault::UnknownType, Unreadable},
        {"a frame longer than any message", Fault::TooLong, Unreadable},
        {"a salvo with one square twice", Fault::SquareTwice, Unreadable},
        {"a salvo of no shots", Fault::SalvoOfNone, Unreadable},
        {"a shot at a square already shot", Fault::ShotAtShotSquare,
         "The game with your opponent has ended: your opponent fired at a square already shot"},
        {"a wreck off the board", Fault::WreckOffBoard, Unreadable},
        {"outcomes of no shots", Fault::OutcomesOfNone, Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordFolder folder;
        NetworkPeer peer(c.fault);
        BattleGame game;
        PlayAgainst(game, peer);
        EXPECT_EQ(game.Run(), 0);
        peer.Stop();
        const std::vector<std::string> boxes = BoxTexts(game);
        EXPECT_FALSE(shell::InNetworkGame());
        if (boxes.size() != 1) {
            ADD_FAILURE() << boxes.size() << " boxes; " << (boxes.empty() ? "" : boxes.front());
            continue;
        }
        EXPECT_EQ(boxes[0].rfind(c.message, 0), 0u) << boxes[0];
    }
}

// Each broken or hostile friend ends the network game with a word to the player and a record,
// and leaves a game against the computer to play.
TEST(NetworkPlay, ABrokenOrHostileFriendEndsTheGameWithAMessage) {
    struct Case {
        const char* what;
        Behaviour behaviour;
        int hangUpAfter;
        const char* message;  // the start of the box's text
        int cheating;
    };
    const std::vector<Case> cases = {
        {"a lie about a miss", Behaviour::LieAboutAMiss, 0, network::NotTheirFleet, 1},
        {"a fleet moved after the commitment", Behaviour::MoveFleet, 0, network::NotTheirFleet, 1},
        {"garbage", Behaviour::Garbage, 0, "Your opponent's game sent something", 0},
        {"a hang-up before the hello", Behaviour::HangUp, 0, "The connection to your opponent", 0},
        {"a hang-up before the commitment", Behaviour::HangUp, 1, "The connection to your opponent",
         0},
        {"a hang-up before the salvo", Behaviour::HangUp, 2, "The connection to your opponent", 0},
        {"a hang-up before the outcomes", Behaviour::HangUp, 3, "The connection to your opponent",
         0},
        {"a hang-up in the second salvo", Behaviour::HangUp, 5, "The connection to your opponent",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordFolder folder;
        NetworkPeer peer(c.behaviour, c.hangUpAfter);
        BattleGame game;
        PlayAgainst(game, peer);
        EXPECT_EQ(game.Run(), 0);
        peer.Stop();
        const std::vector<std::string> boxes = BoxTexts(game);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().rfind(c.message, 0), 0u) << boxes.back();
        const shell::NetworkRecord record = shell::ReadNetworkRecord();
        EXPECT_EQ(record.cheating, c.cheating);
        EXPECT_EQ(record.unfinished, 1 - c.cheating) << "a game the friend broke is not left";
        EXPECT_EQ(record.left + record.cheating + record.won + record.lost + record.tied +
                      record.unfinished,
                  1);
        // A game against the computer is there to be played.
        EXPECT_FALSE(shell::InNetworkGame());
    }
}

TEST(NetworkPlay, AFriendWhoFallsSilentIsAskedAboutAndCanBeLeft) {
    RecordFolder folder;
    NetworkPeer peer(Behaviour::Silent);
    BattleGame game;
    game.host.socketPatienceMilliseconds = 300;
    std::vector<unsigned> boxTypes;
    game.host.onMessageBox = [&game, &boxTypes](const platform::RecordedMessageBox& box) {
        boxTypes.push_back(box.type);
        // Keep waiting the first time, leave the second.
        if (box.type == platform::MB_YESNO) {
            game.host.AnswerMessageBox(boxTypes.size() == 1 ? platform::IDYES : platform::IDNO);
        }
    };
    game.Then([&game] { game.host.Clock().Advance(5000); });
    game.Then([&peer] {
        shell::JoinNetworkGame(windows::App.MainWindow, network::Address{"127.0.0.1", peer.port()});
    });
    // Its hello comes; nothing more ever will. START, and a minute passes twice.
    game.host.ThenWhen(
        [&peer] {
            return shell::InNetworkGame() && TheGame().Phase() == rules::Placing &&
                   std::string(setup::Status.StatusText).find("Here") != std::string::npos &&
                   peer.HelloSent();
        },
        [] {});
    game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
    game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_START); });
    for (int minute = 0; minute < 2; ++minute) {
        game.Then([&game] { game.host.Clock().Advance(shell::FriendSilenceMilliseconds); });
    }
    game.Then([&game] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
    EXPECT_EQ(game.Run(), 0);
    peer.Stop();
    const std::vector<std::string> boxes = BoxTexts(game);
    ASSERT_EQ(boxes.size(), 2u);
    // It said hello and nothing since: to this game, a person still placing ships.
    for (const std::string& text : boxes)
        EXPECT_EQ(text.rfind("Your opponent is still placing their ships.", 0), 0u) << text;
    // A minute of silence each time, by the game's clock.
    EXPECT_GE(game.host.MessageBoxes()[1].time - game.host.MessageBoxes()[0].time,
              shell::FriendSilenceMilliseconds);
    EXPECT_EQ(shell::ReadNetworkRecord().left, 1);
    EXPECT_FALSE(shell::InNetworkGame());
}

// File > New asks before it leaves a game with a friend; the side that leaves counts it as left,
// the side left counts it as won by forfeit, and each still shows the other its fleet.
TEST(NetworkPlay, LeavingIsAskedAndCountedOnlyForTheSideThatLeft) {
    {
        SCOPED_TRACE("this player leaves");
        RecordFolder folder;
        NetworkPeer peer(Behaviour::Honest);
        BattleGame game;
        int asked = 0;
        bool stayed = false;
        game.host.onMessageBox = [&](const platform::RecordedMessageBox& box) {
            if (box.type != platform::MB_YESNO) return;
            // No the first time, yes the second.
            game.host.AnswerMessageBox(++asked == 1 ? platform::IDNO : platform::IDYES);
        };
        game.Then([&game] { game.host.Clock().Advance(5000); });
        game.Then([&peer] {
            shell::JoinNetworkGame(windows::App.MainWindow,
                                   network::Address{"127.0.0.1", peer.port()});
        });
        game.host.ThenWhen(
            [] {
                return std::string(setup::Status.StatusText).find("Opponent Is Here") !=
                       std::string::npos;
            },
            [&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
        game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_START); });
        game.host.ThenWhen(InTheBattle, [&game] {
            game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_NEW);
        });
        game.Then([&game, &stayed] {
            stayed = InTheBattle();
            game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_NEW);
        });
        game.Then([&game] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
        EXPECT_EQ(game.Run(), 0);
        EXPECT_TRUE(stayed) << "answering No left the game all the same";
        EXPECT_EQ(BoxTexts(game),
                  std::vector<std::string>(2, "Leave the game with your opponent?"));
        const shell::NetworkRecord record = shell::ReadNetworkRecord();
        EXPECT_EQ(record.left, 1);
        EXPECT_EQ(record.forfeit + record.unfinished + record.won + record.lost, 0);
    }
    {
        SCOPED_TRACE("the friend leaves");
        RecordFolder folder;
        NetworkPeer peer(Behaviour::Leaves, 3);
        BattleGame game;
        PlayAgainst(game, peer);
        EXPECT_EQ(game.Run(), 0);
        EXPECT_TRUE(peer.CheckedTheirReveal()) << "the friend never saw our fleet";
        const std::vector<std::string> boxes = BoxTexts(game);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Your opponent has left the game.");
        const shell::NetworkRecord record = shell::ReadNetworkRecord();
        EXPECT_EQ(record.forfeit, 1);
        EXPECT_EQ(record.left + record.unfinished + record.won + record.lost, 0);
    }
}

// The player's own commands taken between the shots of a network salvo: a new game and a battle
// against the computer begun in it. The salvo that was being played out belongs to a game that
// has gone, so it must leave the new one alone, and touch nothing of the network game it ended.
class CommandsAtFirstDrop : public platform::FakeAudio {
  public:
    using FakeAudio::FakeAudio;
    platform::PlayResult Play(const std::string& hostPath, std::uint32_t flags) override {
        if (!posted && shell::InNetworkGame() && TheGame().Phase() == rules::Resolving &&
            hostPath.find("drop.wav") != std::string::npos) {
            posted = true;
            for (const std::uintptr_t command :
                 {std::uintptr_t{resources::IDM_NEW}, std::uintptr_t{setup::ID_PLACE_RANDOM},
                  std::uintptr_t{setup::ID_START}}) {
                platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND, command, 0);
            }
        }
        return FakeAudio::Play(hostPath, flags);
    }
    bool posted = false;
};

TEST(NetworkPlay, ANewBattleBegunDuringANetworkSalvoIsLeftAlone) {
    RecordFolder folder;
    NetworkPeer peer(Behaviour::Honest);
    BattleGame game;
    CommandsAtFirstDrop audio(game.host.Clock());
    platform::SetAudioDevice(&audio);
    PlayAgainst(game, peer);
    EXPECT_EQ(game.Run(), 0);
    peer.Stop();
    platform::SetAudioDevice(&game.audio);
    ASSERT_TRUE(audio.posted) << "no network salvo was played";
    EXPECT_FALSE(shell::InNetworkGame());
    EXPECT_EQ(shell::ReadNetworkRecord().left, 1);
    // The battle against the computer, untouched by the salvo it interrupted.
    const rules::Game& now = TheGame();
    EXPECT_EQ(now.Phase(), rules::Firing);
    EXPECT_EQ(now.ShotsLeft(), 5);
    EXPECT_EQ(now.SalvosResolved(), 0);
    EXPECT_TRUE(rules::OurShots(now).empty());
    EXPECT_TRUE(rules::TheirShots(now).empty());
    for (const rules::Side side : {rules::Player, rules::Enemy}) {
        EXPECT_TRUE(testing_support::CellsMarked(now, side, rules::Mark::Unknown).size() ==
                    std::size_t(rules::BoardSize * rules::BoardSize));
    }
}

// Two copies started at the same moment seed the game's generator alike: against a person the
// random fleet must come from elsewhere, and the game's generator, which replays the games against
// the computer, is not drawn from.
TEST(NetworkPlay, PlaceRandomAgainstAPersonDrawsFromTheSystem) {
    std::vector<rules::Fleet> fleets;
    for (int run = 0; run < 2; ++run) {
        RecordFolder folder;
        NetworkPeer peer(Behaviour::Silent);
        BattleGame game;
        rules::Random before;
        game.Then([&game] { game.host.Clock().Advance(5000); });
        game.Then([&peer] {
            shell::JoinNetworkGame(windows::App.MainWindow,
                                   network::Address{"127.0.0.1", peer.port()});
        });
        game.host.ThenWhen(
            [] {
                return std::string(setup::Status.StatusText).find("Opponent Is Here") !=
                       std::string::npos;
            },
            [&game, &before] {
                before = shell::TheSession.random;
                game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM);
            });
        game.Then([&fleets, &before] {
            EXPECT_EQ(shell::TheSession.random, before) << "the game's generator was drawn from";
            fleets.push_back(TheGame().FleetOf(rules::Player));
        });
        game.Then([&game] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
        EXPECT_EQ(game.Run(), 0);
        peer.Stop();
    }
    ASSERT_EQ(fleets.size(), 2u);
    for (const rules::ShipState& ship : fleets[0]) EXPECT_TRUE(ship.OnBoard());
    bool differ = false;
    for (int k = 0; k < rules::ShipsPerSide; ++k) {
        differ |= fleets[0][k].column != fleets[1][k].column ||
                  fleets[0][k].row != fleets[1][k].row ||
                  fleets[0][k].vertical != fleets[1][k].vertical;
    }
    EXPECT_TRUE(differ) << "two games laid out the same random fleet";
}

// The port the game waits on, as its status line tells the player.
std::uint16_t PortWaitedOn() {
    const std::string status = setup::Status.StatusText;
    const std::string::size_type at = status.find("On Port ");
    return at == std::string::npos ? 0
                                   : static_cast<std::uint16_t>(std::stoi(status.substr(at + 8)));
}

// A friend's computer calling: a plain connection over the loopback address that says nothing.
class Caller {
  public:
    explicit Caller(std::uint16_t port) : socket_(platform::OpenStreamSocket(false)) {
        const std::vector<platform::SocketAddress> host =
            platform::ResolveHost("127.0.0.1", port, true, false);
        if (socket_ == platform::NoSocketDescriptor || host.empty()) return;
        const int started = platform::StartConnect(socket_, host.front());
        connected_ = started == 0 || platform::ConnectStarted(started);
    }
    ~Caller() {
        if (socket_ != platform::NoSocketDescriptor) platform::CloseSocketDescriptor(socket_);
    }
    bool connected() const { return connected_; }

  private:
    platform::SocketDescriptor socket_;
    bool connected_ = false;
};

// The host's box, which holds the friend's arrival back, closes by itself when the friend comes,
// and the fleet laid out while waiting is still there to play with.
TEST(NetworkPlay, TheHostsBoxClosesWhenTheFriendComesAndTheFleetStays) {
    RecordFolder folder;
    BattleGame game;
    game.host.holdMessageBoxes = true;
    std::unique_ptr<Caller> caller;
    rules::Fleet laidOut{};
    game.Then([&game] { game.host.Clock().Advance(5000); });
    game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
    game.Then([&laidOut] {
        laidOut = TheGame().FleetOf(rules::Player);
        shell::HostNetworkGame(windows::App.MainWindow, 0, true);
    });
    // Runs while the box is up.
    game.Then([&caller] { caller = std::make_unique<Caller>(PortWaitedOn()); });
    // Real time for the call to be taken, then the game's time for its timers.
    game.host.ThenWhen([] { return false; },
                       [&game] { game.host.Clock().Advance(shell::FriendArrivalMilliseconds); },
                       500);
    bool stillOpen = false;
    game.host.ThenWhen(
        [] {
            return std::string(setup::Status.StatusText).find("Opponent Is Here") !=
                   std::string::npos;
        },
        [&game, &stillOpen] {
            // A box left up is closed here, so that the test ends either way.
            stillOpen = game.host.MessageBoxOpen();
            if (stillOpen) game.host.AnswerMessageBox(platform::IDOK);
            game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT);
        });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_FALSE(stillOpen) << "the box still waited after the friend came";
    ASSERT_TRUE(caller && caller->connected());
    const std::vector<std::string> boxes = BoxTexts(game);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("closes by itself when your friend joins"), std::string::npos);
    EXPECT_EQ(boxes[0].find("fe80"), std::string::npos) << boxes[0];
    bool here = false;
    for (const ShownStatus& status : game.shown) {
        here |= status.text == "Your Opponent Is Here... Press Start To Begin";
    }
    EXPECT_TRUE(here) << "the friend's arrival was not taken, or the fleet was cleared";
    for (int k = 0; k < rules::ShipsPerSide; ++k) {
        EXPECT_EQ(TheGame().FleetOf(rules::Player)[k].column, laidOut[k].column);
        EXPECT_EQ(TheGame().FleetOf(rules::Player)[k].row, laidOut[k].row);
    }
}

// A port another program holds: the game offers one of the next ones instead.
TEST(NetworkPlay, ABusyPortOffersAnother) {
    BattleGame game;
    std::uint16_t busy = 0;
    std::uint16_t waitedOn = 0;
    game.Then([&game] { game.host.Clock().Advance(5000); });
    game.Then([&busy, &waitedOn] {
        const platform::SocketId holder = platform::ListenOnPort(windows::App.MainWindow, "", 0);
        busy = platform::SocketPort(holder);
        shell::HostNetworkGame(windows::App.MainWindow, busy, false);
        waitedOn = PortWaitedOn();
        platform::CloseSocket(holder);
    });
    game.Then([&game] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
    EXPECT_EQ(game.Run(), 0);
    ASSERT_NE(busy, 0);
    const std::vector<std::string> boxes = BoxTexts(game);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Wait for your friend on port " + std::to_string(waitedOn)),
              std::string::npos)
        << boxes[0];
    EXPECT_EQ(game.host.MessageBoxes()[0].type, platform::MB_YESNO);
    EXPECT_GT(waitedOn, busy);
    EXPECT_LE(waitedOn, busy + 10);
}

// A battle against the computer is left for a network game only when the player agrees.
TEST(NetworkPlay, HostingAsksBeforeItEndsABattleAgainstTheComputer) {
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDNO ? "no" : "yes");
        BattleGame game;
        game.host.onMessageBox = [&game, answer](const platform::RecordedMessageBox& box) {
            if (box.type == platform::MB_YESNO) game.host.AnswerMessageBox(answer);
            if (box.type == platform::MB_OKCANCEL) game.host.AnswerMessageBox(platform::IDCANCEL);
        };
        rules::GamePhase phaseAfter = rules::Placing;
        game.Then([&game] { game.host.Clock().Advance(5000); });
        game.Then(
            [&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
        game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_START); });
        game.Then([&game] {
            game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_HOST_NETWORK);
        });
        game.Then([&game, &phaseAfter] {
            phaseAfter = TheGame().Phase();
            game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT);
        });
        EXPECT_EQ(game.Run(), 0);
        const std::vector<std::string> boxes = BoxTexts(game);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].rfind("Hosting a network game ends your game against the computer", 0),
                  0u)
            << boxes[0];
        EXPECT_EQ(phaseAfter, answer == platform::IDNO ? rules::Firing : rules::Placing);
    }
}

// A friend who is not there costs the player nothing: the game against the computer stays as it
// was, fleet and all.
TEST(NetworkPlay, AFriendNotThereLeavesTheGameAgainstTheComputerAsItWas) {
    BattleGame game;
    game.Then([&game] { game.host.Clock().Advance(5000); });
    game.Then([&game] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
    game.Then([] {
        // Port 1 on the loopback address: nothing listens there, the connection is refused.
        shell::JoinNetworkGame(windows::App.MainWindow, network::Address{"127.0.0.1", 1});
    });
    game.host.ThenWhen(
        [] { return !shell::InNetworkGame(); },
        [&game] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
    EXPECT_EQ(game.Run(), 0);
    const std::vector<std::string> boxes = BoxTexts(game);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Your friend's game at 127.0.0.1 port 1 could not be reached", 0), 0u)
        << boxes[0];
    for (const rules::ShipState& ship : TheGame().FleetOf(rules::Player)) {
        EXPECT_TRUE(ship.OnBoard()) << "the fleet laid out before the call was cleared";
    }
}

}  // namespace
