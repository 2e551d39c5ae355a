// FirstScreenLauncher: the start of a session once the player's age bracket is settled — the
// stored volumes restored, the music started and the first screen shown. The age gate runs this
// path itself once it is part of the scene; until then this component does, before the first frame.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class FirstScreenLauncher : public Component {
 public:
  void Start() override;
  const char* TypeName() const override { return "FirstScreenLauncher"; }
};

}  // namespace ka
