// The sample music (standard MIDI files written note by note) and sound effects (16-bit mono
// WAVE files synthesised sample by sample).
#pragma once

#include <string>

namespace samples {

std::string MakeThemeMidi();  // a calm piece in C major, 16 bars
std::string MakeBattleMidi(); // a driving piece in A minor with drums, 16 bars

std::string MakeCursorWave(); // a short blip
std::string MakeDecideWave(); // two rising tones
std::string MakeCancelWave(); // two falling tones
std::string MakeBlowWave();   // a thump with a burst of noise

} // namespace samples
