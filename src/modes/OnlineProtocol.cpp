/*
 * Turns an online duel message into a packet and back. EncodeOnline writes the mark and the
 * version, then Encode adds the kind byte and the fields through Writer. DecodeOnline takes the
 * same bytes in the same order through Reader and gives a message only when its checks pass and no
 * byte is left over. The layout is spelled out once on each side, so a field added, moved or
 * resized in Encode needs the same change in DecodeOnline's matching case.
 */
#include "modes/OnlineProtocol.h"

#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

constexpr uint8_t kMark0 = 'K', kMark1 = 'V';
// The numbers travel as the fourth byte of a packet, so each must keep its meaning while
// kOnlineProtocolVersion stays the same.
enum class Kind : uint8_t { Hello = 1, Welcome = 2, Refuse = 3, Input = 4, Checksum = 5, Signal = 6 };

class Writer {
public:
    void U8(uint8_t v) { out.push_back(v); }
    // Shifting sends the lowest byte first whatever the machine's own byte order: 258 goes out as
    // 2, 1, 0, 0.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    // Sends the raw 32 bits, so the other side gets exactly the same value; memcpy reads them
    // without breaking the aliasing rules.
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // One length byte, then the bytes without a terminator. Text longer than kOnlineMaxName is cut
    // to 64 bytes, the most that Reader::Text accepts.
    void Text(const std::string& s) {
        const size_t n = std::min(s.size(), kOnlineMaxName);
        U8(uint8_t(n));
        out.insert(out.end(), s.begin(), s.begin() + long(n));
    }
    std::vector<uint8_t> out;
};

