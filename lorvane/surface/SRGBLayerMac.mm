// The macOS half of SRGBLayer: the framework draws a window through a CAMetalLayer on its NSView;
// declaring that layer sRGB shows the panel's literal colours as authored.

#import <AppKit/AppKit.h>
#import <QuartzCore/CAMetalLayer.h>

namespace lorvane
{
void declareSRGBOnNativeView (void* nsView)
{
    if (nsView == nullptr)
        return;

    CALayer* layer = [(NSView*) nsView layer];

    if (! [layer isKindOfClass: [CAMetalLayer class]])
        return;

    CGColorSpaceRef sRGB = CGColorSpaceCreateWithName (kCGColorSpaceSRGB);
    [(CAMetalLayer*) layer setColorspace: sRGB];
    CGColorSpaceRelease (sRGB);
}
} // namespace lorvane
