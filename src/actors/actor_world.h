// ActorWorld: what every actor asks the round before it acts, and the bookkeeping shared by actors
// that find each other through contacts.
#pragma once
#include "audio/audio_controller.h"
#include "core/world_controller.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace ka {

class ActorWorld {
 public:
  /// WorldController::GamePlaying, false without a world controller.
  static bool GamePlaying() { return WorldController::Instance && WorldController::Instance->GamePlaying(); }

  static bool TutorialStepIs(WorldController::TutorialStep step) {
    return WorldController::Instance && WorldController::Instance->GetCurrentTutorialStep() == step;
  }
  /// Reports the tutorial step done, when it is the current one.
  static void ReportTutorialStep(WorldController::TutorialStep step) {
    if (TutorialStepIs(step)) WorldController::Instance->TutorialStepSucceeded();
  }

  static bool TutorialActive() { return WorldController::Instance && WorldController::Instance->TutorialActive(); }

  /// Where spawned things go: the world root, else the given fallback.
  static Transform* WorldTransform(Transform* fallback) {
    Transform* w = WorldController::Instance ? WorldController::Instance->WorldTransform() : nullptr;
    return w ? w : fallback;
  }

  static void PlaySoundEffect(AudioController::SoundEffectType effect) {
    if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(effect);
  }

  /// Moves the object to the named physics layer (logged and left alone when there is none).
  static void SetLayer(GameObject& object, const char* layerName);

  /// The T on the object a contact is with, or on the object of its body.
  template <class T> static T* Find(const Collision2D& collision) { return Find<T>(collision.collider()); }
  template <class T> static T* Find(const Collider2D& collider) {
    if (T* t = collider.gameObject().GetComponent<T>()) return t;
    if (Rigidbody2D* body = collider.attachedRigidbody()) return body->gameObject().GetComponent<T>();
    return nullptr;
  }
};

}  // namespace ka
