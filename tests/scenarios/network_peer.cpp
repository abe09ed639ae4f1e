// tests/scenarios/network_peer.cpp: the friend's side, over the system's sockets as the platform
// calls them (non-blocking, polled).
#include "tests/scenarios/network_peer.h"

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "battle/friend_opponent.h"
#include "battle/salvo_driver.h"
#include "network/match.h"
#include "network/messages.h"
#include "platform/socket_calls.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace scenario {

namespace {

// Bounds the whole of Run: the deadline is taken once at its start and covers both waiting for the
// game to join and playing the game, so a test never waits on the peer for longer than this.
constexpr auto MostTime = std::chrono::seconds(60);

using platform::NoSocketDescriptor;
using platform::SocketDescriptor;

// Waits up to 50 ms for the socket to have something to read (or to accept); the system's own
// sockets are non-blocking, as the game's are.
bool Readable(SocketDescriptor socket) {
    // Polls again every 2 ms rather than blocking. Returning false after 50 ms lets the callers'
    // loops check `stop_` and the deadline between waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    for (;;) {
        std::vector<platform::SocketPoll> polls{{.socket = socket, .read = true}};
        if (platform::PollSockets(polls) && polls[0].readable) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Retries partial sends until every byte has gone. A would-block result waits 1 ms and tries
// again; any other negative result, or 0 bytes sent, ends it with false.
bool SendAll(SocketDescriptor socket, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::ptrdiff_t n =
            platform::SendSome(socket, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && platform::WouldBlock(platform::LastSocketError())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Bytes that came, 0 at the end of the stream or on a fault, -1 when none wait yet.
std::ptrdiff_t Receive(SocketDescriptor socket, std::uint8_t* buffer, std::size_t size) {
    // A fault is folded into 0, so callers treat a broken connection exactly as the end of the
    // stream. Only would-block gives -1, meaning "poll again".
    const std::ptrdiff_t n = platform::ReceiveSome(socket, buffer, size);
    if (n < 0 && platform::WouldBlock(platform::LastSocketError())) return -1;
    return n < 0 ? 0 : n;
}

}  // namespace

NetworkPeer::NetworkPeer(Behaviour behaviour, int hangUpAfter, std::uint32_t seed)
    : behaviour_(behaviour), hangUpAfter_(hangUpAfter), seed_(seed) {
    // Listening happens in the constructor, so `port()` is ready as soon as the object exists and
    // the game can be told where to join.
    Listen();
}

NetworkPeer::NetworkPeer(Fault fault)
    : behaviour_(Behaviour::SendsAFault), hangUpAfter_(0), seed_(5), fault_(fault) {
    Listen();
}

void NetworkPeer::Listen() {
    // Port 0 lets the system pick a free port, which is then read back with LocalAddressOf.
    // `port_` stays 0 unless binding, listening and the lookup all succeed.
    const std::vector<platform::SocketAddress> loopback =
        platform::ResolveHost("127.0.0.1", 0, true, true);
    listening_ = loopback.empty() ? NoSocketDescriptor : platform::OpenStreamSocket(false);
    platform::SocketAddress bound;
    if (listening_ != NoSocketDescriptor &&
        platform::BindAndListen(listening_, loopback.front(), false) == 0 &&
        platform::LocalAddressOf(listening_, &bound)) {
        port_ = platform::PortOf(bound);
    }
    // The thread starts only after `listening_` and `port_` are set, because Run reads
    // `listening_` straight away.
    thread_ = std::thread([this] { Run(); });
}

NetworkPeer::~NetworkPeer() { Stop(); }

// `stop_` is seen by Run within one 50 ms poll. The listening socket is closed only after the
// join, once Run can no longer use it. A second call finds nothing to join and nothing left to
// close.
void NetworkPeer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listening_ != NoSocketDescriptor) platform::CloseSocketDescriptor(listening_);
    listening_ = NoSocketDescriptor;
}

std::optional<rules::GameOutcome> NetworkPeer::Outcome() {
    // Stopping first joins the thread, so `outcome_`, which the thread writes, is read only after
    // the thread is done.
    Stop();
    return outcome_;
}

bool NetworkPeer::CheckedTheirReveal() {
    Stop();
    return checkedTheirReveal_;
}

// The bytes a peer that SendsAFault sends in place of the message, once the game waits for it
// (`due`); nothing for a message it sends as it is.
std::optional<std::vector<std::uint8_t>> NetworkPeer::FaultFor(
    const network::Message& message, int salvosSent, const std::vector<rules::Cell>& first,
    std::function<bool()>& due) const {
    // Each fault replaces one particular message. The commitment faults wait until the game's
    // commitment has been taken. The salvo faults replace the first salvo sent (or the second, for
    // ShotAtShotSquare) and wait for the game's matching salvo. The outcome faults replace the
    // first Outcomes and are due at once.
    const auto* salvo = std::get_if<network::Salvo>(&message);
    const auto* outcomes = std::get_if<network::Outcomes>(&message);
    const bool commit = std::holds_alternative<network::Commit>(message);
    switch (fault_) {
        case Fault::ZeroLength:
        case Fault::UnknownType:
        case Fault::TooLong:
            if (!commit) return std::nullopt;
            due = [this] { return commitTaken_; };
            // These vectors are raw bytes, sent as they are without Encode.
            if (fault_ == Fault::ZeroLength) return std::vector<std::uint8_t>{0, 0};
            if (fault_ == Fault::UnknownType) return std::vector<std::uint8_t>{0, 1, 9};
            return std::vector<std::uint8_t>{0, 200};
        case Fault::SquareTwice:
        case Fault::SalvoOfNone: {
            if (salvo == nullptr || salvosSent != 0) return std::nullopt;
            due = [this] { return salvosTaken_ >= 1; };
            // Left empty, this is the SalvoOfNone case. SquareTwice copies the real salvo and puts
            // its first square in its second place.
            network::Salvo bad;
            if (fault_ == Fault::SquareTwice) {
                bad = *salvo;
                bad.shots[1] = bad.shots[0];
            }
            return network::Encode(bad);
        }
        case Fault::ShotAtShotSquare: {
            if (salvo == nullptr || salvosSent != 1) return std::nullopt;
            due = [this] { return salvosTaken_ >= 2; };
            network::Salvo bad = *salvo;
            bad.shots[0] = first[0];
            return network::Encode(bad);
        }
        case Fault::WreckOffBoard:
        case Fault::OutcomesOfNone: {
            if (outcomes == nullptr) return std::nullopt;
            due = [] { return true; };
            // Left empty, this is OutcomesOfNone. WreckOffBoard keeps the real outcomes and
            // rewrites only the first one.
            network::Outcomes bad;
            if (fault_ == Fault::WreckOffBoard) {
                bad = *outcomes;
                // The carrier lying from column 10: three of its squares off the board.
                bad.outcomes[0] = {network::ShotResult::Sunk, 1, {10, 0, false}};
            }
            return network::Encode(bad);
        }
    }
    return std::nullopt;
}

void NetworkPeer::Run() {
    const auto deadline = std::chrono::steady_clock::now() + MostTime;
    const auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline && !stop_; };
    SocketDescriptor connection = NoSocketDescriptor;
    while (connection == NoSocketDescriptor && timeLeft() && listening_ != NoSocketDescriptor) {
        if (Readable(listening_)) connection = platform::AcceptPeer(listening_);
    }
    if (connection == NoSocketDescriptor) return;

