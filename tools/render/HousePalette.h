#pragma once

#include <juce_graphics/juce_graphics.h>

#include <lorvane/ui/Palette.h>

/** The maker's house colours, as the plug-in's panels and its analyzer draw them: the widget kit's
    palette, and the display's own shades (AARRGGBB). */
namespace HousePalette
{
// Roles of the house look and feel.
inline const juce::Colour accent { lorvane::ui::palette::accent }; // amber: values, active states
inline const juce::Colour accentDim { lorvane::ui::palette::accentDim }; // darker amber
inline const juce::Colour accentHot { lorvane::ui::palette::accentHot }; // lighter amber
inline const juce::Colour textPrimary { lorvane::ui::palette::textPrimary }; // normal text
inline const juce::Colour textSecondary { lorvane::ui::palette::textSecondary }; // headers and captions
inline const juce::Colour textDim { lorvane::ui::palette::textDim }; // scale labels
inline const juce::Colour outline { lorvane::ui::palette::outline }; // outlines and tracks
inline const juce::Colour surfaceWell { lorvane::ui::palette::surfaceWell }; // recessed wells
inline const juce::Colour signalRed { lorvane::ui::palette::signalRed }; // clip and over

// The analyzer display's panel, grid and curves.
inline const juce::Colour panel { 0xff0b0d10 }; // panel fill
inline const juce::Colour gridMajor { 0xff20252d }; // decade lines
inline const juce::Colour gridMinor { 0xff151920 }; // other grid lines
inline const juce::Colour sidechain { lorvane::ui::palette::sidechain }; // the sidechain (key) spectrum
inline const juce::Colour track { 0xff8a939f }; // the track spectrum
inline const juce::Colour outsideRange { 0x80000000 }; // shade outside the carve range
} // namespace HousePalette
