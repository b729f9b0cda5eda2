// The plug-in window's tooltips: what every control does, in the user's words, and the tips of
// the segments of the channel and engine switches.

#include "VorenAudioProcessorEditor.h"

namespace
{
/** The phrase after every value box's tooltip. */
const juce::String typingHint ("\nDrag to adjust, Shift for fine. Double-click to type a value.");
} // namespace

// Gives the window's controls their hover texts, one fixed string each. The value boxes under the
// knobs reuse their knob's text, so the knobs come first. The texts quote figures that the engines
// define elsewhere; nothing links the two, so a change there needs a matching edit here.
void VorenAudioProcessorEditor::describeControls()
{
    trimBay->knob.setTooltip ("SC TRIM: level of the sidechain into the detector. Does not change your track's volume.");
    lowCutBay->knob.setTooltip ("LOW CUT: lower edge of the range Voren listens to and carves. Also draggable on the display.");
    attackBay->knob.setTooltip ("ATTACK: how fast the carving engages when the sidechain plays.");
    // The 24 dB is CarvingLaw::maxDepthDb, scaled by the amount and the sidechain level: at 50 %,
    // a 0 dB level asks for 12 dB and a -30 dB level for 6 dB.
    amountBay->knob.setTooltip ("AMOUNT: how deep Voren carves, up to about 24 dB per band. Start at 30 to 50 %.");
    releaseBay->knob.setTooltip ("RELEASE: how fast your track recovers when the sidechain stops (at 1 kHz).");
    // The tilt pivots at 1 kHz. With a 150 ms release and full positive tilt, 100 Hz recovers in
    // about 474 ms and 10 kHz in about 47 ms.
    tiltBay->knob.setTooltip ("REL TILT: release by frequency. Positive: slower lows, faster highs. The green curve shows it.");
    highCutBay->knob.setTooltip ("HIGH CUT: upper edge of the range Voren listens to and carves. Also draggable on the display.");

    // Reads back the tips set above, so it has to run after them; a knob described later would
    // leave its box with the typing hint alone.
    for (auto* bay : bays)
        bay->valueBox.setTooltip (bay->knob.getTooltip() + typingHint);

    // In the filter bank, a range from 22 Hz or lower to 19.5 kHz or higher plays the raw
    // sidechain instead of the sum of its bands.
    listenButton.setTooltip ("SC LISTEN: hear the sidechain as the detector hears it, within LOW CUT and HIGH CUT.");
    deltaButton.setTooltip ("DELTA: hear only what Voren removes. The most honest way to set AMOUNT.");
    perceptualButton.setTooltip ("PERCEPTUAL: weights the analysis by equal-loudness contours (ISO 226). Keeps more body in the lows.");
    focusButton.setTooltip ("FOCUS: LIVE carves only the bands where the sidechain sounds, not the whole spectrum. "
                            "LIVE only; projects made before it open with it off.");
    mixFader.setTooltip ("MIX: dry / carved blend, latency-aligned. 100 % is Voren alone.");
    mixBox.setTooltip ("Mix, in %." + typingHint);
    outputFader.setTooltip ("OUT: output level, in dB.");
    outputBox.setTooltip ("Output, in dB." + typingHint);
    lookaheadBox.setTooltip ("LOOKAHEAD: Voren hears the sidechain this much early, so the carve lands before the transient. "
                             "Adds the same time to the plug-in's latency, which your DAW compensates."
                             + typingHint);
    meterLeft.setTooltip ("Output level, left. The bar is RMS, the tick is the peak.");
    meterRight.setTooltip ("Output level, right. The bar is RMS, the tick is the peak.");
    clipButton.setTooltip ("Lights when the output clips. Click to reset.");
    topBar.previousButton.setTooltip ("Previous preset");
    topBar.nextButton.setTooltip ("Next preset");
    topBar.presetButton.setTooltip ("Preset list");
    topBar.slotAButton.setTooltip ("Setting A. Click to compare with B");
    topBar.slotBButton.setTooltip ("Setting B. Click to compare with A");
    topBar.helpButton.setTooltip ("Help and options");
    topBar.powerButton.setTooltip ("Power. Off = bypass");

    // The filter bank adds the MID change equally to left and right, which keeps their difference;
    // SIDE adds it to left and subtracts it from right, which keeps their sum.
    modeControl.tips = { "ST: carve both channels.",
                         "L: carve the left channel only.",
                         "R: carve the right channel only.",
                         "MID: carve the center only (kick, bass, vocal). The sides pass untouched.",
                         "SIDE: carve the sides only. The center passes untouched." };
    // "Untouched at rest" holds because the filter bank skips the audio when its cascade has no
    // stages.
    engineControl.tips = { "LIVE: 32-band dynamic EQ. Zero latency, untouched at rest. For tracking and writing.",
                           "MIX: high-resolution spectral engine. Denser, more surgical carving. Adds about 37 ms of latency, compensated by your DAW." };
}
