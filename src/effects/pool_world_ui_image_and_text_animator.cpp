/*
 * Puts the text on the label before the shared run starts, and returns the pop-up to this kind's
 * fixed pool.
 */
#include "effects/pool_world_ui_image_and_text_animator.h"

#include "effects/pool_controller.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace ka {

void PoolWorldUIImageAndTextAnimator::StartAnimation(const std::string& textContent) {
  // BeginRun refuses a second run too, but by then the label would already have changed.
  if (_animating) return;
  if (_text) _text->SetText(textContent);
  BeginRun();
}

void PoolWorldUIImageAndTextAnimator::ReturnToPool() {
  if (!PoolController::Instance) {
    Log::Error("POOL: [" + gameObject().name() + "] no PoolController to return it to");
    return;
  }
  PoolController::Instance->ReturnPooledObject(PoolController::PoolType::WorldUIImageAndText, gameObject());
}

}  // namespace ka
