/*
 * Checks the recent colours from the text format up to the list shared by several copies of the
 * program. The first tests cover the plain functions that parse, write and reorder colours. The
 * later ones put RecentColours on top of a file held in memory, whose text, call counts and
 * failures the test controls, and look at both the list and the text after each step.
 */
#include "core/recent_colours.h"
#include "memory_recent_colours_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prismel {
namespace {

constexpr PackedColour kDodgerBlue = PackColour(0x1E, 0x90, 0xFF);
constexpr PackedColour kTomato = PackColour(0xFF, 0x63, 0x47);
constexpr PackedColour kBlack = PackColour(0, 0, 0);

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<PackedColour> colours;
};

class ParseRecentColoursTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRecentColoursTest, ReadsCodesAndSkipsTheRest) {
    EXPECT_EQ(ParseRecentColours(GetParam().text), GetParam().colours);
}

// Lines(20) runs from "#000000" to "#130000", all different, so none is dropped as a repeat.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += ComposeColourCode(i, 0, 0) + "\n";
    }
    return text;
}

// The same colours as Lines makes, in the same order, so Reds(12) is what should remain of the
// twenty lines.
std::vector<PackedColour> Reds(int count) {
    std::vector<PackedColour> colours;
    for (int i = 0; i < count; ++i) {
        colours.push_back(PackColour(i, 0, 0));
    }
    return colours;
}

// The text with a NUL is built with its length, 7 + 1 + 1 + 8 = 17, because a plain literal would
// end at the NUL. That line is skipped as damaged and the next one is still read.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRecentColoursTest,
    ::testing::Values(ParseCase{"Empty", "", {}}, ParseCase{"OneCode", "#1E90FF\n", {kDodgerBlue}},
                      ParseCase{"NoFinalLineFeed", "#1E90FF\n#FF6347", {kDodgerBlue, kTomato}},
                      ParseCase{"LowerCaseAndBlanks", "  #1e90ff\t\r\n\r\n#ff6347 \n", {kDodgerBlue, kTomato}},
                      ParseCase{"RepeatsOnce", "#1E90FF\n#FF6347\n#1e90ff\n", {kDodgerBlue, kTomato}},
                      ParseCase{
                          "DamagedLinesSkipped",
                          "#1E90F\n#1E90FFF\n1E90FF\n#GG0000\n# 1E90F\n[Prismel]\nRed=255\n\x01\xff\xfe\n#000000\n",
                          {kBlack}},
                      ParseCase{"NulInside", std::string("#1E90FF\0\n#FF6347\n", 17), {kTomato}},
                      ParseCase{"TwelveKept", Lines(20), Reds(12)}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(RecentColoursTextTest, WritesWhatItReads) {
    const std::vector<PackedColour> colours = {kTomato, kDodgerBlue, kBlack};
    EXPECT_EQ(RecentColoursText(colours), "#FF6347\n#1E90FF\n#000000\n");
    EXPECT_EQ(ParseRecentColours(RecentColoursText(colours)), colours);
}

TEST(WithRecentColourTest, PutsInFrontOnceAndKeepsTwelve) {
    EXPECT_EQ(WithRecentColour({}, kTomato), std::vector<PackedColour>{kTomato});
    // Black is already listed, so it moves from the end to the front and the list stays at three.
    EXPECT_EQ(WithRecentColour({kTomato, kDodgerBlue, kBlack}, kBlack),
              (std::vector<PackedColour>{kBlack, kTomato, kDodgerBlue}));
    std::vector<PackedColour> expected = {kTomato};
    const std::vector<PackedColour> twelve = Reds(12);
    // Twelve reds and a new colour would make thirteen, so the last red is left out of the
    // expected list.
    expected.insert(expected.end(), twelve.begin(), twelve.end() - 1);
    EXPECT_EQ(WithRecentColour(twelve, kTomato), expected) << "the oldest goes";
}

using MemoryFile = testing::MemoryRecentColoursFile;

TEST(RecentColoursTest, ReadsNothingUntilAsked) {
    MemoryFile file;
    file.text = "#1E90FF\n";
    RecentColours recent(file);
    // The sum is 0 only if constructing the list neither read nor updated the file.
    EXPECT_EQ(file.reads + file.updates, 0);
    EXPECT_EQ(recent.colours(), std::vector<PackedColour>{kDodgerBlue});
}

TEST(RecentColoursTest, AddWritesAtOnce) {
    MemoryFile file;
    file.text = "#1E90FF\n";
    RecentColours recent(file);
    recent.add(kTomato);
    EXPECT_EQ(file.text, "#FF6347\n#1E90FF\n");
    recent.add(kDodgerBlue);
    EXPECT_EQ(file.text, "#1E90FF\n#FF6347\n") << "a colour chosen again moves to the front";
}

TEST(RecentColoursTest, TwoCopiesKeepWhatTheOtherAdded) {
    MemoryFile file;
    RecentColours first(file);
    RecentColours second(file);
    EXPECT_TRUE(first.colours().empty());
    EXPECT_TRUE(second.colours().empty());
    first.add(kTomato);
    // The second copy last saw an empty list, yet tomato must survive. Adding therefore has to
    // work on the text the file holds at that moment, not on what the copy remembers.
    second.add(kDodgerBlue);
    first.add(kBlack);
    EXPECT_EQ(file.text, "#000000\n#1E90FF\n#FF6347\n");
    EXPECT_EQ(second.colours(), (std::vector<PackedColour>{kBlack, kDodgerBlue, kTomato}));
}

TEST(RecentColoursTest, KeepsWhatTheFileRefusedForTheNextWrite) {
    MemoryFile file;
    file.text = "#000000\n";
    RecentColours recent(file);
    // From here read gives no text and update returns false without changing the text.
    file.failing = true;
    recent.add(kTomato);
    EXPECT_EQ(recent.colours(), (std::vector<PackedColour>{kTomato})) << "the file cannot be read either";
    file.failing = false;
    // The refused colour is put in front of what the file holds, now that it can be read again.
    EXPECT_EQ(recent.colours(), (std::vector<PackedColour>{kTomato, kBlack}));
    // This write carries the refused tomato along with the new colour, so the file gets both.
    recent.add(kDodgerBlue);
    EXPECT_EQ(file.text, "#1E90FF\n#FF6347\n#000000\n");
}

TEST(RecentColoursTest, ClearEmptiesTheFile) {
    MemoryFile file;
    file.text = "#1E90FF\n#FF6347\n";
    RecentColours recent(file);
    recent.clear();
    EXPECT_EQ(file.text, "");
    EXPECT_TRUE(recent.colours().empty());
}

} // namespace
} // namespace prismel
