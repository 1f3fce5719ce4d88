/*
 * Answers two questions about a fixed table of 139 colours: which entry lies nearest to a colour,
 * and which colour a CSS keyword stands for. The nearest search walks the table, comparing packed
 * values for an exact hit and OkLab distances otherwise. The keyword search goes through a hash
 * table of small numbers, built from the same entries plus nine extra spellings, and checks each
 * candidate letter by letter. The tables are constexpr and refer to one another by position, so an
 * entry's index means the same colour in each view of the entries.
 */
#include "colour_names.h"

#include "ascii_text.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <limits>

namespace prismel {

namespace {

struct Entry {
    // The name keeps its spaces and is in lower case; SpelledAs skips the spaces and lowers only
    // the word it is compared with, so a capital here would never match.
    NamedColour named;
    OkLab lab; // worked out ahead, since the sample's tooltip names colours on every change
};

// The lab figures are stored, not derived from the packed colour, so a changed colour needs new
// figures beside it; nothing here compares the two. The row order fixes the index shared by
// NamedColours, NamedColourLab and the keyword numbers. The count 139 is also written out in
// NamesOf, kKeywordCount, KeywordSpelling and EntryOfKeyword, and has to change with the table.
constexpr std::array<Entry, 139> kEntries = {{
    {{"alice blue", PackColour(0xF0, 0xF8, 0xFF)}, {0.975142855, -0.005500548, -0.011404169}},
    {{"antique white", PackColour(0xFA, 0xEB, 0xD7)}, {0.946691539, 0.007930013, 0.030054290}},
    {{"aquamarine", PackColour(0x7F, 0xFF, 0xD4)}, {0.914994557, -0.127986315, 0.024896637}},
    {{"azure", PackColour(0xF0, 0xFF, 0xFF)}, {0.988950645, -0.015041059, -0.004570502}},
    {{"beige", PackColour(0xF5, 0xF5, 0xDC)}, {0.963573592, -0.009584834, 0.031351845}},
    {{"bisque", PackColour(0xFF, 0xE4, 0xC4)}, {0.932856204, 0.016026123, 0.048885465}},
    {{"black", PackColour(0x00, 0x00, 0x00)}, {0.000000000, 0.000000000, 0.000000000}},
    {{"blanched almond", PackColour(0xFF, 0xEB, 0xCD)}, {0.948439356, 0.009296485, 0.043962296}},
    {{"blue", PackColour(0x00, 0x00, 0xFF)}, {0.452013718, -0.032456984, -0.311528148}},
    {{"blue violet", PackColour(0x8A, 0x2B, 0xE2)}, {0.533764951, 0.130318077, -0.213705227}},
    {{"brown", PackColour(0xA5, 0x2A, 0x2A)}, {0.480612545, 0.144029479, 0.068890295}},
    {{"burlywood", PackColour(0xDE, 0xB8, 0x87)}, {0.804539902, 0.022220575, 0.074619711}},
    {{"cadet blue", PackColour(0x5F, 0x9E, 0xA0)}, {0.657681473, -0.061722323, -0.020410107}},
    {{"chartreuse", PackColour(0x7F, 0xFF, 0x00)}, {0.890262506, -0.190506982, 0.183924227}},
    {{"chocolate", PackColour(0xD2, 0x69, 0x1E)}, {0.634398417, 0.099073910, 0.119193160}},
    {{"coral", PackColour(0xFF, 0x7F, 0x50)}, {0.735112858, 0.128225071, 0.108537744}},
    {{"cornflower blue", PackColour(0x64, 0x95, 0xED)}, {0.674622014, -0.021289019, -0.139744506}},
    {{"cornsilk", PackColour(0xFF, 0xF8, 0xDC)}, {0.977300675, -0.003531187, 0.037089850}},
    {{"crimson", PackColour(0xDC, 0x14, 0x3C)}, {0.571189286, 0.208437656, 0.076225241}},
    {{"cyan", PackColour(0x00, 0xFF, 0xFF)}, {0.905399230, -0.149443940, -0.039398158}},
    {{"dark blue", PackColour(0x00, 0x00, 0x8B)}, {0.287824271, -0.020667310, -0.198368674}},
    {{"dark cyan", PackColour(0x00, 0x8B, 0x8B)}, {0.576522046, -0.095159928, -0.025087172}},
    {{"dark goldenrod", PackColour(0xB8, 0x86, 0x0B)}, {0.652069565, 0.019376920, 0.130771636}},
    {{"dark green", PackColour(0x00, 0x64, 0x00)}, {0.436017832, -0.117699089, 0.090328901}},
    {{"dark grey", PackColour(0xA9, 0xA9, 0xA9)}, {0.734808578, 0.000000000, 0.000000027}},
    {{"dark khaki", PackColour(0xBD, 0xB7, 0x6B)}, {0.767474040, -0.024571250, 0.094910468}},
    {{"dark magenta", PackColour(0x8B, 0x00, 0x8B)}, {0.446797870, 0.174832843, -0.107711818}},
    {{"dark olive green", PackColour(0x55, 0x6B, 0x2F)}, {0.495520810, -0.052899337, 0.072315393}},
    {{"dark orange", PackColour(0xFF, 0x8C, 0x00)}, {0.750544247, 0.094165646, 0.152364170}},
    {{"dark orchid", PackColour(0x99, 0x32, 0xCC)}, {0.541114544, 0.150600780, -0.170166590}},
    {{"dark red", PackColour(0x8B, 0x00, 0x00)}, {0.399856878, 0.143183811, 0.080133894}},
    {{"dark salmon", PackColour(0xE9, 0x96, 0x7A)}, {0.750736233, 0.083602667, 0.068656805}},
    {{"dark sea green", PackColour(0x8F, 0xBC, 0x8F)}, {0.750864780, -0.065076930, 0.046025885}},
    {{"dark slate blue", PackColour(0x48, 0x3D, 0x8B)}, {0.414342789, 0.034491474, -0.119976920}},
    {{"dark slate grey", PackColour(0x2F, 0x4F, 0x4F)}, {0.402962914, -0.036305979, -0.010244610}},
    {{"dark turquoise", PackColour(0x00, 0xCE, 0xD1)}, {0.771928783, -0.125933551, -0.037646161}},
    {{"dark violet", PackColour(0x94, 0x00, 0xD3)}, {0.514909716, 0.166898379, -0.200239044}},
    {{"deep pink", PackColour(0xFF, 0x14, 0x93)}, {0.654934994, 0.260965038, -0.013928859}},
    {{"deep sky blue", PackColour(0x00, 0xBF, 0xFF)}, {0.755350014, -0.095215604, -0.120300967}},
    {{"dim grey", PackColour(0x69, 0x69, 0x69)}, {0.520806550, 0.000000000, 0.000000019}},
    {{"dodger blue", PackColour(0x1E, 0x90, 0xFF)}, {0.652005559, -0.054933260, -0.182009846}},
    {{"firebrick", PackColour(0xB2, 0x22, 0x22)}, {0.496771074, 0.160367200, 0.081059315}},
    {{"floral white", PackColour(0xFF, 0xFA, 0xF0)}, {0.986232753, 0.001342517, 0.014156463}},
    {{"forest green", PackColour(0x22, 0x8B, 0x22)}, {0.557804607, -0.134605091, 0.101826460}},
    {{"gainsboro", PackColour(0xDC, 0xDC, 0xDC)}, {0.894490409, 0.000000000, 0.000000033}},
    {{"ghost white", PackColour(0xF8, 0xF8, 0xFF)}, {0.981118758, 0.002589960, -0.008898665}},
    {{"gold", PackColour(0xFF, 0xD7, 0x00)}, {0.886771073, -0.016925176, 0.181398160}},
    {{"goldenrod", PackColour(0xDA, 0xA5, 0x20)}, {0.751572316, 0.015389060, 0.146125592}},
    {{"green", PackColour(0x00, 0x80, 0x00)}, {0.519751828, -0.140302328, 0.107675898}},
    {{"green yellow", PackColour(0xAD, 0xFF, 0x2F)}, {0.913048858, -0.150120096, 0.178796996}},
    {{"grey", PackColour(0x80, 0x80, 0x80)}, {0.599870802, 0.000000000, 0.000000022}},
    {{"honeydew", PackColour(0xF0, 0xFF, 0xF0)}, {0.984841849, -0.020746187, 0.014322255}},
    {{"hot pink", PackColour(0xFF, 0x69, 0xB4)}, {0.728297393, 0.195155000, -0.027445628}},
    {{"indian red", PackColour(0xCD, 0x5C, 0x5C)}, {0.615440842, 0.133438899, 0.054532570}},
    {{"indigo", PackColour(0x4B, 0x00, 0x82)}, {0.338982071, 0.094161522, -0.152551245}},
    {{"ivory", PackColour(0xFF, 0xFF, 0xF0)}, {0.995976324, -0.005653365, 0.018783517}},
    {{"khaki", PackColour(0xF0, 0xE6, 0x8C)}, {0.913489037, -0.024851901, 0.109128264}},
    {{"lavender", PackColour(0xE6, 0xE6, 0xFA)}, {0.930902330, 0.007364932, -0.025915211}},
    {{"lavender blush", PackColour(0xFF, 0xF0, 0xF5)}, {0.968334857, 0.017342904, -0.001486346}},
    {{"lawn green", PackColour(0x7C, 0xFC, 0x00)}, {0.881753139, -0.189778937, 0.182177459}},
    {{"lemon chiffon", PackColour(0xFF, 0xFA, 0xCD)}, {0.977809610, -0.012259016, 0.056911167}},
    {{"light blue", PackColour(0xAD, 0xD8, 0xE6)}, {0.856233107, -0.037679406, -0.031231296}},
    {{"light coral", PackColour(0xF0, 0x80, 0x80)}, {0.724640938, 0.128565388, 0.049425825}},
    {{"light cyan", PackColour(0xE0, 0xFF, 0xFF)}, {0.977858185, -0.030687958, -0.009171604}},
    {{"light goldenrod yellow", PackColour(0xFA, 0xFA, 0xD2)}, {0.975006496, -0.015435947, 0.049487030}},
    {{"light green", PackColour(0x90, 0xEE, 0x90)}, {0.868003274, -0.126183997, 0.091381645}},
    {{"light grey", PackColour(0xD3, 0xD3, 0xD3)}, {0.866863070, 0.000000000, 0.000000032}},
    {{"light pink", PackColour(0xFF, 0xB6, 0xC1)}, {0.847387809, 0.084715826, 0.013548876}},
    {{"light salmon", PackColour(0xFF, 0xA0, 0x7A)}, {0.793755025, 0.092147079, 0.084214977}},
    {{"light sea green", PackColour(0x20, 0xB2, 0xAA)}, {0.691200979, -0.112819219, -0.017791471}},
    {{"light sky blue", PackColour(0x87, 0xCE, 0xFA)}, {0.820618801, -0.051824217, -0.079055866}},
    {{"light slate grey", PackColour(0x77, 0x88, 0x99)}, {0.619020170, -0.011989233, -0.030206342}},
    {{"light steel blue", PackColour(0xB0, 0xC4, 0xDE)}, {0.813623142, -0.011055387, -0.041355728}},
    {{"light yellow", PackColour(0xFF, 0xFF, 0xE0)}, {0.992007428, -0.011841024, 0.038462907}},
    {{"lime", PackColour(0x00, 0xFF, 0x00)}, {0.866439612, -0.233887574, 0.179498480}},
    {{"lime green", PackColour(0x32, 0xCD, 0x32)}, {0.741874439, -0.182207172, 0.138128412}},
    {{"linen", PackColour(0xFA, 0xF0, 0xE6)}, {0.960238468, 0.006529202, 0.015857963}},
    {{"magenta", PackColour(0xFF, 0x00, 0xFF)}, {0.701673856, 0.274566294, -0.169156059}},
    {{"maroon", PackColour(0x80, 0x00, 0x00)}, {0.376692088, 0.134888786, 0.075491520}},
    {{"medium aquamarine", PackColour(0x66, 0xCD, 0xAA)}, {0.776686234, -0.107762347, 0.021289900}},
    {{"medium blue", PackColour(0x00, 0x00, 0xCD)}, {0.383453278, -0.027533981, -0.264276248}},
    {{"medium orchid", PackColour(0xBA, 0x55, 0xD3)}, {0.625579548, 0.153305335, -0.132207011}},
    {{"medium purple", PackColour(0x93, 0x70, 0xDB)}, {0.626914249, 0.070936681, -0.141214886}},
    {{"medium sea green", PackColour(0x3C, 0xB3, 0x71)}, {0.684042016, -0.130523082, 0.060866643}},
    {{"medium slate blue", PackColour(0x7B, 0x68, 0xEE)}, {0.604472873, 0.051809893, -0.186839988}},
    {{"medium spring green", PackColour(0x00, 0xFA, 0x9A)}, {0.866805852, -0.190175371, 0.081097125}},
    {{"medium turquoise", PackColour(0x48, 0xD1, 0xCC)}, {0.786802104, -0.113865210, -0.023286536}},
    {{"medium violet red", PackColour(0xC7, 0x15, 0x85)}, {0.553366970, 0.218071684, -0.039682073}},
    {{"midnight blue", PackColour(0x19, 0x19, 0x70)}, {0.288118868, 0.006927588, -0.143458745}},
    {{"mint cream", PackColour(0xF5, 0xFF, 0xFA)}, {0.991171992, -0.011939206, 0.003240988}},
    {{"misty rose", PackColour(0xFF, 0xE4, 0xE1)}, {0.940011681, 0.027195732, 0.012844466}},
    {{"moccasin", PackColour(0xFF, 0xE4, 0xB5)}, {0.929622110, 0.010123965, 0.066774462}},
    {{"navajo white", PackColour(0xFF, 0xDE, 0xAD)}, {0.916402189, 0.015881489, 0.071257766}},
    {{"navy", PackColour(0x00, 0x00, 0x80)}, {0.271149833, -0.019469997, -0.186876641}},
    {{"old lace", PackColour(0xFD, 0xF5, 0xE6)}, {0.972341443, 0.002528669, 0.021410507}},
    {{"olive", PackColour(0x80, 0x80, 0x00)}, {0.580664574, -0.042812228, 0.119116199}},
    {{"olive drab", PackColour(0x6B, 0x8E, 0x23)}, {0.599483841, -0.081376775, 0.110690019}},
    {{"orange", PackColour(0xFF, 0xA5, 0x00)}, {0.792688431, 0.056611200, 0.161384549}},
    {{"orange red", PackColour(0xFF, 0x45, 0x00)}, {0.660199484, 0.186948685, 0.132869861}},
    {{"orchid", PackColour(0xDA, 0x70, 0xD6)}, {0.702131782, 0.154886950, -0.094151888}},
    {{"pale goldenrod", PackColour(0xEE, 0xE8, 0xAA)}, {0.921047645, -0.018201202, 0.077703176}},
    {{"pale green", PackColour(0x98, 0xFB, 0x98)}, {0.903542836, -0.131545205, 0.095272847}},
    {{"pale turquoise", PackColour(0xAF, 0xEE, 0xEE)}, {0.906908658, -0.060753187, -0.017526550}},
    {{"pale violet red", PackColour(0xDB, 0x70, 0x93)}, {0.677922855, 0.138206893, 0.001642491}},
    {{"papaya whip", PackColour(0xFF, 0xEF, 0xD5)}, {0.958079908, 0.006622367, 0.037681178}},
    {{"peach puff", PackColour(0xFF, 0xDA, 0xB9)}, {0.911252870, 0.026585271, 0.053788202}},
    {{"peru", PackColour(0xCD, 0x85, 0x3F)}, {0.678192573, 0.057283257, 0.108562768}},
    {{"pink", PackColour(0xFF, 0xC0, 0xCB)}, {0.867738445, 0.072980370, 0.009071449}},
    {{"plum", PackColour(0xDD, 0xA0, 0xDD)}, {0.783283511, 0.089908038, -0.059408383}},
    {{"powder blue", PackColour(0xB0, 0xE0, 0xE6)}, {0.875083188, -0.045226052, -0.021795848}},
    {{"purple", PackColour(0x80, 0x00, 0x80)}, {0.420913661, 0.164704304, -0.101471782}},
    {{"rebecca purple", PackColour(0x66, 0x33, 0x99)}, {0.440271794, 0.088176756, -0.133864341}},
    {{"red", PackColour(0xFF, 0x00, 0x00)}, {0.627955361, 0.224863061, 0.125846299}},
    {{"rosy brown", PackColour(0xBC, 0x8F, 0x8F)}, {0.692743724, 0.051944138, 0.017446115}},
    {{"royal blue", PackColour(0x41, 0x69, 0xE1)}, {0.559848185, -0.011820610, -0.187862008}},
    {{"saddle brown", PackColour(0x8B, 0x45, 0x13)}, {0.470783513, 0.070808723, 0.086960122}},
    {{"salmon", PackColour(0xFA, 0x80, 0x72)}, {0.735002345, 0.133698685, 0.071269914}},
    {{"sandy brown", PackColour(0xF4, 0xA4, 0x60)}, {0.783997328, 0.064012431, 0.109587050}},
    {{"sea green", PackColour(0x2E, 0x8B, 0x57)}, {0.568526386, -0.107546543, 0.050266048}},
    {{"seashell", PackColour(0xFF, 0xF5, 0xEE)}, {0.976018104, 0.007638632, 0.012033104}},
    {{"sienna", PackColour(0xA0, 0x52, 0x2D)}, {0.526482172, 0.081961504, 0.080837516}},
    {{"silver", PackColour(0xC0, 0xC0, 0xC0)}, {0.807796233, 0.000000000, 0.000000030}},
    {{"sky blue", PackColour(0x87, 0xCE, 0xEB)}, {0.814817245, -0.057156273, -0.058680040}},
    {{"slate blue", PackColour(0x6A, 0x5A, 0xCD)}, {0.543567165, 0.045877245, -0.164965739}},
    {{"slate grey", PackColour(0x70, 0x80, 0x90)}, {0.592504148, -0.011410090, -0.028742729}},
    {{"snow", PackColour(0xFF, 0xFA, 0xFA)}, {0.988936922, 0.005096968, 0.001582408}},
    {{"spring green", PackColour(0x00, 0xFF, 0x7F)}, {0.874929876, -0.205812626, 0.113971035}},
    {{"steel blue", PackColour(0x46, 0x82, 0xB4)}, {0.588000908, -0.040817073, -0.090565847}},
    {{"tan", PackColour(0xD2, 0xB4, 0x8C)}, {0.786186635, 0.016927637, 0.061535211}},
    {{"teal", PackColour(0x00, 0x80, 0x80)}, {0.543122566, -0.089647056, -0.023633805}},
    {{"thistle", PackColour(0xD8, 0xBF, 0xD8)}, {0.833292917, 0.036385519, -0.024576473}},
    {{"tomato", PackColour(0xFF, 0x63, 0x47)}, {0.696219343, 0.165230393, 0.104540881}},
    {{"turquoise", PackColour(0x40, 0xE0, 0xD0)}, {0.822334190, -0.130228551, -0.011597303}},
    {{"violet", PackColour(0xEE, 0x82, 0xEE)}, {0.761898542, 0.156465268, -0.100797780}},
    {{"wheat", PackColour(0xF5, 0xDE, 0xB3)}, {0.908833393, 0.007459881, 0.061044524}},
    {{"white", PackColour(0xFF, 0xFF, 0xFF)}, {0.999999993, 0.000000000, 0.000000037}},
    {{"white smoke", PackColour(0xF5, 0xF5, 0xF5)}, {0.970150766, 0.000000000, 0.000000036}},
    {{"yellow", PackColour(0xFF, 0xFF, 0x00)}, {0.967982720, -0.071369080, 0.198569755}},
    {{"yellow green", PackColour(0x9A, 0xCD, 0x32)}, {0.784852281, -0.109642468, 0.147442119}},
}};

// Copies the names out into an array of their own, because a span needs its elements side by side
// and in kEntries a lab value sits between one name and the next. Positions are kept: names[i] is
// entries[i].named.
constexpr std::array<NamedColour, 139> NamesOf(const std::array<Entry, 139>& entries) {
    std::array<NamedColour, 139> names{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        names[i] = entries[i].named;
    }
    return names;
}

// Static storage, so the span and the pointers handed out below stay valid for the whole run.
constexpr std::array<NamedColour, 139> kNamedColours = NamesOf(kEntries);

// The square root is left out: distances are only compared with one another, and squaring keeps
// their order.
double DistanceSquared(const OkLab& x, const OkLab& y) {
    return (x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b);
}

// The CSS keywords that the table does not spell out, with the table name of their colour.
constexpr std::pair<const char*, const char*> kOtherKeywords[] = {
    {"aqua", "cyan"},
    {"fuchsia", "magenta"},
    {"gray", "grey"},
    {"darkgray", "dark grey"},
    {"darkslategray", "dark slate grey"},
    {"dimgray", "dim grey"},
    {"lightgray", "light grey"},
    {"lightslategray", "light slate grey"},
    {"slategray", "slate grey"},
};
// 139 table names and 9 others make 148 keywords. Numbers 0 to 138 are table rows, 139 to 147 the
// pairs above, so keyword 141 is "gray".
constexpr std::size_t kKeywordCount = 139 + std::size(kOtherKeywords);

// A keyword's spelling: a table name without its spaces, or one of the other keywords.
constexpr const char* KeywordSpelling(std::size_t keyword) {
    return keyword < 139 ? kEntries[keyword].named.name : kOtherKeywords[keyword - 139].first;
}

// Turns a keyword number into a table row. A table name is its own row; another keyword is looked
// up by the second text of its pair, so 141, "gray", finds the row named "grey". CssNamedColour
// calls this only after a keyword has matched, so the scan costs nothing for words that are not
// colours.
constexpr std::size_t EntryOfKeyword(std::size_t keyword) {
    if (keyword < 139) {
        return keyword;
    }
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // The comparison is exact, spaces included: a pair has to say "dark grey", not "darkgrey".
        if (std::string_view(kEntries[i].named.name) == kOtherKeywords[keyword - 139].second) {
            return i;
        }
    }
    return kEntries.size(); // not reached: every other keyword names a table colour
}

// Whether a spelling, read without its spaces, is the word in any letter case.
constexpr bool SpelledAs(const char* spelling, std::string_view word) {
    std::size_t i = 0;
    for (; *spelling != '\0'; ++spelling) {
        if (*spelling == ' ') {
            continue;
        }
        // The length test comes first, since word[i] must not be read at the end. A space in the
        // word is not skipped: "alice blue" fails at index 5, where the space meets the b.
        if (i == word.size() || Lower(word[i]) != *spelling) {
            return false;
        }
        ++i;
    }
    // The spelling is used up; letters left over in the word, as in "reds" against "red", make it
    // a different word.
    return i == word.size();
}

// The keywords in a small hash table, since a pasted text can hold hundreds of words that are not colours and each
// must be turned away quickly. A slot holds a keyword number plus one; 0 is free.
constexpr std::size_t kKeywordSlots = 512;

// Spelling and word must hash alike for the lookup to start at the right slot, so letter case and
// spaces are ignored: "alice blue" and "AliceBlue" give the same number. Equal hashes do not prove
// equal words; SpelledAs decides that.
constexpr std::uint32_t KeywordHash(std::string_view word) {
    std::uint32_t hash = 2166136261u; // FNV-1a over the lower-case letters
    for (const char c : word) {
        if (c != ' ') {
            // The cast keeps a byte above 127 from being widened as a negative number where char
            // is signed. The product wraps modulo 2^32, as unsigned arithmetic defines.
            hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 16777619u;
        }
    }
    return hash;
}

// Open addressing with linear steps: a keyword goes into the slot of its hash or, if that is
// taken, the next free one, wrapping from 511 to 0. With 148 keywords in 512 slots, 364 stay free,
// which ends both the loop here and the search in CssNamedColour.
constexpr std::array<std::uint8_t, kKeywordSlots> MakeKeywordSlots() {
    std::array<std::uint8_t, kKeywordSlots> slots{};
    for (std::size_t keyword = 0; keyword < kKeywordCount; ++keyword) {
        std::size_t slot = KeywordHash(KeywordSpelling(keyword)) % kKeywordSlots;
        while (slots[slot] != 0) {
            slot = (slot + 1) % kKeywordSlots;
        }
        // The highest number stored is 148, which fits the byte; beyond 255 keywords the cast
        // would cut it and the element type would have to grow.
        slots[slot] = static_cast<std::uint8_t>(keyword + 1);
    }
    return slots;
}

constexpr std::array<std::uint8_t, kKeywordSlots> kSlotOfKeyword = MakeKeywordSlots();

} // namespace

