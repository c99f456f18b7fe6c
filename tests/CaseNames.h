#pragma once
// Names for parameterised cases, so the test log reads as words: the case as its PrintTo
// prints it ("layers 8 and 9 are kept apart"), made into a test name
// (layers_8_and_9_are_kept_apart).
//
//   INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsLayerTest, ::testing::Values(...),
//   kelvo::test::ByPrintedCase());
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace kelvo::test {

/// Letters and digits kept, every other run of characters one underscore; "-" before a digit
/// reads "minus".
inline std::string CaseName(const std::string& text) {
    std::string out;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (std::isalnum(ch)) {
            if (gap && !out.empty()) out += '_';
            gap = false;
            out += char(ch);
        } else if (ch == '-' && i + 1 < text.size() && std::isdigit((unsigned char)text[i + 1])) {
            if (!out.empty()) out += '_';
            out += "minus";
            gap = true;
        } else if (ch == '.' && !out.empty() && std::isdigit((unsigned char)out.back()) &&
                   i + 1 < text.size() && std::isdigit((unsigned char)text[i + 1])) {
            out += "_point_";
        } else {
            gap = true;
        }
    }
    return out.empty() ? "unnamed" : out;
}

/// A name generator: each case named after what PrintTo says of it.
struct ByPrintedCase {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace kelvo::test
