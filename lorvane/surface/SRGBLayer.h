#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane
{
/** Declares the editor window's native drawing layer to be in the sRGB colour space, so that the
    panel's literal colours reach the screen as authored. It watches the editor and declares again
    whenever the editor's window peer changes (the peer appears when the host shows the window and
    may be replaced later).

    Only macOS has such a layer (the framework's Metal layer); on every other platform declare()
    does nothing and the watcher only keeps the editor's code the same everywhere. */
class SRGBLayer : public juce::ComponentMovementWatcher
{
public:
    /** Starts watching watchedComponent (normally the editor), which must outlive this object. */
    explicit SRGBLayer (juce::Component& watchedComponent);

    /** Applies the sRGB colour space to the native layer of the watched component's window: the
        component itself or its nearest ancestor on the desktop. Does nothing before the window is
        on screen, or when its layer is not a Metal layer. */
    void declare();

    /** Whether declare() can change anything on this platform. */
    static constexpr bool hasNativeLayer()
    {
#if JUCE_MAC
        return true;
#else
        return false;
#endif
    }

    /** The window peer appeared or was replaced: declares again. */
    void componentPeerChanged() override;

    /** Moves, resizes and visibility changes leave the layer as it is. */
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged() override;

private:
    juce::Component& watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SRGBLayer)
};
} // namespace lorvane
