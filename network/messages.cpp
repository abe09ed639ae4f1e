// network/messages.cpp: the bytes of each message, written and read with every bound checked.
#include "network/messages.h"

#include <algorithm>
#include <cstring>

namespace network {

namespace {

// The first byte of every frame body. DecodeFrame and HeaderFault both switch on it, so
// renumbering a value changes what both ends of a conversation read.
enum Type : std::uint8_t {
    HelloType = 1,
    CommitType = 2,
    SalvoType = 3,
    OutcomesType = 4,
    RevealType = 5,
    LeaveType = 6
};

// Each hello carries these eight bytes after its type byte, and ReadHello refuses a hello whose
// bytes differ.
constexpr char Magic[8] = {'T', 'I', 'D', 'E', 'W', 'R', 'C', 'K'};
// Each ship in a reveal takes three bytes: column, row, and a vertical flag of 0 or 1.
constexpr std::size_t LayoutBytes = 3 * rules::ShipsPerSide;

// Collects one message body, starting with its type byte. Encode then puts the two-byte length in
// front.
struct Writer {
    std::vector<std::uint8_t> bytes;
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    void Bytes(std::span<const std::uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
};

void WriteBody(Writer& out, const Hello& hello) {
    out.Byte(HelloType);
    for (char c : Magic) out.Byte(static_cast<std::uint8_t>(c));
    // The version goes high byte first, and ReadHello rebuilds it as (body[8] << 8) | body[9]. For
    // example, version 258 travels as 1, 2.
    out.Byte(static_cast<std::uint8_t>(hello.version >> 8));
    out.Byte(static_cast<std::uint8_t>(hello.version & 0xFF));
}
void WriteBody(Writer& out, const Commit& commit) {
    out.Byte(CommitType);
    out.Bytes(commit.digest);
}
void WriteBody(Writer& out, const Salvo& salvo) {
    out.Byte(SalvoType);
    // The shot count takes one byte, and ReadSalvo accepts only counts from 1 to ShipsPerSide.
    // Each shot then takes two bytes, x before y.
    out.Byte(static_cast<std::uint8_t>(salvo.shots.size()));
    for (const rules::Cell& shot : salvo.shots) {
        out.Byte(static_cast<std::uint8_t>(shot.x));
        out.Byte(static_cast<std::uint8_t>(shot.y));
    }
}
void WriteBody(Writer& out, const Outcomes& outcomes) {
    out.Byte(OutcomesType);
    // Each outcome that follows takes five bytes (result, shipId, column, row, vertical flag),
    // which matches Size in ReadOutcomes.
    out.Byte(static_cast<std::uint8_t>(outcomes.outcomes.size()));
    for (const ShotOutcome& outcome : outcomes.outcomes) {
        out.Byte(static_cast<std::uint8_t>(outcome.result));
        out.Byte(outcome.shipId);
        out.Byte(outcome.place.column);
        out.Byte(outcome.place.row);
        out.Byte(outcome.place.vertical ? 1 : 0);
    }
}
void WriteBody(Writer& out, const Reveal& reveal) {
    out.Byte(RevealType);
    // A reveal carries no count: ReadReveal expects exactly ShipsPerSide ships of three bytes
    // each, followed by the nonce.
    for (const ShipPlace& ship : reveal.layout) {
        out.Byte(ship.column);
        out.Byte(ship.row);
        out.Byte(ship.vertical ? 1 : 0);
    }
    out.Bytes(reveal.nonce);
}
void WriteBody(Writer& out, const Leave& leave) {
    out.Byte(LeaveType);
    out.Byte(static_cast<std::uint8_t>(leave.reason));
}

// A failed decode has no message and a reason; an accepted one has a message and an empty reason.
// Callers test decoded.message.
Decoded Fault(const char* why) { return Decoded{std::nullopt, why}; }
Decoded Accept(Message message) { return Decoded{std::move(message), {}}; }

// Coordinates run from 0 to BoardSize - 1. Being unsigned, no byte can stand for a negative
// square.
bool OnBoard(std::uint8_t i) { return i < rules::BoardSize; }

Decoded ReadHello(std::span<const std::uint8_t> body) {
    // The body excludes the type byte, leaving the magic plus two version bytes.
    if (body.size() != sizeof Magic + 2) return Fault("a hello of the wrong size");
    if (std::memcmp(body.data(), Magic, sizeof Magic) != 0) return Fault("not a Tidewrack game");
    return Accept(Hello{static_cast<std::uint16_t>((body[8] << 8) | body[9])});
}

Decoded ReadCommit(std::span<const std::uint8_t> body) {
    // The body must be exactly a digest's size: neither a shorter nor a longer body is cut or
    // padded.
    if (body.size() != Digest{}.size()) return Fault("a commitment of the wrong size");
    Commit commit;
    std::copy(body.begin(), body.end(), commit.digest.begin());
    return Accept(commit);
}

// A salvo always has a shot: a game is over before every square is shot at, and outcomes answer
// a salvo shot for shot.
constexpr const char* NoShots = "a salvo or outcomes of no shots";

Decoded ReadSalvo(std::span<const std::uint8_t> body) {
    // A count of zero is tested first so it gets its own reason. Otherwise a count of 3, for
    // example, requires a body of 1 + 2 * 3 = 7 bytes.
    if (!body.empty() && body[0] == 0) return Fault(NoShots);
    if (body.empty() || body[0] > rules::ShipsPerSide || body.size() != 1u + 2u * body[0]) {
        return Fault("a salvo of the wrong size");
    }
    Salvo salvo;
    for (std::size_t k = 0; k < body[0]; ++k) {
        const std::uint8_t x = body[1 + 2 * k];
        const std::uint8_t y = body[2 + 2 * k];
        if (!OnBoard(x) || !OnBoard(y)) return Fault("a shot off the board");
        const rules::Cell cell{x, y};
        // The duplicate search is linear, but a salvo holds at most ShipsPerSide shots.
        if (std::find(salvo.shots.begin(), salvo.shots.end(), cell) != salvo.shots.end()) {
            return Fault("two shots at one square");
        }
        salvo.shots.push_back(cell);
    }
    return Accept(salvo);
}

Decoded ReadOutcomes(std::span<const std::uint8_t> body) {
    constexpr std::size_t Size = 5;
    if (!body.empty() && body[0] == 0) return Fault(NoShots);
    if (body.empty() || body[0] > rules::ShipsPerSide || body.size() != 1u + Size * body[0]) {
        return Fault("outcomes of the wrong size");
    }
    Outcomes outcomes;
    for (std::size_t k = 0; k < body[0]; ++k) {
        const std::uint8_t* field = body.data() + 1 + Size * k;
        const std::uint8_t result = field[0];
        const std::uint8_t shipId = field[1];
        const ShipPlace place{field[2], field[3], field[4] == 1};
        const bool sunk = result == static_cast<std::uint8_t>(ShotResult::Sunk);
        // Results above Sunk and vertical flags other than 0 or 1 are refused before the fields
        // are used.
        if (result > static_cast<std::uint8_t>(ShotResult::Sunk) || field[4] > 1) {
            return Fault("an outcome that is no outcome");
        }
        if (sunk) {
            // A sunk ship's id runs from 1 to ShipsPerSide and picks its length from ShipLengths.
            if (shipId < 1 || shipId > rules::ShipsPerSide) return Fault("a ship that is none");
            const int length = rules::ShipLengths[shipId - 1];
            // End is the start along the ship's direction plus its length. A ship of length 3
            // lying vertically at row BoardSize - 3 ends exactly at BoardSize and is accepted; one
            // row lower, it is refused.
            const int end = (place.vertical ? place.row : place.column) + length;
            if (!OnBoard(place.column) || !OnBoard(place.row) || end > rules::BoardSize) {
                return Fault("a sunk ship off the board");
            }
        } else if (shipId != 0 || place != ShipPlace{}) {
            return Fault("an outcome that is no outcome");
        }
        outcomes.outcomes.push_back(ShotOutcome{static_cast<ShotResult>(result), shipId, place});
    }
    return Accept(outcomes);
}

Decoded ReadReveal(std::span<const std::uint8_t> body) {
    if (body.size() != LayoutBytes + NonceBytes) return Fault("a reveal of the wrong size");
    Reveal reveal;
    for (int s = 0; s < rules::ShipsPerSide; ++s) {
        ShipPlace& ship = reveal.layout[s];
        ship.column = body[3 * s];
        ship.row = body[3 * s + 1];
        // Each ship's column and row must lie on the board, and its flag must be 0 or 1.
        if (!OnBoard(ship.column) || !OnBoard(ship.row) || body[3 * s + 2] > 1) {
            return Fault("a ship off the board");
        }
        ship.vertical = body[3 * s + 2] == 1;
    }
    // The nonce is every byte after the layout.
    std::copy(body.begin() + LayoutBytes, body.end(), reveal.nonce.begin());
    return Accept(reveal);
}

Decoded ReadLeave(std::span<const std::uint8_t> body) {
    // The body is a single byte, and the reasons run up to GameOver.
    if (body.size() != 1 || body[0] > static_cast<std::uint8_t>(LeaveReason::GameOver)) {
        return Fault("a farewell that is no farewell");
    }
    return Accept(Leave{static_cast<LeaveReason>(body[0])});
}

// What the first bytes of a frame already show to be wrong, before its body is all there: its
// type, its length against the type's, and a salvo's or outcomes' count against the length.
// Nothing when they may yet make a message.
const char* HeaderFault(std::span<const std::uint8_t> start, std::size_t length) {
    // Start holds the frame bytes seen so far, including the type byte, so start[1] is the count.
    // Length covers the whole frame, hence 2 + each * count. With only the type byte seen, the
    // length must still fit some count: a salvo of length 6 gives 2 shots, while length 7 leaves a
    // remainder and is refused.
    const auto counted = [&](std::size_t each, const char* wrongSize) -> const char* {
        if (start.size() >= 2) {
            if (start[1] == 0) return NoShots;
            if (start[1] > rules::ShipsPerSide || length != 2 + each * start[1]) return wrongSize;
            return nullptr;
        }
        const bool fits = length >= 2 + each && (length - 2) % each == 0 &&
                          (length - 2) / each <= rules::ShipsPerSide;
        return fits ? nullptr : wrongSize;
    };
    // Start is never empty here, because Next calls this only once a byte past the prefix is
    // buffered, and length is at least 1.
    switch (start[0]) {
        case HelloType:
            return length == 1 + sizeof Magic + 2 ? nullptr : "a hello of the wrong size";
        case CommitType:
            return length == 1 + Digest{}.size() ? nullptr : "a commitment of the wrong size";
        case SalvoType:
            return counted(2, "a salvo of the wrong size");
        case OutcomesType:
            return counted(5, "outcomes of the wrong size");
        case RevealType:
            return length == 1 + LayoutBytes + NonceBytes ? nullptr : "a reveal of the wrong size";
        case LeaveType:
            return length == 2 ? nullptr : "a farewell that is no farewell";
        default:
            return "an unknown message";
    }
}

}  // namespace

std::vector<std::uint8_t> Encode(const Message& message) {
    Writer frame;
    // The overload for the message's alternative writes the body.
    std::visit([&frame](const auto& m) { WriteBody(frame, m); }, message);
    const std::size_t length = frame.bytes.size();
    std::vector<std::uint8_t> wire(2 + length);
    // The length goes big-endian. A Leave, for example, goes out as 0, 2, LeaveType, reason.
    wire[0] = static_cast<std::uint8_t>(length >> 8);
    wire[1] = static_cast<std::uint8_t>(length & 0xFF);
    std::copy(frame.bytes.begin(), frame.bytes.end(), wire.begin() + 2);
    return wire;
}

// Frame is one body without its length prefix. The type byte chooses the reader, which is handed
// everything after it.
Decoded DecodeFrame(std::span<const std::uint8_t> frame) {
    if (frame.empty()) return Fault("an empty message");
    const std::span<const std::uint8_t> body = frame.subspan(1);
    switch (frame[0]) {
        case HelloType:
            return ReadHello(body);
        case CommitType:
            return ReadCommit(body);
        case SalvoType:
            return ReadSalvo(body);
        case OutcomesType:
            return ReadOutcomes(body);
        case RevealType:
            return ReadReveal(body);
        case LeaveType:
            return ReadLeave(body);
        default:
            return Fault("an unknown message");
    }
}

void MessageReader::Feed(std::span<const std::uint8_t> bytes) {
    // Once a fault is set, the reader stays stopped and ignores further bytes.
    if (!fault_.empty()) return;
    // The game takes each message as it comes; a peer that runs this far ahead is flooding.
    constexpr std::size_t MostBuffered = 4096;
    // The limit is tested before inserting, so the buffer never grows past MostBuffered.
    if (buffer_.size() + bytes.size() > MostBuffered) {
        fault_ = "more bytes than any conversation needs";
        buffer_.clear();
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Message> MessageReader::Next() {
    if (!fault_.empty() || buffer_.size() < 2) return std::nullopt;
    // The length is read big-endian, matching Encode.
    const std::size_t length = (std::size_t{buffer_[0]} << 8) | buffer_[1];
    if (length == 0 || length > MaxMessageBytes) {
        fault_ = length == 0 ? "an empty message" : "a message longer than any the game sends";
        buffer_.clear();
        return std::nullopt;
    }
    // The header is rechecked on each call as bytes arrive, so a bad frame is refused before its
    // body completes. Seen is capped at length so that the next frame's bytes are never read as
    // this one's.
    if (buffer_.size() > 2) {
        const std::size_t seen = std::min(buffer_.size() - 2, length);
        if (const char* why = HeaderFault(std::span(buffer_).subspan(2, seen), length)) {
            fault_ = why;
            buffer_.clear();
            return std::nullopt;
        }
    }
    // Nothing is consumed until the whole frame is buffered.
    if (buffer_.size() < 2 + length) return std::nullopt;
    Decoded decoded = DecodeFrame(std::span<const std::uint8_t>(buffer_).subspan(2, length));
    // Only this frame is removed. Later frames stay buffered, so callers call Next again for each.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(2 + length));
    // A frame that fails to decode clears everything and stops the reader for good.
    if (!decoded.message) {
        fault_ = decoded.error;
        buffer_.clear();
    }
    return decoded.message;
}

}  // namespace network
