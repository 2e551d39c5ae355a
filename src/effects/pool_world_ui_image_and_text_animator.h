// PoolWorldUIImageAndTextAnimator: the pop-up of the WorldUIImageAndText pool — an image and a
// label that take the text they are started with.
#pragma once
#include <string>

#include "effects/pool_world_ui_animator.h"

namespace ka {

class PoolWorldUIImageAndTextAnimator : public PoolWorldUIAnimator {
 public:
  /// If no run is in progress: the label shows `textContent` and the run starts. A start during
  /// a run changes nothing, not even the text.
  void StartAnimation(const std::string& textContent);

  const char* TypeName() const override { return "PoolWorldUIImageAndTextAnimator"; }

 protected:
  void ReturnToPool() override;
};

}  // namespace ka