// Reads forward from a cursor and checks the room left before each read, returning false when it
// is short. It keeps a reference, so the byte vector must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : bytes(b) {}
    bool U8(uint8_t& v) {
        if (at + 1 > bytes.size()) return false;
        v = bytes[at++];
        return true;
    }
    bool U32(uint32_t& v) {
        if (at + 4 > bytes.size()) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at++]) << (8 * i);
        return true;
    }
    bool U64(uint64_t& v) {
        if (at + 8 > bytes.size()) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(bytes[at++]) << (8 * i);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = int32_t(u);
        return true;
    }
    bool F32(float& v) {
        uint32_t bits;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        // NaN and infinity count as a failed read, so they never reach a decoded message.
        return std::isfinite(v);
    }
    bool Text(std::string& s) {
        uint8_t n;
        // The length is checked against the limit and the bytes left before it is used: a length
        // of 200 fails at once, and so does 10 with 4 bytes left.
        if (!U8(n) || n > kOnlineMaxName || at + n > bytes.size()) return false;
        s.assign(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

struct Encode {
    Writer& w;
    void operator()(const OnlineHello& m) {
        w.U8(uint8_t(Kind::Hello));
        w.Text(m.gameVersion);
        w.U64(m.contentHash);
        w.I32(m.bow);
        w.I32(m.outfit);
        w.Text(m.name);
    }
    void operator()(const OnlineWelcome& m) {
        w.U8(uint8_t(Kind::Welcome));
        w.U64(m.seed);
        w.I32(m.bow);
        w.I32(m.outfit);
        w.Text(m.name);
        w.U8(m.inputDelay);
    }
    void operator()(const OnlineRefuse& m) {
        w.U8(uint8_t(Kind::Refuse));
        w.U8(uint8_t(m.reason));
    }
    void operator()(const OnlineInput& m) {
        w.U8(uint8_t(Kind::Input));
        w.U32(m.frame);
        // Touches past the eighth are dropped, because DecodeOnline refuses a packet that counts
        // more. A full frame takes 3 + 1 + 4 + 1 + 8 * 10 = 89 bytes.
        const size_t n = std::min(m.touches.size(), kOnlineMaxTouchesPerFrame);
        w.U8(uint8_t(n));
        for (size_t i = 0; i < n; ++i) {
            w.U8(m.touches[i].id);
            w.U8(m.touches[i].phase);
            w.F32(m.touches[i].x);
            w.F32(m.touches[i].y);
        }
    }
    void operator()(const OnlineChecksum& m) {
        w.U8(uint8_t(Kind::Checksum));
        w.U32(m.frame);
        w.U64(m.value);
    }
    void operator()(const OnlineSignal& m) {
        w.U8(uint8_t(Kind::Signal));
        w.U8(uint8_t(m.kind));
        w.U32(m.frame);
    }
};

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

std::vector<uint8_t> EncodeOnline(const OnlineMessage& message) {
    Writer w;
    w.U8(kMark0);
    w.U8(kMark1);
    w.U8(kOnlineProtocolVersion);
    std::visit(Encode{w}, message);
    // `w.out` is a member, not a local variable, so without the move the bytes would be copied.
    return std::move(w.out);
}

std::optional<OnlineMessage> DecodeOnline(const std::vector<uint8_t>& bytes, std::string* why) {
    Reader r(bytes);
    uint8_t m0, m1, version, kind;
    if (!r.U8(m0) || !r.U8(m1) || m0 != kMark0 || m1 != kMark1) {
        Fail(why, "not a message of this game");
        return std::nullopt;
    }
    // Checked before the kind, since nothing after this byte can be relied on to have the layout
    // read below.
    if (!r.U8(version) || version != kOnlineProtocolVersion) {
        Fail(why, "another version of the online protocol");
        return std::nullopt;
    }
    if (!r.U8(kind)) {
        Fail(why, "no kind");
        return std::nullopt;
    }
    std::optional<OnlineMessage> out;
    bool ok = false;
    // Kind has a fixed underlying type, so casting any byte is well defined and an unknown one
    // reaches `default`.
    switch (Kind(kind)) {
        case Kind::Hello: {
            OnlineHello m;
            // The && chain reads the fields in the order Encode wrote them and stops at the first
            // failure; reordering it would change what each field receives.
            ok = r.Text(m.gameVersion) && r.U64(m.contentHash) && r.I32(m.bow) && r.I32(m.outfit) && r.Text(m.name);
            if (ok) out = m;
            break;
        }
        case Kind::Welcome: {
            OnlineWelcome m;
            ok = r.U64(m.seed) && r.I32(m.bow) && r.I32(m.outfit) && r.Text(m.name) && r.U8(m.inputDelay) &&
                 m.inputDelay >= 1 && m.inputDelay <= 30;
            if (ok) out = m;
            break;
        }
        case Kind::Refuse: {
            uint8_t reason;
            ok = r.U8(reason) && reason >= 1 && reason <= 4;
            if (ok) out = OnlineRefuse{OnlineRefuse::Reason(reason)};
            break;
        }
        case Kind::Input: {
            OnlineInput m;
            uint8_t n;
            ok = r.U32(m.frame) && r.U8(n) && n <= kOnlineMaxTouchesPerFrame;
            // `ok` is in the condition, so one bad touch ends the loop and refuses the whole
            // frame.
            for (uint8_t i = 0; ok && i < n; ++i) {
                OnlineTouch t;
                ok = r.U8(t.id) && r.U8(t.phase) && t.phase <= 4 && r.F32(t.x) && r.F32(t.y) && t.x >= 0 &&
                     t.x <= 1 && t.y >= 0 && t.y <= 1;
                if (ok) m.touches.push_back(t);
            }
            if (ok) out = m;
            break;
        }
        case Kind::Checksum: {
            OnlineChecksum m;
            ok = r.U32(m.frame) && r.U64(m.value);
            if (ok) out = m;
            break;
        }
        case Kind::Signal: {
            uint8_t k;
            OnlineSignal m;
            ok = r.U8(k) && k >= 1 && k <= 5 && r.U32(m.frame);
            m.kind = OnlineSignal::Kind(k);
            if (ok) out = m;
            break;
        }
        default:
            Fail(why, "an unknown kind of message");
            return std::nullopt;
    }
    if (!ok) {
        Fail(why, "a field is missing or out of range");
        return std::nullopt;
    }
    // A message that reads well but has extra bytes is still refused: a Ping is 9 bytes, and a
    // tenth makes it invalid.
    if (!r.AtEnd()) {
        Fail(why, "bytes after the message");
        return std::nullopt;
    }
    return out;
}

}  // namespace kelvo
