// tests/network/messages_test.cpp: every message through its bytes and back, a stream cut into
// any pieces, and the peer's bytes the reader refuses, each ending the reading with a reason.
#include "network/messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace network;
using Bytes = std::vector<std::uint8_t>;

std::vector<Message> OneOfEach() {
    Commit commit;
    for (std::size_t i = 0; i < commit.digest.size(); ++i) {
        commit.digest[i] = static_cast<std::uint8_t>(i * 7);
    }
    Reveal reveal;
    reveal.layout = {ShipPlace{0, 0, false}, ShipPlace{11, 0, true}, ShipPlace{2, 4, false},
                     ShipPlace{5, 9, false}, ShipPlace{9, 6, true}};
    reveal.nonce.fill(0xA5);
    return {Hello{},
            commit,
            Salvo{{{0, 0}, {11, 11}, {3, 7}}},
            Outcomes{{{ShotResult::Miss, 0, {}},
                      {ShotResult::Hit, 0, {}},
                      {ShotResult::Sunk, 5, {9, 6, true}}}},
            reveal,
            Leave{LeaveReason::GameOver}};
}

// Each frame may run two bytes past MaxMessageBytes; all frames are joined into one stream, so the
// reader must find where each ends on its own.
TEST(Messages, EachMessageComesBackFromItsBytesWhateverPiecesTheyArriveIn) {
    Bytes stream;
    for (const Message& message : OneOfEach()) {
        const Bytes wire = Encode(message);
        EXPECT_LE(wire.size(), 2 + MaxMessageBytes);
        stream.insert(stream.end(), wire.begin(), wire.end());
    }
    // A piece of 1 byte splits every frame at every point, 5 bytes splits some frames across their
    // boundaries, and the whole stream arrives in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        SCOPED_TRACE(piece);
        MessageReader reader;
        std::vector<Message> read;
        // The last piece may be shorter: for a 23-byte stream in pieces of 5, the last piece holds
        // bytes 20 to 22 and `end` is clamped to 23.
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t end = std::min(stream.size(), at + piece);
            // The reader is drained with Next after every piece, so a message completed partway
            // through a piece must be handed out before more bytes arrive, and any leftover bytes
            // are kept for the next piece.
            reader.Feed(std::span<const std::uint8_t>(stream).subspan(at, end - at));
            while (auto message = reader.Next()) read.push_back(*message);
        }
        // An empty Fault means the reader never refused anything; the comparison with a fresh
        // OneOfEach checks order and every field.
        EXPECT_EQ(reader.Fault(), "");
        EXPECT_EQ(read, OneOfEach());
    }
}

// Each case is fed whole in one call, so a refusal cannot be blamed on bytes still to come.
TEST(Messages, RefusesWhatNoGameSends) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"an empty message", {0, 0}},
        {"too long", {0, 65}},
        {"an unknown type", {0, 1, 9}},
        {"a stranger's hello", {0, 11, 1, 'H', 'T', 'T', 'P', '/', '1', '.', '1', 0, 1}},
        {"a short commitment", {0, 3, 2, 1, 2}},
        {"six shots", {0, 14, 3, 6, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {"a shot off the board", {0, 4, 3, 1, 12, 0}},
        {"two shots at one square", {0, 6, 3, 2, 4, 4, 4, 4}},
        {"a salvo shorter than its count", {0, 4, 3, 2, 1, 1}},
        {"outcomes of the old, shorter size", {0, 4, 4, 1, 2, 5}},
        {"a hit that names a ship", {0, 7, 4, 1, 1, 3, 0, 0, 0}},
        {"a miss with a place", {0, 7, 4, 1, 0, 0, 1, 1, 0}},
        {"a sinking of ship 6", {0, 7, 4, 1, 2, 6, 0, 0, 0}},
        {"a wreck off the board", {0, 7, 4, 1, 2, 1, 8, 0, 0}},
        {"an outcome of 3", {0, 7, 4, 1, 3, 0, 0, 0, 0}},
        {"a farewell of 2", {0, 2, 6, 2}},
        {"a salvo of no shots", {0, 2, 3, 0}},
        {"outcomes of no shots", {0, 2, 4, 0}},
    };
    // Each case needs a fresh reader, since a refused reader stays refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageReader reader;
        reader.Feed(c.bytes);
        EXPECT_FALSE(reader.Next().has_value());
        EXPECT_NE(reader.Fault(), "");
        // A reader that has refused takes nothing more, even a good message.
        const Bytes hello = Encode(Hello{});
        reader.Feed(hello);
        EXPECT_FALSE(reader.Next().has_value());
    }
}

// A peer that sends a faulty frame's first bytes and then nothing must not leave the game waiting:
// what those bytes already show is judged at once.
TEST(Messages, AFaultIsJudgedOnTheFirstBytesThatShowIt) {
    struct Case {
        const char* what;
        Bytes start;
        const char* fault;
    };
    // Each start stops short of a full frame, yet the exact fault text is expected at once, so the
    // reader must judge the length, type and count bytes as they arrive and not wait for the body.
    const Case cases[] = {
        {"a length too long, alone", {0, 200}, "a message longer than any the game sends"},
        {"an unknown type, its body to come", {0, 40, 9}, "an unknown message"},
        {"a commitment of another length", {0, 40, 2}, "a commitment of the wrong size"},
        {"a farewell of another length", {0, 3, 6}, "a farewell that is no farewell"},
        {"a salvo's length no count gives", {0, 5, 3}, "a salvo of the wrong size"},
        {"a salvo counting more than its length", {0, 6, 3, 3}, "a salvo of the wrong size"},
        {"a salvo of no shots, its body to come", {0, 12, 3, 0}, "a salvo or outcomes of no shots"},
        {"outcomes counting six", {0, 32, 4, 6}, "outcomes of the wrong size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageReader reader;
        reader.Feed(c.start);
        EXPECT_FALSE(reader.Next().has_value());
        EXPECT_EQ(reader.Fault(), c.fault);
    }
    // A frame that may still come right waits for its bytes.
    const Bytes salvo = Encode(Salvo{{{1, 2}, {3, 4}}});
    // Every proper prefix of a good salvo frame must give neither a message nor a fault, so the
    // early checks above must never refuse a frame that can still be completed.
    for (std::size_t cut = 1; cut < salvo.size(); ++cut) {
        MessageReader reader;
        reader.Feed(std::span(salvo).first(cut));
        EXPECT_FALSE(reader.Next().has_value());
        EXPECT_EQ(reader.Fault(), "") << cut;
    }
}

TEST(Messages, AShipOffTheBoardOrAFloodEndsTheReading) {
    Reveal reveal;
    // A default Reveal encodes to a frame the reader takes; only the one byte below is changed, so
    // the fault comes from that byte alone.
    Bytes wire = Encode(reveal);
    wire[3] = 12;  // the first ship's column
    MessageReader offBoard;
    offBoard.Feed(wire);
    EXPECT_FALSE(offBoard.Next().has_value());
    EXPECT_EQ(offBoard.Fault(), "a ship off the board");

    MessageReader flooded;
    const Bytes leave = Encode(Leave{});
    // The same Leave frame is fed up to 2000 times without Next ever being called; a fault must
    // come before then, so unread bytes piling up end the reading.
    for (int k = 0; k < 2000 && flooded.Fault().empty(); ++k) flooded.Feed(leave);
    EXPECT_NE(flooded.Fault(), "");
}

}  // namespace
