// The game's two background tracks, each a little over a minute.
#pragma once
#include "dsp.h"

namespace ka::sfx {

/// "Sunny Kick": 120 BPM in C major; pad, arpeggio, bass, square lead and a pop drum kit.
Stereo BackgroundMusic1();
/// "Arena Groove": 105 BPM in G major; marimba lead, electric-piano stabs, round bass, shaker.
Stereo BackgroundMusic2();

}  // namespace ka::sfx
