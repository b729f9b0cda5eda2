#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace lorvane
{
/** The editor's window-size record and the usable area of the screen its sizing rules rest on.
    One per editor, filled by the editor at construction. Message thread only. */
struct WindowSize
{
    /** The editor. */
    juce::Component* owner = nullptr;

    /** The settings name of the editor's preferences (for example "Voren"). */
    juce::String settingsName;

    /** The design space the editor lays out in (pixels at scale 1). */
    int designWidth = 1040;
    int designHeight = 788;

    /** Smallest and largest window width (pixels): three quarters and one and a half times the
        design width. */
    int minWidth = 780;
    int maxWidth = 1560;

    /** The user's saved default width (pixels), 0 when none. */
    int savedWidth = 0;

    /** False until the editor's constructor has sized the window. */
    bool ready = false;

    /** The usable width and height (whole logical pixels) of the display under the mouse pointer,
        or, with no display at all, maxWidth and the design height scaled to it, rounded. */
    std::pair<int, int> usableScreen() const;

    /** usableScreen for a list of displays and a pointer position (logical pixels). */
    std::pair<int, int> usableScreenOf (const juce::Array<juce::Displays::Display>& displays, juce::Point<float> pointer) const;

    /** The display a pointer position (whole logical pixels) chooses: the first whose total area
        contains it (left and top edges inside, right and bottom edges outside), else the one whose
        total-area centre is nearest (on equal distances the later one), else the first main
        display; null for an empty list. */
    static const juce::Displays::Display* chooseDisplay (const juce::Array<juce::Displays::Display>& displays, juce::Point<int> pointer);
};
} // namespace lorvane