std::span<const NamedColour> NamedColours() {
    return kNamedColours;
}

// The index is a position in NamedColours() and has to be below 139; it is used unchecked.
OkLab NamedColourLab(std::size_t index) {
    return kEntries[index].lab;
}

// Scans the rows from the top and keeps the closest so far. A packed value equal to a row's
// returns at once with true; any other colour gets the nearest row with false, so PackColour(0, 0,
// 1) gives "black" and false. The pointer in the result leads into kNamedColours and needs no
// freeing.
ColourName NearestColourName(PackedColour colour) {
    const OkLab target = ToOkLab(colour);
    std::size_t nearest = 0;
    // The largest double lets the first row win its comparison, so nearest holds a measured row
    // from then on.
    double nearestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // Exactness is decided on the packed value, not on a distance of 0: the stored lab figures
        // are written to nine decimals, and the computed target may differ in the last places.
        if (kEntries[i].named.colour == colour) {
            return {&kNamedColours[i], true};
        }
        const double distance = DistanceSquared(kEntries[i].lab, target);
        // Strictly less, so of two rows equally far away the earlier one is kept.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return {&kNamedColours[nearest], false};
}

// Looks a word up in any letter case and gives nothing for one that is not a keyword. "LightGrey"
// is hashed in lower case, its slot leads to a keyword number, the spelling is checked, and the
// number's row gives the colour. A word with blanks around or inside it is not found, so the bare
// word has to be passed.
std::optional<PackedColour> CssNamedColour(std::string_view keyword) {
    // The longest keyword, "lightgoldenrodyellow", has 20 letters.
    if (keyword.size() < 3 || keyword.size() > 20) {
        // Turned away before the hashing. The shortest keywords, such as "red" and "tan", have 3
        // letters; a new keyword outside 3..20 would sit in the slots yet never be found unless
        // the bounds moved with it.
        return std::nullopt;
    }
    // Follows the same steps as MakeKeywordSlots: start at the hash, go on by one, wrap at the
    // end. The first free slot proves the word absent, because its keyword would have been put
    // there or earlier. Slots are filled once and never cleared, which keeps this true.
    for (std::size_t slot = KeywordHash(keyword) % kKeywordSlots; kSlotOfKeyword[slot] != 0;
         slot = (slot + 1) % kKeywordSlots) {
        const std::size_t found = kSlotOfKeyword[slot] - 1u;
        // Different words can share a slot or sit on each other's path, so a slot's keyword counts
        // only once its letters agree; otherwise the search goes on.
        if (SpelledAs(KeywordSpelling(found), keyword)) {
            return kEntries[EntryOfKeyword(found)].named.colour;
        }
    }
    return std::nullopt;
}

} // namespace prismel
