#pragma once

#include <juce_graphics/juce_graphics.h>

/** The maker's house colours (AARRGGBB), as the plug-in's panels and its analyzer draw them. */
namespace HousePalette
{
// Roles of the house look and feel.
inline const juce::Colour accent { 0xfff0a63c }; // amber: values, active states
inline const juce::Colour accentDim { 0xffa97728 }; // darker amber
inline const juce::Colour accentHot { 0xfff3b763 }; // lighter amber
inline const juce::Colour textPrimary { 0xffc9ced6 }; // normal text
inline const juce::Colour textSecondary { 0xffaeb5bf }; // headers and captions
inline const juce::Colour textDim { 0xff6d7683 }; // scale labels
inline const juce::Colour outline { 0xff2e343c }; // outlines and tracks
inline const juce::Colour surfaceWell { 0xff101317 }; // recessed wells
inline const juce::Colour signalRed { 0xffff4530 }; // clip and over

// The analyzer display's panel, grid and curves.
inline const juce::Colour panel { 0xff0b0d10 }; // panel fill
inline const juce::Colour gridMajor { 0xff20252d }; // decade lines
inline const juce::Colour gridMinor { 0xff151920 }; // other grid lines
inline const juce::Colour sidechain { 0xff5fa8d3 }; // the sidechain (key) spectrum
inline const juce::Colour track { 0xff8a939f }; // the track spectrum
inline const juce::Colour outsideRange { 0x80000000 }; // shade outside the carve range
} // namespace HousePalette
