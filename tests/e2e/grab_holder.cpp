// Another program that holds the pointer or the keyboard, as an open menu or a screen locker does: grab_holder
// pointer|keyboard takes an active grab of that device on the root window of the X display in DISPLAY, says
// "grabbed" on standard output once it has it, and keeps it until it is ended or the X server goes.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool pointer = argc == 2 && std::strcmp(argv[1], "pointer") == 0;
    if (argc != 2 || (!pointer && std::strcmp(argv[1], "keyboard") != 0)) {
        std::fprintf(stderr, "usage: grab_holder pointer|keyboard\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "grab_holder: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::uint8_t status = 0;
    if (pointer) {
        xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
            connection,
            xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
            nullptr);
        status = reply != nullptr ? reply->status : 0xFF;
        std::free(reply);
    } else {
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
            connection,
            xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        status = reply != nullptr ? reply->status : 0xFF;
        std::free(reply);
    }
    if (status != XCB_GRAB_STATUS_SUCCESS) {
        std::fprintf(stderr, "grab_holder: the %s grab failed (status %d)\n", argv[1], status);
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        std::free(event);
    }
    return 0;
}
