#pragma once

/** The parameters' IDs: what hosts, saved projects, states, presets and voren-render --set name
    them by. Never rename one: a saved project would lose its value. Listed in host order (see
    VorenAudioProcessor::createParameterLayout). */
namespace voren::ids
{
inline constexpr const char* amount = "amount";
inline constexpr const char* attack = "attack";
inline constexpr const char* release = "release";
inline constexpr const char* lowcut = "lowcut";
inline constexpr const char* highcut = "highcut";
inline constexpr const char* tilt = "tilt";
inline constexpr const char* mode = "mode";
inline constexpr const char* listen = "listen";
inline constexpr const char* engine = "engine";
inline constexpr const char* mix = "mix";
inline constexpr const char* psycho = "psycho";
inline constexpr const char* delta = "delta";
inline constexpr const char* intrim = "intrim";
inline constexpr const char* output = "output";
inline constexpr const char* bypass = "bypass";
inline constexpr const char* lookahead = "lookahead";
inline constexpr const char* focus = "focus";
} // namespace voren::ids
