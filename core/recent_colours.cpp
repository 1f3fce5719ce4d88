/*
 * Turns the recent colours into text and back, and merges them with the file's contents at the
 * moment of writing. add() queues the colour in m_unsaved, lays the queue over the text that
 * update hands it, and empties the queue only once the write succeeded. colours() lays the same
 * queue over the file's current text, or over m_known when the file cannot be read.
 */
#include "recent_colours.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace prismel {

namespace {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

std::optional<PackedColour> ColourOfCode(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    const auto isDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (line.size() != 7 || line[0] != '#' || !std::all_of(line.begin() + 1, line.end(), isDigit)) {
        return std::nullopt;
    }
    unsigned value = 0;
    // The result needs no check: six hex digits are certain here, and they fit in 24 bits.
    std::from_chars(line.data() + 1, line.data() + line.size(), value, 16);
    return PackColour(static_cast<int>(value >> 16), static_cast<int>(value >> 8), static_cast<int>(value));
}

std::vector<PackedColour> ParseRecentColours(std::string_view text) {
    std::vector<PackedColour> colours;
    // The limit counts colours kept, not lines read, so skipped lines take up no place.
    while (!text.empty() && colours.size() < kRecentColoursKept) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline makes end npos; end + 1 would then wrap to 0 and the loop
        // would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::optional<PackedColour> colour = ColourOfCode(line);
        if (colour && std::find(colours.begin(), colours.end(), *colour) == colours.end()) {
            colours.push_back(*colour);
        }
    }
    return colours;
}

std::string RecentColoursText(const std::vector<PackedColour>& colours) {
    std::string text;
    for (const PackedColour colour : colours) {
        text += ComposeColourCode(RedOf(colour), GreenOf(colour), BlueOf(colour));
        text += '\n';
    }
    return text;
}

std::vector<PackedColour> WithRecentColour(std::vector<PackedColour> colours, PackedColour newest) {
    // Taking the colour out before inserting it moves a repeated colour to the front.
    colours.erase(std::remove(colours.begin(), colours.end(), newest), colours.end());
    colours.insert(colours.begin(), newest);
    if (colours.size() > kRecentColoursKept) {
        colours.resize(kRecentColoursKept);
    }
    return colours;
}

std::vector<PackedColour> RecentColours::withUnsaved(std::vector<PackedColour> colours) const {
    // Going from oldest to newest leaves the latest in front: A then B over a file holding C gives
    // B, A, C.
    for (const PackedColour colour : m_unsaved) {
        colours = WithRecentColour(std::move(colours), colour);
    }
    return colours;
}

std::vector<PackedColour> RecentColours::colours() {
    if (const std::optional<std::string> text = m_file.read()) {
        m_known = ParseRecentColours(*text);
    }
    return withUnsaved(m_known);
}

void RecentColours::add(PackedColour colour) {
    m_unsaved.push_back(colour);
    std::vector<PackedColour> merged;
    const bool written = m_file.update([&](std::string_view text) {
        merged = withUnsaved(ParseRecentColours(text));
        return RecentColoursText(merged);
    });
    if (written) {
        m_known = std::move(merged);
        m_unsaved.clear();
    } else if (m_unsaved.size() > kRecentColoursKept) {
        m_unsaved.erase(m_unsaved.begin());
    }
}

void RecentColours::clear() {
    m_unsaved.clear();
    m_known.clear();
    m_file.update([](std::string_view) { return std::string(); });
}

} // namespace prismel
