// PlayerActionButton: an on-screen action control (jump or kick). It acts when the finger goes down
// on it, not when it lifts, so a jump comes the moment the thumb lands; several fingers may each
// press one.
#pragma once
#include "platform/scene/component.h"
#include "platform/ui/event_interfaces.h"

namespace ka {

class PlayerActionButton : public Component, public IPointerDownHandler {
 public:
  enum class ActionType { Jump, Kick };

  ActionType Action() const { return _action; }
  void SetAction(ActionType action) { _action = action; }

  /// Does the action, while the round is playing.
  void Press();
  void OnPointerDown(PointerEventData& eventData) override;

  const char* TypeName() const override { return "PlayerActionButton"; }

 private:
  ActionType _action = ActionType::Jump;
};

}  // namespace ka
