// SpriteAsset: a set of sprites kept for the artists; nothing in the game reads it.
#pragma once

namespace ka {

class Sprite;

struct SpriteAsset {
  Sprite* EnemySprite = nullptr;
};

}  // namespace ka
