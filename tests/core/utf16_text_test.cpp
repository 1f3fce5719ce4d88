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
