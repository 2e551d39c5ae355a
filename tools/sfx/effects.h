// The game's sound effects, each a short mono sound.
#pragma once
#include "dsp.h"

namespace ka::sfx {

Stereo ButtonClick();
Stereo MissionComplete();
Stereo MissionClaim();
Stereo CollectStar();
Stereo KickBall();
Stereo HitEnemy();
Stereo LoseHeart();

}  // namespace ka::sfx
