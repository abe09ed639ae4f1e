// shell/network_play.cpp: the connection to a friend's game and what its messages do to the main
// window's game. The friend's side of the game is battle::FriendOpponent; this file is the part
// that knows sockets, boxes, the status line and the record.
#include "shell/network_play.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "battle/friend_opponent.h"
#include "network/match.h"
#include "network/messages.h"
#include "network/nonce.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/repaint.h"
#include "platform/sockets.h"
#include "platform/timers.h"
#include "rules/moves.h"
#include "setup/ship_placement.h"
#include "setup/status_line.h"
#include "shell/board_painting.h"
#include "shell/main_window.h"
#include "shell/play_record.h"
#include "shell/session.h"

namespace shell {

namespace {

constexpr const char* BoxCaption = "Network Game";

// The one network game of the main window. Written only here.
struct Link {
    platform::SocketId listening = 0;
    platform::SocketId connection = 0;
    std::string friendName;  // as the player typed it, or the address the friend came from
    // The status line of the game against the computer, given back when no friend came.
    std::string statusBefore;
    network::MessageReader reader;
    // The friend's side of the game, once connected; also the session's opponent. A salvo being
    // played out holds it too: leaving the network game between the salvo's shots dismisses it,
    // and the salvo stops.
    std::shared_ptr<battle::FriendOpponent> opponent;
    // The game's end once the last salvo decided it; shown when the friend's fleet has come.
    std::optional<rules::GameOutcome> end;
    bool peerClosed = false;
    // While a salvo or the end is being shown, the windows answer between its steps: messages
    // from the friend wait in the reader until it is done.
    bool busy = false;
};

Link TheLink;

rules::Game& Game() { return TheSession.game; }
network::Match& TheMatch() { return TheLink.opponent->Match(); }

void CloseLink(platform::Window* window) {
    platform::KillTimer(window, FriendSilenceTimer);
    if (TheLink.opponent) TheLink.opponent->Dismiss();
    if (TheLink.connection != 0) platform::CloseSocket(TheLink.connection);
    if (TheLink.listening != 0) platform::CloseSocket(TheLink.listening);
    TheLink = Link{};
}

void WatchSilence(platform::Window* window) {
    platform::SetTimer(window, FriendSilenceTimer, FriendSilenceMilliseconds);
}

// Ends the network game with a word to the player. A network game that had begun leaves a fresh
// game against the computer; one that never connected leaves the game that was there before.
void EndWithMessage(platform::Window* window, const std::string& text,
                    std::optional<NetworkEnd> record) {
    const bool begun = TheLink.opponent != nullptr;
    const std::string statusBefore = TheLink.statusBefore;
    CloseLink(window);
    if (record) AddNetworkGameToRecord(*record);
    platform::MessageBox(window, text, BoxCaption, platform::MB_OK);
    if (begun) {
        StartNewGame(window);
    } else {
        setup::SetStatus(window, statusBefore.c_str());
    }
    PaintBoard(window);
}

// A network game that had begun and was cut off by neither player is counted apart.
std::optional<NetworkEnd> UnfinishedIfBegun() {
    if (TheLink.opponent) return NetworkEnd::Unfinished;
    return std::nullopt;
}

void SendOutbox(platform::Window* window) {
    if (!TheLink.opponent) return;
    for (const network::Message& message : TheMatch().TakeOutbox()) {
        if (!platform::SendToSocket(TheLink.connection, network::Encode(message))) {
            EndWithMessage(window, "The connection to your opponent was lost.",
                           UnfinishedIfBegun());
            return;
        }
    }
}

// Our fleet and farewell go out whatever becomes of them: the link is about to close.
void SayFarewell(network::LeaveReason reason) {
    TheMatch().Leave(Game(), reason);
    for (const network::Message& message : TheMatch().TakeOutbox()) {
        platform::SendToSocket(TheLink.connection, network::Encode(message));
    }
}

void ShowWaiting(platform::Window* window) {
    if (!TheMatch().FriendCommitted()) {
        setup::SetStatus(window, "Waiting For Your Opponent To Place Ships...");
    } else if (Game().Phase() == rules::Resolving) {
        setup::SetStatus(window, "Waiting For Your Opponent To Fire...");
    }
    platform::UpdateWindow(window);
}

std::string CheatingCaught() { return std::string(network::NotTheirFleet) + "."; }

NetworkEnd RecordOf(rules::GameOutcome outcome) {
    switch (outcome) {
        case rules::GameOutcome::Won:
            return NetworkEnd::Won;
        case rules::GameOutcome::Lost:
            return NetworkEnd::Lost;
        case rules::GameOutcome::Tied:
            break;
    }
    return NetworkEnd::Tied;
}

// The end, once the friend's fleet came (or never will): checked, recorded and shown; the link
// closes after the farewell went out.
void Finish(platform::Window* window, bool revealed) {
    const rules::GameOutcome outcome = *TheLink.end;
    const bool cheated = TheMatch().CaughtCheating();
    CloseLink(window);
    // The friend's ships afloat come up where the reveal says they lay, hidden until a lost game
    // shows them.
    if (revealed && !cheated) setup::ShowFleetWhereItLies(window, Game(), rules::Enemy);
    AddNetworkGameToRecord(cheated ? NetworkEnd::Cheating : RecordOf(outcome));
    ShowGameEnd(window, Game(), outcome);
    if (cheated) {
        platform::MessageBox(window, CheatingCaught(), BoxCaption, platform::MB_OK);
    } else if (!revealed) {
        platform::MessageBox(window,
                             "Your opponent left without showing their fleet, so their reports "
                             "could not be checked.",
                             BoxCaption, platform::MB_OK);
    }
}

// The network game ended before its end: told as cheating when the friend's reports were caught
// untrue, otherwise in the words given and recorded as `end`.
void EndEarly(platform::Window* window, const std::string& otherwise, NetworkEnd end) {
    if (TheMatch().CaughtCheating()) {
        EndWithMessage(window, CheatingCaught(), NetworkEnd::Cheating);
    } else {
        EndWithMessage(window, otherwise, end);
    }
}

// The last salvo decided the game: our fleet goes to the friend, and the end is shown once the
// friend's has come.
void GameDecided(platform::Window* window, rules::GameOutcome outcome) {
    TheLink.end = outcome;
    TheMatch().Leave(Game(), network::LeaveReason::GameOver);
    SendOutbox(window);
    if (!TheLink.opponent) return;
    if (TheMatch().FriendRevealed()) {
        Finish(window, true);
        return;
    }
    setup::SetStatus(window, "Waiting For Your Opponent's Fleet...");
    platform::UpdateWindow(window);
}

void Take(platform::Window* window, const battle::FriendMessage& taken) {
    switch (taken.step) {
        case network::Step::Committed:
            if (Game().Phase() == rules::Resolving) ShowWaiting(window);
            return;
        case network::Step::PlaySalvo:
            if (taken.end) GameDecided(window, *taken.end);
            return;
        case network::Step::Revealed:
            if (TheLink.end) Finish(window, true);
            return;
        case network::Step::Left:
            // Our fleet goes to the friend all the same, so that our reports can be checked.
            SayFarewell(network::LeaveReason::GameOver);
            EndEarly(window, "Your opponent has left the game.", NetworkEnd::Forfeit);
            return;
        case network::Step::Fault:
            EndEarly(window, "The game with your opponent has ended: " + TheMatch().Fault() + ".",
                     NetworkEnd::Unfinished);
            return;
        default:
            return;
    }
}

// The friend's messages that wait, taken one by one while the game is free to show them; then
// the end of the stream, if it came.
void TakeWaitingMessages(platform::Window* window) {
    while (TheLink.opponent && !TheLink.busy) {
        const std::optional<network::Message> message = TheLink.reader.Next();
        // Judged as the bytes came, not when more come after them: a peer may send nothing more.
        if (!TheLink.reader.Fault().empty()) {
            EndWithMessage(window,
                           "Your opponent's game sent something this game cannot read (" +
                               TheLink.reader.Fault() + ").",
                           NetworkEnd::Unfinished);
            return;
        }
        if (!message) break;
        const std::shared_ptr<battle::FriendOpponent> opponent = TheLink.opponent;
        TheLink.busy = true;
        const battle::FriendMessage taken =
            battle::TakeFriendMessage(window, Game(), opponent, *message);
        // The player may have left between a salvo's shots (File > New), and even begun another
        // network game: this message's game is gone, and the link is not its own.
        if (opponent->Dismissed()) return;
        TheLink.busy = false;
        Take(window, taken);
        SendOutbox(window);
    }
    if (!TheLink.opponent || TheLink.busy || !TheLink.peerClosed) return;
    if (TheLink.end) {
        Finish(window, false);
    } else {
        EndWithMessage(window, "The connection to your opponent was lost.", NetworkEnd::Unfinished);
    }
}

void Connected(platform::Window* window) {
    const std::optional<network::Nonce> nonce = network::DrawNonce();
    if (!nonce) {
        EndWithMessage(window,
                       "This computer cannot give the random bytes that keep a network game "
                       "honest, so it cannot play one now.",
                       std::nullopt);
        return;
    }
    // A fleet laid out while waiting stays as it lies; a game that had gone further begins anew
    // (a battle against the computer is never under way here: it was left before the wait).
    if (Game().Phase() != rules::Placing) StartNewGame(window);
    TheLink.opponent = std::make_shared<battle::FriendOpponent>(*nonce);
    PlayAgainst(TheLink.opponent);
    SendOutbox(window);
    if (!TheLink.opponent) return;
    WatchSilence(window);
    setup::SetStatus(window, rules::FleetLaidOut(Game(), rules::Player)
                                 ? "Your Opponent Is Here... Press Start To Begin"
                                 : "Your Opponent Is Here... Place Your Ships");
    PaintBoard(window);
}

// A network game begins with a fresh board: a battle against the computer under way is left only
// when the player agrees, before any waiting begins.
bool MayLeaveGameAgainstComputer(platform::Window* window, const char* action) {
    const rules::GamePhase phase = Game().Phase();
    if (phase != rules::Firing && phase != rules::Resolving) return true;
    const int answer = platform::MessageBox(
        window, std::string(action) + " ends your game against the computer.\n\nGo on?", BoxCaption,
        platform::MB_YESNO);
    PaintBoard(window);
    if (answer != platform::IDYES) return false;
    StartNewGame(window);
    PaintBoard(window);
    return true;
}

}  // namespace

bool InNetworkGame() {
    return TheLink.listening != 0 || TheLink.connection != 0 || TheLink.opponent != nullptr;
}

void HostNetworkGame(platform::Window* window, std::uint16_t port, bool tellHow) {
    LeaveNetworkGame(window);
    int error = 0;
    TheLink.listening = platform::ListenOnPort(window, "", port, &error);
    if (TheLink.listening == 0) {
        // Another program (or another copy of the game) may hold the port: one of the next few
        // will do as well, once the player agrees, as the friend must then type it.
        std::uint16_t other = 0;
        for (int next = port + 1; port != 0 && next <= std::min(port + 10, 65535); ++next) {
            TheLink.listening =
                platform::ListenOnPort(window, "", static_cast<std::uint16_t>(next));
            if (TheLink.listening != 0) {
                other = static_cast<std::uint16_t>(next);
                break;
            }
        }
        const std::string why = "The game cannot wait for a friend on port " +
                                std::to_string(port) + ": " + platform::SocketErrorText(error) +
                                ".";
        if (other == 0) {
            platform::MessageBox(window, why, BoxCaption, platform::MB_OK);
            return;
        }
        const int answer = platform::MessageBox(
            window, why + "\n\nWait for your friend on port " + std::to_string(other) + " instead?",
            BoxCaption, platform::MB_YESNO);
        if (answer != platform::IDYES) {
            CloseLink(window);
            PaintBoard(window);
            return;
        }
    }
    TheLink.statusBefore = setup::Status.StatusText;
    const std::uint16_t listeningPort = platform::SocketPort(TheLink.listening);
    const std::string portText = std::to_string(listeningPort);
    setup::SetStatus(window, ("Waiting For Your Opponent On Port " + portText + "...").c_str());
    PaintBoard(window);
    if (!tellHow) return;
    std::string text =
        "Waiting for your friend to join on port " + portText +
        ".\n\nYour friend chooses File > Join a Network Game... and types one of this "
        "computer's addresses:\n\n";
    for (const std::string& address :
         network::AddressesToType(platform::LocalAddresses(), listeningPort)) {
        text += "    " + address + "\n";
    }
    text +=
        "\nThis box closes by itself when your friend joins. OK waits on without it; File > New "
        "then stops waiting. Cancel stops waiting now.";
    // The box holds the friend's arrival back until it closes: a timer, which the box goes on
    // dispatching, closes it as soon as the friend is there.
    platform::SetTimer(window, FriendArrivalTimer, FriendArrivalMilliseconds);
    const int answer =
        platform::MessageBox(window, text, "Host a Network Game", platform::MB_OKCANCEL);
    platform::KillTimer(window, FriendArrivalTimer);
    // A friend who came while the box was up is taken now, unless the player cancelled.
    if (answer == platform::IDCANCEL && TheLink.listening != 0 && !TheLink.opponent) {
        const std::string statusBefore = TheLink.statusBefore;
        CloseLink(window);
        setup::SetStatus(window, statusBefore.c_str());
        PaintBoard(window);
    }
}

void OnFriendArrivalCheck(platform::Window* window) {
    platform::Message queued;
    if (TheLink.listening != 0 &&
        platform::PeekMessage(&queued, window, platform::WM_SOCKET, platform::WM_SOCKET,
                              platform::PM_NOREMOVE) &&
        queued.wParam != TheLink.connection &&
        platform::SocketEventOf(queued.lParam) == platform::SocketEvent::Accepted) {
        platform::CloseMessageBox(platform::IDOK);
    }
}

void JoinNetworkGame(platform::Window* window, const network::Address& address) {
    LeaveNetworkGame(window);
    TheLink.statusBefore = setup::Status.StatusText;
    TheLink.friendName = address.host + " port " + std::to_string(address.port);
    TheLink.connection = platform::ConnectToHost(window, address.host, address.port);
    setup::SetStatus(window, ("Calling Your Opponent At " + address.host + " Port " +
                              std::to_string(address.port) + "...")
                                 .c_str());
    PaintBoard(window);
}

void AskToHost(platform::Window* window) {
    if (!MayLeaveGameAgainstComputer(window, "Hosting a network game")) return;
    HostNetworkGame(window, network::DefaultPort, true);
}

void AskToJoin(platform::Window* window) {
    if (!MayLeaveGameAgainstComputer(window, "Joining a network game")) return;
    static std::string lastTyped;
    const std::optional<std::string> typed = platform::AskForText(
        window,
        "Your friend's computer: its name or address, with :port when the port is not " +
            std::to_string(network::DefaultPort) + ".",
        "Join a Network Game", lastTyped);
    PaintBoard(window);
    if (!typed) return;
    lastTyped = *typed;
    const std::optional<network::Address> address =
        network::ReadAddress(*typed, network::DefaultPort);
    if (!address) {
        platform::MessageBox(window, "\"" + *typed + "\" is not a computer's name or address.",
                             BoxCaption, platform::MB_OK);
        return;
    }
    JoinNetworkGame(window, *address);
}

void OnNetworkSocket(platform::Window* window, platform::WPARAM socket, platform::LPARAM event) {
    const int error = platform::SocketErrorOf(event);
    switch (platform::SocketEventOf(event)) {
        case platform::SocketEvent::Accepted:
            // One friend: anyone else is turned away by the listening socket itself.
            if (TheLink.listening == 0 || TheLink.connection != 0) {
                platform::CloseSocket(socket);
                return;
            }
            TheLink.connection = socket;
            TheLink.friendName = platform::PeerAddress(socket);
            Connected(window);
            return;
        case platform::SocketEvent::Connected:
            if (socket != TheLink.connection || TheLink.opponent) return;
            if (error != 0) {
                EndWithMessage(window,
                               "Your friend's game at " + TheLink.friendName +
                                   " could not be reached: " + platform::SocketErrorText(error) +
                                   ".",
                               std::nullopt);
                return;
            }
            Connected(window);
            return;
        case platform::SocketEvent::Read:
            if (socket != TheLink.connection || !TheLink.opponent) return;
            TheLink.reader.Feed(platform::ReceiveFromSocket(socket));
            WatchSilence(window);
            TakeWaitingMessages(window);
            return;
        case platform::SocketEvent::Closed:
            if (socket != TheLink.connection) return;
            TheLink.peerClosed = true;
            TakeWaitingMessages(window);
            return;
    }
}

void OnFriendSilence(platform::Window* window) {
    platform::KillTimer(window, FriendSilenceTimer);
    if (!TheLink.opponent) return;
    if (TheLink.busy || !TheMatch().WaitingForFriend()) {
        WatchSilence(window);
        return;
    }
    // Only a game that should answer by itself is said not to answer: a person may take minutes.
    std::string text = "Your opponent is not answering.";
    switch (TheMatch().WaitingFor()) {
        case network::Match::Awaiting::Fleet:
            text = "Your opponent is still placing their ships.";
            break;
        case network::Match::Awaiting::Salvo:
            text = "Your opponent is still choosing where to fire.";
            break;
        default:
            break;
    }
    const int answer = platform::MessageBox(window, text + "\n\nKeep waiting for them?", BoxCaption,
                                            platform::MB_YESNO);
    // The friend may have answered, or gone, while the box was up.
    if (!TheLink.opponent) return;
    if (answer == platform::IDYES) {
        WatchSilence(window);
        return;
    }
    LeaveNetworkGame(window);
    StartNewGame(window);
    PaintBoard(window);
}

bool FriendAwaited(platform::Window* window) {
    if (!InNetworkGame() || TheLink.opponent) return false;
    // The fleet waits, laid out, for the friend: a battle begun now would be lost when they come.
    setup::SetStatus(window, "Your Opponent Has Not Joined Yet... Start When They Are Here");
    platform::UpdateWindow(window);
    return true;
}

void SendToFriend(platform::Window* window) {
    if (!TheLink.opponent) return;
    // Our salvo completed may have met theirs, and theirs may not hold.
    if (!TheMatch().Fault().empty()) {
        Take(window, {network::Step::Fault, std::nullopt});
        return;
    }
    SendOutbox(window);
    if (TheLink.opponent && Game().Phase() == rules::Resolving) ShowWaiting(window);
}

void LeaveNetworkGame(platform::Window* window) {
    if (!InNetworkGame()) return;
    const bool begun = TheLink.opponent != nullptr && !TheLink.end;
    if (TheLink.opponent) SayFarewell(network::LeaveReason::PlayerLeft);
    CloseLink(window);
    if (begun) AddNetworkGameToRecord(NetworkEnd::Left);
}

bool AgreesToLeaveNetworkGame(platform::Window* window) {
    if (!TheLink.opponent || TheLink.end) return true;
    const int answer = platform::MessageBox(window, "Leave the game with your opponent?",
                                            BoxCaption, platform::MB_YESNO);
    PaintBoard(window);
    // The friend may have left, or the game ended, while the box was up: then nothing is lost.
    return answer == platform::IDYES || !TheLink.opponent || TheLink.end;
}

}  // namespace shell
