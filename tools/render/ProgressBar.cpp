#include "ProgressBar.h"

#include <cstdio>

namespace
{
constexpr int barWidth = 40; // characters between the brackets
constexpr int permille = 1000; // the bar shows tenths of a percent
constexpr juce::uint32 redrawMs = 50; // and is redrawn at most 20 times a second
} // namespace

ProgressBar::ProgressBar (bool shouldShow)
    : enabled (shouldShow)
    , startMs (juce::Time::getMillisecondCounter())
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::update (double done)
{
    if (! enabled)
        return;

    const int now = juce::jlimit (0, permille, (int) (done * permille));
    const auto nowMs = juce::Time::getMillisecondCounter();

    if (now == shownPermille || (now < permille && shownPermille >= 0 && nowMs - drawnMs < redrawMs))
        return;

    shownPermille = now;
    drawnMs = nowMs;
    const int filled = now * barWidth / permille;
    const double elapsed = (nowMs - startMs) * 0.001; // seconds
    const double remaining = now > 0 ? elapsed * (permille - now) / now : 0.0;

    juce::String line ("\rrendering [");
    line << juce::String::repeatedString ("#", filled) << juce::String::repeatedString ("-", barWidth - filled)
         << "] " << juce::String (now * 100.0 / permille, 1) << " %";

    if (now > 0 && now < permille)
        line << ", " << juce::String (remaining, 1) << " s left ";

    std::fputs (line.toRawUTF8(), stderr);
    std::fflush (stderr);
}

void ProgressBar::finish()
{
    if (! enabled || shownPermille < 0)
        return;

    // Carriage return, clear to the end of the line (the terminal's erase-in-line sequence).
    std::fputs ("\r\033[K", stderr);
    std::fflush (stderr);
    shownPermille = -1;
}
