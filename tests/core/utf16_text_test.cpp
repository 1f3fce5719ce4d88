#include "core/utf16_text.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80"; // two units
const std::string kEAcute = "\xC3\xA9";        // one unit

TEST(Utf16LengthTest, CountsAsTheTextFieldsDo) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("#FFFFFF"), 7u);
    EXPECT_EQ(Utf16Length(kEAcute + "a"), 2u);
    EXPECT_EQ(Utf16Length(kEmoji + "a"), 3u);
    EXPECT_EQ(Utf16Length("\xFF\xC3"), 2u) << "stray bytes count one each";
}

// Bytes that only look like a character are stray bytes, one unit each, as the fields show them.
TEST(Utf16LengthTest, CountsOnlyWellFormedCharactersAsCharacters) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"\xED\x9F\xBF", 1},     // U+D7FF, the last character before the surrogates
        {"\xED\xA0\xBD", 3},     // the first half of an emoji, encoded on its own
        {"\xED\xB8\x80", 3},     // the second half
        {"\xE0\x80\xA3", 3},     // "#" in an overlong form
        {"\xE0\xA0\x80", 1},     // U+0800
        {"\xF0\x8F\xBF\xBF", 4}, // U+FFFF in an overlong form
        {"\xF4\x8F\xBF\xBF", 2}, // U+10FFFF
        {"\xF4\x90\x80\x80", 4}, // beyond U+10FFFF
        {"\xC0\xA3", 2},         // another overlong "#"
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(Utf16Length(text), units) << ::testing::PrintToString(std::string(text));
    }
    EXPECT_EQ(CutToUtf16Length("#\xED\xA0\xBD", 2), "#\xED") << "an encoded half is cut like any stray bytes";
}

TEST(CutToUtf16LengthTest, CutsWithoutSplittingACharacter) {
    EXPECT_EQ(CutToUtf16Length("1234", 3), "123");
    EXPECT_EQ(CutToUtf16Length("12", 3), "12");
    EXPECT_EQ(CutToUtf16Length(kEAcute + kEAcute + kEAcute + kEAcute, 3), kEAcute + kEAcute + kEAcute);
    EXPECT_EQ(CutToUtf16Length("ab" + kEmoji, 3), "ab") << "the emoji would need a fourth unit";
    EXPECT_EQ(CutToUtf16Length("a" + kEmoji + "b", 3), "a" + kEmoji);
}

TEST(Utf16MidTest, TakesWholeCharactersInTheRange) {
    EXPECT_EQ(Utf16Mid("#ABCDEF", 1, 2), "AB");
    EXPECT_EQ(Utf16Mid("#ABCDEF", 5, 2), "EF");
    EXPECT_EQ(Utf16Mid("#AB", 3, 2), "");
    EXPECT_EQ(Utf16Mid("#ABC", 3, 2), "C");
    EXPECT_EQ(Utf16Mid("", 1, 2), "");
    EXPECT_EQ(Utf16Mid("#" + kEmoji + "CD", 1, 2), kEmoji);
    EXPECT_EQ(Utf16Mid("##" + kEmoji + "D", 1, 2), "#") << "a character that straddles the end is left out";
}

} // namespace
} // namespace prismel
