#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::ui::palette
{
/* The house colours by role, as 0xAARRGGBB. The kit has no run-time theme: every drawing uses
   these constants or a one-off shade written beside the drawing that uses it. */

/** Amber accent: value arcs, selected and active states, slider-box text, ticks, "on" outlines. */
constexpr juce::uint32 accent = 0xFFF0A63C;
/** Darker amber: keyboard-focus outline, value arc of a disabled control, text box being edited. */
constexpr juce::uint32 accentDim = 0xFFA97728;
/** Lighter amber: value arc while the pointer is over it or dragging it. */
constexpr juce::uint32 accentHot = 0xFFF3B763;
/** Amber at alpha 0x4C: text selection highlight. */
constexpr juce::uint32 accentWash = 0x4CF0A63C;

/** Normal text on dark backgrounds. */
constexpr juce::uint32 textPrimary = 0xFFC9CED6;
/** Section headers and plate captions. */
constexpr juce::uint32 textSecondary = 0xFFAEB5BF;
/** Text of disabled menu items. */
constexpr juce::uint32 textDisabled = 0xFF98A1AD;
/** Arrows, scale labels and secondary captions. */
constexpr juce::uint32 textDim = 0xFF6D7683;

/** Outlines, knob and fader tracks, inactive borders. */
constexpr juce::uint32 outline = 0xFF2E343C;
/** Tooltip background. */
constexpr juce::uint32 surfaceTooltip = 0xFF262B32;
/** Alert window and pop-up menu background. */
constexpr juce::uint32 surfaceMenu = 0xFF1D2127;
/** Combo box and text-button fill. */
constexpr juce::uint32 surfaceField = 0xFF1E2228;
/** Recessed wells: value boxes, meters, text being edited. */
constexpr juce::uint32 surfaceWell = 0xFF101317;
/** Pop-up menu border and separator line. */
constexpr juce::uint32 edgeDark = 0xFF0A0C0F;
/** White at alpha 0x0F: the light edge under dark lines. */
constexpr juce::uint32 hairlineLight = 0x0FFFFFFF;

/** Clip and over indications. */
constexpr juce::uint32 signalRed = 0xFFFF4530;
/** Green "on" lamp. */
constexpr juce::uint32 signalGreen = 0xFF57D97A;

/** The product's three control families, shared by the knobs and the spectrum display that
    shows what they act on: blue for the sidechain (its trim, its spectrum), light grey for the
    filters (their knobs, their handles), green for timing (attack, release, the release curve). */
constexpr juce::uint32 sidechain = 0xFF5FA8D3;
constexpr juce::uint32 filter = 0xFFD4DAE2;
constexpr juce::uint32 timing = 0xFF3FCF9E;

/** argb with its alpha replaced (0 to 255). */
constexpr juce::uint32 withAlpha (juce::uint32 argb, juce::uint32 alpha) { return (alpha << 24) | (argb & 0x00FFFFFFu); }

/** The colour of a palette entry. */
inline juce::Colour colour (juce::uint32 argb) { return juce::Colour (argb); }
} // namespace lorvane::ui::palette