    // One generator, seeded from `seed_`, both lays out the fleet and picks every shot, so a given
    // seed always plays the same way.
    rules::Random random(seed_);
    rules::Game game = rules::NewGame(rules::Level::Standard);
    rules::PlaceFleetAtRandom(game, rules::Player, random);
    battle::FriendOpponent opponent(network::Nonce{static_cast<std::uint8_t>(seed_)});
    network::Match& match = opponent.Match();
    battle::SilentPresenter quiet;
    opponent.Start(game);
    network::MessageReader reader;
    int taken = 0;
    bool lied = false;
    bool hungUp = false;
    bool shut = false;
    bool left = false;
    // RevealAtOnce: our outcomes, held until the game's came.
    std::vector<network::Message> heldOutcomes;
    bool outcomesMayGo = false;
    // SendsAFault: the faulty bytes, sent once `due`; nothing is sent or taken after them.
    std::optional<std::vector<std::uint8_t>> faultDue;
    std::function<bool()> due;
    bool faulted = false;
    int salvosSent = 0;
    std::vector<rules::Cell> firstSalvo;

    // Sends everything the match has queued, filtered by behaviour in this order. Silent drops all
    // but Hello. Once a fault is pending, everything else is dropped. SendsAFault may swap this
    // message for a fault. RevealAtOnce holds back its Outcomes. LieAboutAMiss rewrites only the
    // loop's own copy, so just the bytes sent carry the lie.
    const auto flush = [&] {
        for (network::Message message : match.TakeOutbox()) {
            if (behaviour_ == Behaviour::Silent &&
                !std::holds_alternative<network::Hello>(message)) {
                continue;
            }
            if (faultDue) continue;
            if (behaviour_ == Behaviour::SendsAFault) {
                faultDue = FaultFor(message, salvosSent, firstSalvo, due);
                if (faultDue) continue;
            }
            if (behaviour_ == Behaviour::RevealAtOnce && !outcomesMayGo &&
                std::holds_alternative<network::Outcomes>(message)) {
                heldOutcomes.push_back(message);
                continue;
            }
            if (const auto* salvo = std::get_if<network::Salvo>(&message)) {
                // Only salvos actually sent are counted, so FaultFor sees 0 for the first salvo
                // and 1 for the second. `firstSalvo` is what ShotAtShotSquare fires at again.
                if (salvosSent++ == 0) firstSalvo = salvo->shots;
            }
            if (auto* outcomes = std::get_if<network::Outcomes>(&message);
                outcomes != nullptr && behaviour_ == Behaviour::LieAboutAMiss && !lied) {
                for (network::ShotOutcome& outcome : outcomes->outcomes) {
                    if (outcome.result != network::ShotResult::Miss) continue;
                    outcome.result = network::ShotResult::Hit;
                    lied = true;
                    break;
                }
            }
            SendAll(connection, network::Encode(message));
            if (std::holds_alternative<network::Hello>(message)) helloSent_ = true;
            if (std::holds_alternative<network::Commit>(message) &&
                behaviour_ == Behaviour::MoveFleet) {
                // The fleet is laid out again right after its commitment has gone, so the outcomes
                // it later reports cannot match what it committed to.
                rules::PlaceFleetAtRandom(game, rules::Player, random);
            }
        }
    };
    // Sends the fault only once. `faulted` then makes the read loop ignore every message that
    // follows.
    const auto sendFaultWhenDue = [&] {
        if (!faultDue || faulted || !due()) return;
        SendAll(connection, *faultDue);
        faulted = true;
    };
    const auto aim = [&] {
        // The 10000-try cap keeps the loop finite. Shooting stops as soon as the phase is no
        // longer Firing.
        for (int tries = 0; tries < 10000 && game.Phase() == rules::Firing; ++tries) {
            const rules::Cell cell{random.Below(rules::BoardSize), random.Below(rules::BoardSize)};
            battle::FirePlayerShot(game, cell, opponent, quiet);
        }
    };
    // The first flush sends what Start queued, including the Hello. Aiming and flushing again then
    // send the first salvo once it is ready.
    flush();
    aim();
    flush();
    std::uint8_t buffer[512];
    while (timeLeft() && !hungUp) {
        // Nothing to read, or would-block: poll again. This lets `timeLeft` end the loop.
        if (!Readable(connection)) continue;
        const std::ptrdiff_t n = Receive(connection, buffer, sizeof buffer);
        if (n < 0) continue;
        if (n == 0) break;
        reader.Feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
        while (const std::optional<network::Message> message = reader.Next()) {
            // Counts the messages taken. With `hangUpAfter` 0, even the game's first message is
            // dropped unhandled before the hang-up.
            if (behaviour_ == Behaviour::HangUp && ++taken > hangUpAfter_) {
                hungUp = true;
                break;
            }
            // Answers each message with the same four bytes and never passes anything to the
            // match.
            if (behaviour_ == Behaviour::Garbage) {
                SendAll(connection, {0xFF, 0xFF, 0x01, 0x02});
                continue;
            }
            if (faulted) continue;
            // After `hangUpAfter` messages, the peer leaves before handling the next one, and the
            // flush sends its Leave right away.
            if (behaviour_ == Behaviour::Leaves && !left && ++taken > hangUpAfter_) {
                match.Leave(game, network::LeaveReason::PlayerLeft);
                flush();
                left = true;
            }
            // Having left, it takes only the game's own reveal and farewell.
            if (left && !std::holds_alternative<network::Reveal>(*message) &&
                !std::holds_alternative<network::Leave>(*message)) {
                continue;
            }
            // Updated before Received, so a fault that waits on these counts can go out in the
            // same pass, through `sendFaultWhenDue` below.
            commitTaken_ = commitTaken_ || std::holds_alternative<network::Commit>(*message);
            if (std::holds_alternative<network::Salvo>(*message)) ++salvosTaken_;
            const network::Step step = match.Received(game, *message);
            if (step == network::Step::PlaySalvo) {
                // RevealAtOnce's held outcomes go out as soon as the game's salvo lets a salvo be
                // played. If the game ends here, the GameOver Leave is queued for the flush that
                // follows.
                for (const network::Message& held : std::exchange(heldOutcomes, {})) {
                    SendAll(connection, network::Encode(held));
                }
                outcome_ = battle::PlayReadySalvos(game, opponent, quiet);
                if (outcome_) match.Leave(game, network::LeaveReason::GameOver);
            }
            if (left) continue;
            flush();
            aim();
            flush();
            sendFaultWhenDue();
            // Shuts the sending half right after the final flush, while it keeps reading the
            // game's messages.
            if (behaviour_ == Behaviour::RevealAtOnce && outcome_ && !shut) {
                platform::ShutdownSending(connection);
                shut = true;
            }
        }
        if (match.Ended() && match.FriendRevealed()) break;
    }
    // Counts as checked only if the game's reveal came and the match recorded no verdict against
    // it.
    checkedTheirReveal_ = match.FriendRevealed() && !match.Verdict().has_value();
    // Our last bytes go out before the end of the stream; then the friend's are read to theirs.
    if (!shut) platform::ShutdownSending(connection);
    // Drains the game's bytes until its end of stream, or until the deadline or `stop_`. A hang-up
    // skips this and closes at once.
    while (timeLeft() && !hungUp) {
        if (Readable(connection) && Receive(connection, buffer, sizeof buffer) == 0) break;
    }
    platform::CloseSocketDescriptor(connection);
}

}  // namespace scenario
