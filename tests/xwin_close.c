/* Asks an X window to close the way a window manager does: a WM_DELETE_WINDOW
 * client message, which the window may refuse (xdotool windowclose destroys the
 * window instead, which no user can do). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

static int Supports(Display* display, Window window, Atom protocol)
{
    Atom* protocols = NULL;
    int count = 0;
    int found = 0;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found |= protocols[i] == protocol;
        XFree(protocols);
    }
    return found;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const Atom wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!Supports(display, window, wm_delete_window)) {
        fprintf(stderr, "window 0x%lx does not take WM_DELETE_WINDOW\n", (unsigned long)window);
        XCloseDisplay(display);
        return 3;
    }
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wm_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)wm_delete_window;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
