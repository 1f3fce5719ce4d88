#pragma once

// The recent colours' file in memory, for the tests of the list and of its menus: shared by as many copies of the
// program as a test makes, and able to fail.

#include "core/recent_colours.h"

namespace prismel::testing {

class MemoryRecentColoursFile : public RecentColoursFile {
public:
    std::optional<std::string> read() override {
        ++reads;
        return failing ? std::nullopt : std::optional<std::string>(text);
    }
    bool update(const std::function<std::string(std::string_view)>& change) override {
        ++updates;
        if (failing) {
            return false;
        }
        text = change(text);
        return true;
    }

    std::string text;
    bool failing = false;
    int reads = 0;
    int updates = 0;
};

} // namespace prismel::testing
