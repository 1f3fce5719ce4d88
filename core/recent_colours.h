#pragma once

// The colours that came in lately, newest first, as the Recent Colours menu shows them and as their file keeps them:
// a plain text of codes, one a line.
//
//   Pick from Screen, Paste Colour, a drop, a Recent Colours choice, the code at close
//       ──add()──> RecentColours ──(under the file's lock: read, merge, write)──> RecentColoursFile
//   the menu opens ──colours()──> the file as it stands, with what could not be written yet on top
//
// Every copy of the program adds its colours on top of what the file holds when it writes, so two copies open at once
// each keep what the other added. Nothing is read before the first add() or colours().

#include "colour_text.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prismel {

inline constexpr std::size_t kRecentColoursKept = 12;

/// The colour of a code "#RRGGBB" in either letter case, blanks around it allowed; nothing for any other text.
std::optional<PackedColour> ColourOfCode(std::string_view code);

/// The colours a file's text holds, newest first: a line is one code "#RRGGBB" in either letter case, with blanks or a
/// carriage return around it; any other line, and a colour already seen, is skipped; at most kRecentColoursKept.
std::vector<PackedColour> ParseRecentColours(std::string_view text);

/// The file's text: one upper-case code a line, newest first.
std::string RecentColoursText(const std::vector<PackedColour>& colours);

/// The list with the colour in front, once only, and the oldest let go beyond kRecentColoursKept.
std::vector<PackedColour> WithRecentColour(std::vector<PackedColour> colours, PackedColour newest);

/// Where the codes are kept; one implementation keeps them in a file of the user's.
class RecentColoursFile {
public:
    virtual ~RecentColoursFile() = default;

    /// The file's text as it stands, the empty text when there is none; nothing when it cannot be read.
    virtual std::optional<std::string> read() = 0;

    /// Under the lock that every copy of the program takes: reads the file's text (empty when there is none), hands it
    /// to change, and replaces the file with what change returns. Returns false when the file could not be read or
    /// replaced; the file is then as it was.
    virtual bool update(const std::function<std::string(std::string_view)>& change) = 0;
};

class RecentColours {
public:
    /// Reads nothing yet.
    explicit RecentColours(RecentColoursFile& file) : m_file(file) {}

    /// Newest first: what the file holds now, under what this copy could not write into it.
    std::vector<PackedColour> colours();

    /// Puts the colour in front, in the file at once; when the file cannot take it, it is kept for the next write.
    void add(PackedColour colour);

    /// Forgets every colour, in the file too.
    void clear();

private:
    std::vector<PackedColour> withUnsaved(std::vector<PackedColour> colours) const;

    RecentColoursFile& m_file;
    /// What the file held at the last look.
    std::vector<PackedColour> m_known;
    /// Added but not yet in the file, oldest first.
    std::vector<PackedColour> m_unsaved;
};

} // namespace prismel
