#include "SRGBLayer.h"

namespace lorvane
{
#if JUCE_MAC
// In SRGBLayerMac.mm: sets the sRGB colour space on the layer of an NSView when it is a
// CAMetalLayer.
void declareSRGBOnNativeView (void* nsView);
#endif

SRGBLayer::SRGBLayer (juce::Component& watchedComponent)
    : juce::ComponentMovementWatcher (&watchedComponent)
    , watched (watchedComponent)
{
}

void SRGBLayer::declare()
{
    auto* peer = watched.getPeer(); // the peer of the component or of its ancestor on the desktop

    if (peer == nullptr)
        return;

#if JUCE_MAC
    declareSRGBOnNativeView (peer->getNativeHandle());
#endif
}

void SRGBLayer::componentPeerChanged()
{
    declare();
}

void SRGBLayer::componentMovedOrResized (bool, bool)
{
}

void SRGBLayer::componentVisibilityChanged()
{
}
} // namespace lorvane
