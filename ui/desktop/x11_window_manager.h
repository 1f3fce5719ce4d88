#pragma once

// What the X11 parts of the window share: the toolkit's connection to the X server, atoms, and what the window
// manager says it supports. Off X11 there is no connection and nothing is supported.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace prismel::x11 {

/// Frees a reply of the X server, which xcb hands out from malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

/// A reply of the X server, freed when it goes; empty when the request failed.
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

/// The toolkit's own connection, or nullptr when the program does not run on X11.
xcb_connection_t* Connection();

/// The atom of that name, or XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

/// The root window of the default screen, or XCB_WINDOW_NONE.
xcb_window_t DefaultRoot(xcb_connection_t* connection);

/// The window's property of 32-bit items of that type, its first maxItems items; nothing when the window has no
/// such property of that type and format.
std::optional<std::vector<std::uint32_t>> ReadProperty32(xcb_connection_t* connection, xcb_window_t window,
                                                         xcb_atom_t property, xcb_atom_t type, std::uint32_t maxItems);

/// Sends a client message of 32-bit items about the window to the root window, where the window manager takes a
/// client's requests (EWMH). Does not flush.
void SendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 5>& data = {});

/// Whether the running window manager lists that atom in _NET_SUPPORTED on the root window (EWMH).
bool WindowManagerSupports(xcb_connection_t* connection, xcb_atom_t feature);

} // namespace prismel::x11
