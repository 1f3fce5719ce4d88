#include "core/copy_formats.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

TEST(CopyFormatsTest, WritesEachForm) {
    EXPECT_EQ(CodeWithoutHash(30, 144, 255, false), "1E90FF");
    EXPECT_EQ(CodeWithoutHash(30, 144, 255, true), "1e90ff");
    EXPECT_EQ(CodeInOtherCase(30, 144, 255, false), "#1e90ff");
    EXPECT_EQ(CodeInOtherCase(30, 144, 255, true), "#1E90FF");
    EXPECT_EQ(CssRgb(30, 144, 255), "rgb(30, 144, 255)");
    EXPECT_EQ(CssRgb(0, 0, 0), "rgb(0, 0, 0)");
    EXPECT_EQ(HexLiteral(10, 0, 171, false), "0x0A00AB");
    EXPECT_EQ(HexLiteral(10, 0, 171, true), "0x0a00ab");
}

} // namespace
} // namespace prismel
