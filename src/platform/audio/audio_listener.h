// AudioListener: the ears of the scene. Its volume is global and scales every source that does
// not ignore it (sources with ignoreListenerVolume, such as music, keep their level).
#pragma once
#include "platform/scene/component.h"

namespace ka {

class AudioListener : public Component {
 public:
  static float volume() { return s_volume; }
  /// Clamped to [0, 1].
  static void SetVolume(float volume);

  const char* TypeName() const override { return "AudioListener"; }

 private:
  static float s_volume;
};

}  // namespace ka
