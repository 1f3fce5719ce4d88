/* Starts a program and prints, in microseconds, how long it took from exec to the first drawing into a top-level
 * window with the given name. The program is left running; its process id is printed first.
 *
 *   first_frame NAME PROGRAM [ARGUMENTS...]   ->   "pid 1234\nfirst_frame_us 81234\n"
 *
 * NAME "*" takes any window that has a name, for programs whose titles vary.
 * Every window created on the root is watched with the X Damage extension from the moment it exists, so the
 * first drawing is never missed; a drawing counts once the window carries the name. */

#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static int has_name(Display* display, Window window, const char* name) {
    const int any = strcmp(name, "*") == 0;
    char* found = NULL;
    int same = 0;
    if (XFetchName(display, window, &found) && found != NULL) {
        same = any ? found[0] != '\0' : strcmp(found, name) == 0;
        XFree(found);
    }
    if (!same) {
        XTextProperty property;
        if (XGetWMName(display, window, &property) && property.value != NULL) {
            same = any ? property.nitems > 0 : strcmp((const char*)property.value, name) == 0;
            XFree(property.value);
        }
    }
    return same;
}

static int ignore_errors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0; /* windows may vanish between their creation and our request */
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s NAME PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const char* name = argv[1];
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_frame: cannot open the display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "first_frame: the X server has no Damage extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double started = now_us();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror("first_frame: exec");
        _exit(127);
    }
    printf("pid %d\n", (int)child);
    fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
            if (has_name(display, damage->drawable, name)) {
                printf("first_frame_us %.0f\n", now_us() - started);
                fflush(stdout);
                XCloseDisplay(display);
                return 0;
            }
            XDamageSubtract(display, damage->damage, None, None);
        }
    }
}
