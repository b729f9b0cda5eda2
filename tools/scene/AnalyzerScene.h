#pragma once

#include "KickOverBass.h"

#include <analyzer/AnalyzerComponent.h>

#include <memory>

/** A processor playing the kick-over-bass programme with its spectrum display open at the
    editor's size (976 x 292), as in a session: the audio runs in host blocks of 512 samples and
    the display refreshes every 1600 samples (30 times a second of audio). Everything runs on the
    calling thread, which must be the message thread. */
class AnalyzerScene
{
public:
    /** The display's size in the editor (pixels). */
    static constexpr int width = 976;
    static constexpr int height = 292;

    /** Host block size and samples between display refreshes (48000 / 30). */
    static constexpr int hostBlock = 512;
    static constexpr int samplesPerRefresh = 1600;

    /** A stereo track and a stereo key at 48 kHz on the engine given (0 LIVE, 1 MIX). With
        withKey false the key stays silent. factoryPreset >= 0 loads that factory preset
        before the display opens (so it shows no preset hint). */
    AnalyzerScene (int engine, bool withKey, int factoryPreset);
    ~AnalyzerScene();

    /** Plays seconds of programme, refreshing the display as it goes. */
    void play (double seconds);

    /** Sets a parameter to a plain value as one change gesture. */
    void set (const char* parameterID, float value);

    VorenAudioProcessor processor;
    std::unique_ptr<AnalyzerComponent> analyzer;

private:
    KickOverBass programme;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    bool keyed;
    int untilRefresh = samplesPerRefresh;
};
