/*
 * Checks the texts a colour is copied as, first against fixed strings and then by reading them
 * back with FindCssColour. The small tests pin spelling, letter case and the number of decimals.
 * The round-trip test shares the 24-bit codes out among threads that add to one failure counter
 * and keep one message, which are judged after the joins. The contrast test pins the wording and
 * figures of ContrastLine.
 */
#include "core/copy_formats.h"

#include "core/css_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace prismel {
namespace {

// The flag asks for lower case, except in CodeInOtherCase, where true gives capitals. The channels
// 10 and 0 show that two digits are kept: 0A and 00.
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

TEST(CopyFormatsTest, WritesHslAndOklchWithTheFewestDecimalsThatReadBack) {
    // Expected values as colorjs.io 0.7.1 gives them, to the decimals shown; "fewer" is the same colour with one
    // decimal less, which reads back as another code.
    struct Case {
        int r, g, b;
        const char* hsl;
        const char* fewerHsl;
        const char* oklch;
        const char* fewerOklch;
    };
    // Mid grey needs no decimals in HSL: 50% of 255 is 127.5, which rounds back to 128. Its OKLCH
    // lightness of about 0.6 does need one, since 1 would be white.
    const Case cases[] = {
        {30, 144, 255, "hsl(209.6, 100%, 55.9%)", "hsl(210, 100%, 56%)", "oklch(0.652 0.19 253.205)",
         "oklch(0.65 0.19 253.21)"},
        {0, 0, 0, "hsl(0, 0%, 0%)", nullptr, "oklch(0 0 0)", nullptr},
        {255, 255, 255, "hsl(0, 0%, 100%)", nullptr, "oklch(1 0 0)", nullptr},
        {128, 128, 128, "hsl(0, 0%, 50%)", nullptr, "oklch(0.6 0 0)", "oklch(1 0 0)"},
        {255, 0, 0, "hsl(0, 100%, 50%)", nullptr, "oklch(0.63 0.26 29.23)", "oklch(0.6 0.3 29.2)"},
        {255, 0, 4, "hsl(359, 100%, 50%)", nullptr, "oklch(0.6281 0.2575 29.0128)", "oklch(0.628 0.258 29.013)"},
        {102, 51, 153, "hsl(270, 50%, 40%)", nullptr, "oklch(0.44 0.16 303.37)", "oklch(0.4 0.2 303.4)"},
    };
    for (const Case& c : cases) {
        const PackedColour colour = PackColour(c.r, c.g, c.b);
        EXPECT_EQ(CssHsl(c.r, c.g, c.b), c.hsl) << CodeOf(colour, false);
        EXPECT_EQ(CssOklch(c.r, c.g, c.b), c.oklch) << CodeOf(colour, false);
        for (const char* fewer : {c.fewerHsl, c.fewerOklch}) {
            if (fewer != nullptr) {
                EXPECT_NE(FindCssColour(fewer), colour) << fewer;
            }
        }
    }
}

// Every entry of Copy as, for every one of the 16,777,216 codes, pasted back, gives the very same code. The codes
// are shared out among threads so that it takes seconds.
TEST(CopyFormatsRoundTripTest, EveryFormReadsBackAsTheSameCodeForEveryCode) {
    constexpr int kCodes = 1 << 24;
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<int> failures{0};
    std::mutex firstLock;
    std::string first;
    const auto check = [&](int from, int to) {
        for (int code = from; code < to; ++code) {
            const int r = code & 0xFF;
            const int g = (code >> 8) & 0xFF;
            const int b = code >> 16;
            const bool lower = (code & 1) != 0; // both letter cases, every other code
            const PackedColour colour = PackColour(r, g, b);
            for (const std::string& text :
                 {CodeInOtherCase(r, g, b, lower), CodeWithoutHash(r, g, b, lower), CssRgb(r, g, b), CssHsl(r, g, b),
                  CssOklch(r, g, b), HexLiteral(r, g, b, lower)}) {
                // fetch_add returns the count before the addition, so just one thread sees 0 and
                // writes the message. The && keeps matching texts from being counted.
                if (FindCssColour(text) != colour && failures.fetch_add(1) == 0) {
                    const std::lock_guard<std::mutex> lock(firstLock);
                    first = CodeOf(colour, false) + " copied as " + text;
                }
            }
        }
    };
    std::vector<std::thread> workers;
    // The + 1 makes the shares cover the remainder. With 12 threads a share is 1398102, which
    // reaches 16777224 in total, and std::min cuts the last range at 16777216.
    const int share = kCodes / threads + 1;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(check, t * share, std::min(kCodes, (t + 1) * share));
    }
    // The workers hold references to the counter, the lock and the message, so they must end
    // before those are read or destroyed.
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(failures.load(), 0) << "first: " << first;
}

TEST(CopyFormatsTest, ContrastLineGivesBothCodesTheRatioAndTheLevels) {
    const PackedColour black = PackColour(0, 0, 0);
    const PackedColour white = PackColour(255, 255, 255);
    const PackedColour dodgerBlue = PackColour(0x1E, 0x90, 0xFF);
    EXPECT_EQ(ContrastLine(black, dodgerBlue, false), "#000000 on #1E90FF: 6.48:1, AA; AAA for large text");
    EXPECT_EQ(ContrastLine(black, dodgerBlue, true), "#000000 on #1e90ff: 6.48:1, AA; AAA for large text");
    EXPECT_EQ(ContrastLine(black, white, false), "#000000 on #FFFFFF: 21.00:1, AAA");
    // Ratios are cut to two decimals, not rounded: this one is about 4.478 and shows as 4.47, just
    // under the 4.5 that AA asks of normal text.
    EXPECT_EQ(ContrastLine(PackColour(0x77, 0x77, 0x77), white, false),
              "#777777 on #FFFFFF: 4.47:1, AA for large text only");
    EXPECT_EQ(ContrastLine(dodgerBlue, dodgerBlue, false), "#1E90FF on #1E90FF: 1.00:1, fails AA");
}

} // namespace
} // namespace prismel
