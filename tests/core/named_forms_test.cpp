/*
 * Checks the table of named colour forms: what each form writes, how a form is looked up by name,
 * and what the lower-case flag changes.
 */
#include "core/named_forms.h"

#include <gtest/gtest.h>

#include <set>

namespace prismel {
namespace {

// The help text shows each form's example: it is what the form really writes for dodger blue.
TEST(NamedFormsTest, EachExampleIsWhatItsFormWrites) {
    for (const NamedForm& form : NamedForms()) {
        EXPECT_EQ(form.write(0x1E, 0x90, 0xFF, false), form.example) << form.name;
    }
}

TEST(NamedFormsTest, FoundByTheirOwnNamesOnly) {
    std::set<std::string_view> names;
    for (const NamedForm& form : NamedForms()) {
        // insert reports false in second if the name is already there, so a duplicate fails with
        // its name.
        EXPECT_TRUE(names.insert(form.name).second) << form.name << " twice";
        // Addresses are compared, so the lookup must return the table's own entry and not a copy.
        EXPECT_EQ(FindNamedForm(form.name), &form);
    }
    EXPECT_EQ(NamedForms().front().name, "hex") << "the code comes first, the default";
    // The match is exact: a different case or a trailing blank finds nothing.
    for (const std::string_view other : {"", "HEX", "hex ", "cmyk", "rgb()"}) {
        EXPECT_EQ(FindNamedForm(other), nullptr) << other;
    }
}

TEST(NamedFormsTest, LowerCaseChangesTheCodesLettersOnly) {
    EXPECT_EQ(FindNamedForm("hex")->write(0xAB, 0xCD, 0xEF, true), "#abcdef");
    EXPECT_EQ(FindNamedForm("bare")->write(0xAB, 0xCD, 0xEF, true), "abcdef");
    EXPECT_EQ(FindNamedForm("number")->write(0xAB, 0xCD, 0xEF, true), "0xabcdef");
    EXPECT_EQ(FindNamedForm("rgb")->write(0xAB, 0xCD, 0xEF, true), "rgb(171, 205, 239)");
}

} // namespace
} // namespace prismel
