// tests/scenarios/network_peer.h: a friend's game for the tests, on a thread of its own behind a
// real loopback connection: it listens on 127.0.0.1, takes the one game that joins, and plays its
// side with a network::Match of its own, honestly or in one of the ways a broken or hostile peer
// would. It stops by itself: when its game is over, when the connection ends, or after a bounded
// time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "network/messages.h"
#include "platform/socket_calls.h"
#include "rules/game.h"

namespace scenario {

class NetworkPeer {
  public:
    enum class Behaviour {
        Honest,
        LieAboutAMiss,  // tells the first miss at its fleet as a hit
        MoveFleet,      // lays its fleet out anew right after committing to it
        Garbage,        // answers the hello with bytes that are no message
        Silent,         // says hello, then nothing ever again
        HangUp,         // closes the connection after taking `hangUpAfter` messages
        // Holds its outcomes until ours came; at the end sends them with its Reveal and Leave at
        // once and shuts down its sending half, still reading ours.
        RevealAtOnce,
        SendsAFault,  // sends `fault` in place of a message while the game waits for it
        Leaves,       // its player leaves after it took `hangUpAfter` messages
    };
    // What a peer that SendsAFault sends, each alone and then nothing more, when the game waits
    // for the message it takes the place of.
    enum class Fault {
        ZeroLength,        // for the commitment
        UnknownType,       // for the commitment
        TooLong,           // for the commitment: a length above any message's, alone
        SquareTwice,       // a first salvo with one square twice
        SalvoOfNone,       // a first salvo of no shots
        ShotAtShotSquare,  // a second salvo with a square of the first
        WreckOffBoard,     // the first outcomes, with a sinking whose wreck lies off the board
        OutcomesOfNone,    // the first outcomes, for no shots
    };

    explicit NetworkPeer(Behaviour behaviour, int hangUpAfter = 0, std::uint32_t seed = 5);
    explicit NetworkPeer(Fault fault);
    ~NetworkPeer();
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    std::uint16_t port() const { return port_; }
    // Its hello is on its way (over loopback: already waiting to be read).
    bool HelloSent() const { return helloSent_; }
    // After the peer stopped: how its game ended, if it did.
    std::optional<rules::GameOutcome> Outcome();
    // After the peer stopped: whether the game's Reveal came and held.
    bool CheckedTheirReveal();
    // Ends the peer now and waits for it.
    void Stop();

  private:
    void Listen();
    void Run();
    std::optional<std::vector<std::uint8_t>> FaultFor(const network::Message& message,
                                                      int salvosSent,
                                                      const std::vector<rules::Cell>& first,
                                                      std::function<bool()>& due) const;

    Behaviour behaviour_;
    int hangUpAfter_;
    std::uint32_t seed_;
    Fault fault_ = Fault::ZeroLength;
    bool checkedTheirReveal_ = false;
    // What the peer took from the game: whether its commitment came, and how many salvos.
    bool commitTaken_ = false;
    int salvosTaken_ = 0;
    platform::SocketDescriptor listening_ = platform::NoSocketDescriptor;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> helloSent_{false};
    std::optional<rules::GameOutcome> outcome_;
    std::thread thread_;
};

}  // namespace scenario
