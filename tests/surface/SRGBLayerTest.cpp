#include "SurfaceTestSupport.h"

#include <lorvane/surface/SRGBLayer.h>

TEST (SRGBLayer, DeclaringWithoutAWindowDoesNothingAndTheWatcherFollowsTheEditor)
{
    juce::Component parent, editor;
    parent.addAndMakeVisible (editor);

    {
        lorvane::SRGBLayer layer (editor);
        layer.declare(); // not on screen: no peer, nothing to do
        EXPECT_EQ (editor.getPeer(), nullptr);

        // Moving, resizing, hiding and re-parenting the editor reach the watcher harmlessly.
        editor.setBounds (0, 0, 1040, 788);
        editor.setVisible (false);
        juce::Component otherParent;
        otherParent.addAndMakeVisible (editor);
        layer.componentPeerChanged();
        otherParent.removeChildComponent (&editor);
    }

    // The watcher is gone: changes to the editor reach nothing.
    editor.setBounds (10, 10, 780, 591);
}

TEST (SRGBLayer, OnlyMacOSHasANativeLayerToDeclare)
{
#if JUCE_MAC
    EXPECT_TRUE (lorvane::SRGBLayer::hasNativeLayer());
#else
    EXPECT_FALSE (lorvane::SRGBLayer::hasNativeLayer());
#endif
}
