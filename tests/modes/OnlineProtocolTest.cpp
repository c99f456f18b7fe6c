// The online duel's messages: each kind survives the trip, and anything malformed (cut short,
// too long, another version, counts or numbers out of range, random bytes) is turned away whole.
#include <gtest/gtest.h>

#include "modes/OnlineProtocol.h"
#include "platform/Random.h"

#include <cmath>
#include <cstring>

using namespace kelvo;

// A round trip through EncodeOnline and DecodeOnline for each kind of message. Every result is
// checked for the right alternative with a fatal assertion before std::get reads it, because
// std::get throws on the wrong one and a failed decode leaves nothing to read.
TEST(OnlineProtocol, EveryKindSurvivesTheTrip) {
    // The hash has eight different bytes, so a lost or swapped byte changes it. The name is three
    // letters but six bytes in UTF-8, so a length counted in letters would cut it.
    OnlineHello hello{"1.4.0", 0x1122334455667788ull, 17, 3, "Ана"};
    OnlineWelcome welcome{987654321ull, 4, -1, "host", 5};
    // The second touch sits on the limits, x = 1 and y = 0, which must pass as valid places on the
    // screen.
    OnlineInput input{12345, {{0, 0, 0.25f, 0.75f}, {2, 3, 1.0f, 0.0f}}};
    OnlineChecksum sum{600, 0xdeadbeefcafef00dull};
    OnlineSignal signal{OnlineSignal::Kind::Replay, 42};
    OnlineRefuse refuse{OnlineRefuse::Reason::Content};

    auto h = DecodeOnline(EncodeOnline(hello));
    ASSERT_TRUE(h && std::holds_alternative<OnlineHello>(*h));
    EXPECT_EQ(std::get<OnlineHello>(*h).gameVersion, "1.4.0");
    EXPECT_EQ(std::get<OnlineHello>(*h).contentHash, hello.contentHash);
    EXPECT_EQ(std::get<OnlineHello>(*h).bow, 17);
    EXPECT_EQ(std::get<OnlineHello>(*h).outfit, 3);
    EXPECT_EQ(std::get<OnlineHello>(*h).name, "Ана");

    auto w = DecodeOnline(EncodeOnline(welcome));
    ASSERT_TRUE(w && std::holds_alternative<OnlineWelcome>(*w));
    EXPECT_EQ(std::get<OnlineWelcome>(*w).seed, welcome.seed);
    // A negative outfit must keep its sign; read back as unsigned, it would come out as a large
    // positive number.
    EXPECT_EQ(std::get<OnlineWelcome>(*w).outfit, -1);
    EXPECT_EQ(std::get<OnlineWelcome>(*w).inputDelay, 5);

    auto i = DecodeOnline(EncodeOnline(input));
    ASSERT_TRUE(i && std::holds_alternative<OnlineInput>(*i));
    const auto& got = std::get<OnlineInput>(*i);
    EXPECT_EQ(got.frame, 12345u);
    // Fatal on a wrong count, because the next lines index the second touch.
    ASSERT_EQ(got.touches.size(), 2u);
    EXPECT_EQ(got.touches[1].id, 2);
    EXPECT_EQ(got.touches[1].phase, 3);
    EXPECT_FLOAT_EQ(got.touches[0].x, 0.25f);
    EXPECT_FLOAT_EQ(got.touches[0].y, 0.75f);

    auto c = DecodeOnline(EncodeOnline(sum));
    ASSERT_TRUE(c && std::holds_alternative<OnlineChecksum>(*c));
    EXPECT_EQ(std::get<OnlineChecksum>(*c).value, sum.value);

    auto s = DecodeOnline(EncodeOnline(signal));
    ASSERT_TRUE(s && std::holds_alternative<OnlineSignal>(*s));
    EXPECT_EQ(std::get<OnlineSignal>(*s).kind, OnlineSignal::Kind::Replay);

    auto r = DecodeOnline(EncodeOnline(refuse));
    ASSERT_TRUE(r && std::holds_alternative<OnlineRefuse>(*r));
    EXPECT_EQ(std::get<OnlineRefuse>(*r).reason, OnlineRefuse::Reason::Content);
}

namespace {
// One malformed message with its name. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Builds an input message with values a real sender would not give. It encodes an empty list,
// whose last byte is the count, overwrites that byte and appends ten bytes for each touch: id,
// phase, x and y. It depends on the count being written last.
std::vector<uint8_t> Input(uint8_t count, uint8_t phase, float x) {
    OnlineInput m{7, {}};
    auto bytes = EncodeOnline(m);
    bytes.back() = count;  // the touch count
    for (uint8_t k = 0; k < count; ++k) {
        bytes.push_back(1);
        bytes.push_back(phase);
        // Copying the bits keeps a NaN or an out-of-range x exactly as given. The low byte goes
        // first, so 0.5 (0x3F000000) becomes 00 00 00 3F.
        uint32_t bits;
        std::memcpy(&bits, &x, 4);
        for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(bits >> (8 * b)));
        for (int b = 0; b < 4; ++b) bytes.push_back(0);
    }
    return bytes;
}

