// DevArena: a stand-in scene until the game scene exists — floor, ceiling and walls, a handful of
// bouncing bodies, a character, a star and a few sparks, with a line of text on top. A click or
// tap pushes the bodies towards the pointer; Space throws them all upwards.
#pragma once

namespace ka {

class Scene;

class DevArena {
 public:
  /// Builds the arena into `scene` (which must be empty and not yet activated).
  static void Build(Scene& scene);
};

}  // namespace ka
