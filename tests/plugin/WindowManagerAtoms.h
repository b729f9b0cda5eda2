#pragma once

// For the tests that open a hosted plug-in's window on a bare virtual display.

#include <dlfcn.h>

namespace hostedtest
{
/** JUCE 7.0.5 looks up WM_PROTOCOLS, WM_STATE and a few more window-manager atoms only if they
    already exist on the X server, and then uses them unchecked when it creates a window. On a bare
    virtual display (no window manager, no other client) none exists yet, so the first window's
    XChangeProperty of WM_PROTOCOLS fails with BadAtom (atom 0). Creates them through a connection
    of our own, as a window manager's start would; false when there is no display or no Xlib.
    It must run before anything opens the display: each copy of the framework (the host's, and
    the plug-in's inside its binary) reads the atoms once, when it connects. */
/** The connection createWindowManagerAtoms keeps open, held here so that a leak checker sees it
    kept on purpose. */
inline void* keptDisplay = nullptr;

inline bool createWindowManagerAtoms()
{
    // Xlib stays loaded and the connection open for the whole run: a server without clients
    // resets, and a reset forgets every atom.
    auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

    if (xlib == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);

    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (xlib, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<InternAtom> (dlsym (xlib, "XInternAtom"));
    auto* display = openDisplay != nullptr && internAtom != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr)
        return false;

    keptDisplay = display;

    bool created = true;

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        created = internAtom (display, name, 0) != 0 && created;

    return created;
}
} // namespace hostedtest