// The version is the third byte, after 'K' and 'V'; the rest of the message stays well formed, so
// only the version can be the reason to refuse it.
std::vector<uint8_t> WithVersion(uint8_t v) {
    auto b = EncodeOnline(OnlineSignal{OnlineSignal::Kind::Ping, 0});
    b[2] = v;
    return b;
}

// The size is unsigned, so drop must not be greater than it, or the subtraction wraps round to a
// huge length.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

std::vector<uint8_t> Padded(std::vector<uint8_t> b) {
    b.push_back(0);
    return b;
}
}  // namespace

class OnlineProtocolRefuses : public ::testing::TestWithParam<BadCase> {};

// The reason starts empty, so text in it afterwards must have come from the reader: a refusal
// without words fails too.
TEST_P(OnlineProtocolRefuses, TheWholeMessage) {
    std::string why;
    EXPECT_FALSE(DecodeOnline(GetParam().bytes, &why).has_value());
    EXPECT_FALSE(why.empty());
}

// The nine touches come with all their bytes, so the count itself must be refused. Three touches
// take 30 bytes; with 10 cut off, two whole ones remain under a count that still says three.
INSTANTIATE_TEST_SUITE_P(
    Malformed, OnlineProtocolRefuses,
    ::testing::Values(
        BadCase{"empty", {}}, BadCase{"another_game", {'X', 'Y', 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        BadCase{"another_protocol_version", WithVersion(kOnlineProtocolVersion + 1)},
        BadCase{"an_unknown_kind", {'K', 'V', kOnlineProtocolVersion, 99}},
        BadCase{"a_checksum_cut_short", Cut(EncodeOnline(OnlineChecksum{1, 2}), 3)},
        BadCase{"bytes_after_the_message", Padded(EncodeOnline(OnlineChecksum{1, 2}))},
        BadCase{"more_touches_than_a_frame_holds", Input(9, 0, 0.5f)},
        BadCase{"a_touch_count_beyond_the_bytes", Cut(Input(3, 0, 0.5f), 10)},
        BadCase{"an_unknown_touch_phase", Input(1, 7, 0.5f)},
        BadCase{"a_touch_off_the_screen", Input(1, 0, 1.5f)},
        BadCase{"a_touch_at_not_a_number", Input(1, 0, std::nanf(""))},
        BadCase{"a_name_longer_than_its_bytes", Cut(EncodeOnline(OnlineHello{"1", 0, 0, 0, "abcdef"}), 3)},
        BadCase{"an_input_delay_of_zero",
                [] {
                    // Starts from a valid delay of 3 and zeroes the last byte, which works as long
                    // as the delay is the welcome's last field.
                    auto b = EncodeOnline(OnlineWelcome{1, 0, 0, "", 3});
                    b.back() = 0;
                    return b;
                }()}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(OnlineProtocol, RandomAndMutatedBytesNeverCrashTheReader) {
    // A fixed seed makes a failing round come up again on the next run.
    Random::Seed(11);
    const std::vector<std::vector<uint8_t>> seeds = {
        EncodeOnline(OnlineHello{"1.0", 5, 1, 2, "n"}), EncodeOnline(OnlineInput{3, {{1, 1, 0.5f, 0.5f}}}),
        EncodeOnline(OnlineWelcome{9, 1, 1, "h", 3}), EncodeOnline(OnlineChecksum{4, 4})};
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        // A fresh copy each round, so damage does not pile up in the seeds.
        std::vector<uint8_t> b = seeds[size_t(round) % seeds.size()];
        if (round % 3 == 0) {
            // A third of the rounds are pure noise of 0 to 79 bytes; the upper bound of Range is
            // not included.
            b.assign(size_t(Random::Range(0, 80)), 0);
            for (auto& x : b) x = uint8_t(Random::Range(0, 256));
        } else {
            // One to three bytes are overwritten before any cut, while the message still has bytes
            // to index.
            for (int k = Random::Range(1, 4); k > 0; --k) b[size_t(Random::Range(0, int(b.size())))] = uint8_t(Random::Range(0, 256));
            // The + 1 lets the full length be drawn as well, so a cut can remove nothing or
            // everything.
            if (round % 5 == 0) b.resize(size_t(Random::Range(0, int(b.size()) + 1)));
        }
        if (auto m = DecodeOnline(b)) {
            ++accepted;
            // Whatever is accepted holds only values in range.
            if (auto* in = std::get_if<OnlineInput>(&*m)) {
                EXPECT_LE(in->touches.size(), kOnlineMaxTouchesPerFrame);
                // A NaN fails each of these comparisons, so it is caught here as well.
                for (auto& t : in->touches) EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1);
            }
        }
    }
    // Without an accepted message the range checks above would not run at all and the test would
    // prove nothing about them.
    EXPECT_GT(accepted, 0) << "some mutations stay well-formed";
}
