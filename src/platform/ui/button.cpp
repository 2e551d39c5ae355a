/*
 * Turns a left click, or a direct call, into the onClick event while the button is interactable.
 */
#include "platform/ui/button.h"

#include "platform/ui/pointer_event_data.h"

namespace ka {

void Button::Press() {
  if (!IsInteractable()) return;
  _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace ka
