/*
 * Holds an on/off state and mirrors it in the check mark's alpha; a left click on an interactable
 * toggle goes through SetIsOn, which notifies listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace ka {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  ShowState();
  // Raised last, so listeners find state and check mark already updated.
  _onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowState();
}

void Toggle::ShowState() {
  if (_graphic) _graphic->SetAlphaMultiplier(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace ka
