/*
 * Checks the colour name table and the search over it. The table is tested for repeats, for its
 * size and for the words it uses, and its stored OkLab values are compared with freshly converted
 * ones. The search must return a table colour as itself and a colour between entries as the
 * closest name.
 */
#include "core/colour_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace prismel {
namespace {

// Searching for a table colour must lead back to its own entry. That can hold for all entries only
// if no two share a colour, which the set checks separately: insert reports false for a value
// already there.
TEST(ColourNamesTest, EveryNamedColourIsNamedExactly) {
    std::set<PackedColour> seen;
    for (const NamedColour& named : NamedColours()) {
        const ColourName found = NearestColourName(named.colour);
        EXPECT_TRUE(found.exact) << named.name;
        EXPECT_STREQ(found.nearest->name, named.name);
        EXPECT_TRUE(seen.insert(named.colour).second) << named.name << " repeats a colour";
    }
    // Adding or removing a name means changing this count.
    EXPECT_EQ(NamedColours().size(), 139u);
}

TEST(ColourNamesTest, NearestByPerceptualDistance) {
    // Some cases are table colours and others lie just beside one: 1F 90 FE is one step from 1E 90
    // FF in red and in blue.
    const std::pair<PackedColour, const char*> cases[] = {
        {PackColour(0x1E, 0x90, 0xFF), "dodger blue"},
        {PackColour(0x1F, 0x90, 0xFE), "dodger blue"},
        {PackColour(0, 0, 1), "black"},
        {PackColour(0xFE, 0xFE, 0xFE), "white"},
        {PackColour(0x00, 0xFF, 0xFF), "cyan"},
        {PackColour(0xFF, 0x00, 0xFF), "magenta"},
        {PackColour(0x80, 0x80, 0x81), "grey"},
        {PackColour(0x10, 0x10, 0x10), "black"},
        {PackColour(0xFF, 0x01, 0x02), "red"},
        {PackColour(0x00, 0x00, 0x70), "navy"},
    };
    for (const auto& [colour, name] : cases) {
        EXPECT_STREQ(NearestColourName(colour).nearest->name, name) << std::hex << colour;
    }
    // A near miss gets the name but must not be reported as exact.
    EXPECT_FALSE(NearestColourName(PackColour(0, 0, 1)).exact);
}

// NamedColourLab is indexed in step with NamedColours, so reordering or editing one without the
// other fails here.
TEST(ColourNamesTest, TableHoldsEachColoursOkLab) {
    for (std::size_t i = 0; i < NamedColours().size(); ++i) {
        const OkLab expected = ToOkLab(NamedColours()[i].colour);
        const OkLab held = NamedColourLab(i);
        EXPECT_NEAR(held.l, expected.l, 1e-8) << NamedColours()[i].name;
        EXPECT_NEAR(held.a, expected.a, 1e-8) << NamedColours()[i].name;
        EXPECT_NEAR(held.b, expected.b, 1e-8) << NamedColours()[i].name;
    }
    // White is L 1, a and b 0; black is all 0.
    EXPECT_NEAR(ToOkLab(PackColour(255, 255, 255)).l, 1.0, 1e-4);
    EXPECT_NEAR(ToOkLab(PackColour(255, 255, 255)).a, 0.0, 1e-4);
    EXPECT_NEAR(ToOkLab(PackColour(0, 0, 0)).l, 0.0, 1e-12);
}

TEST(ColourNamesTest, UsesTheBritishGreyAndOneNameForEachColour) {
    for (const NamedColour& named : NamedColours()) {
        // As a std::string the name is compared by its text; two char pointers would be compared
        // by address.
        const std::string name = named.name;
        EXPECT_EQ(name.find("gray"), std::string::npos) << name;
        EXPECT_NE(name, "aqua");
        EXPECT_NE(name, "fuchsia");
    }
}

} // namespace
} // namespace prismel
