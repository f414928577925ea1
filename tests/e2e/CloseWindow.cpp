// Asks an X11 window to close the way a window manager does when the user
// clicks its close button: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW. The application then runs its own close path.
//
// A bare X server without a window manager knows none of the protocol atoms,
// and JUCE looks them up only if they exist when it opens the display: run
// "--intern" once after the server starts (keep it from resetting with
// -noreset) so that the application's windows take part in the protocol.
//
// usage: morvanta_close_window WINDOW_ID   (decimal or 0x hexadecimal)
//        morvanta_close_window --intern
// exit:  0 done, 2 bad argument or no display

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }

    const bool internOnly = std::strcmp (argv[1], "--intern") == 0;
    const auto window = (Window) std::strtoul (argv[1], nullptr, 0);
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr || (window == 0 && ! internOnly))
    {
        std::fprintf (stderr, "no display or no window\n");
        return 2;
    }

    if (internOnly)
    {
        for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
            XInternAtom (display, name, False);

        XCloseDisplay (display);
        return 0;
    }

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;

    const Status sent = XSendEvent (display, window, False, NoEventMask, &event);
    XSync (display, False);
    XCloseDisplay (display);
    return sent != 0 ? 0 : 2;
}
