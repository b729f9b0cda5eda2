#pragma once

#include "Gallery.h"

#include <lorvane/ui/LorvaneLookAndFeel.h>

/** The gallery's pictures, one function a family: each draws its widgets in their states into
    gallery and returns false when a picture could not be written or differs from its reference. */
namespace snapshot
{
bool knobs (Gallery& gallery, lorvane::ui::LorvaneLookAndFeel& lookAndFeel);
bool valueBoxes (Gallery& gallery);
bool faders (Gallery& gallery);
bool meters (Gallery& gallery);
bool segmented (Gallery& gallery);
bool ledButtons (Gallery& gallery);
bool lookAndFeelPieces (Gallery& gallery, lorvane::ui::LorvaneLookAndFeel& lookAndFeel);
bool proKnobs (Gallery& gallery);
bool proValueBoxes (Gallery& gallery);
bool topBars (Gallery& gallery);
bool plates (Gallery& gallery);
bool analyzer (Gallery& gallery);
bool editors (Gallery& gallery);
} // namespace snapshot
