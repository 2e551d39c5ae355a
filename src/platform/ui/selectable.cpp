/*
 * Derives one visual state from a few flags and shows it as a tint on a graphic. Pointer and
 * selection handlers change their flag and call ApplyState, which works the state out afresh
 * through currentSelectionState, so no handler needs to know what was shown before.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace ka {

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (!interactable) {
    // The press is dropped but _pointerInside stays, so a control switched on again under the
    // pointer shows as highlighted at once.
    _pointerDown = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  ApplyState();
}

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
  // Once a target has been set, even to null, the graphic on the same object is no longer used as
  // a fallback.
  if (_targetSet) return _targetGraphic.get();
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Runs before the target is replaced, so the old graphic does not keep the last tint.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTintColor(Color::white());
  _targetGraphic = graphic;
  _targetSet = true;
  ApplyState();
}

// The order of the checks is the priority. A press also selects the control, so Pressed has to
// come before Selected or it would be hidden; dragging off while held falls back to Selected.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_selected) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (_transition != Transition::ColorTint) {
    // White clears a tint left from the time when the transition was ColorTint.
    g->SetTintColor(Color::white());
    return;
  }
  Color c = _colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = _colors.normalColor; break;
    case SelectionState::Highlighted: c = _colors.highlightedColor; break;
    case SelectionState::Pressed: c = _colors.pressedColor; break;
    case SelectionState::Selected: c = _colors.selectedColor; break;
    case SelectionState::Disabled: c = _colors.disabledColor; break;
  }
  g->SetTintColor(c * _colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
  _pointerDown = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Done without asking IsInteractable, so a release is noted even if the control was switched off
  // during the press.
  _pointerDown = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Tracked while not interactable too, which keeps the flag right for when that changes.
  _pointerInside = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  ApplyState();
}

void Selectable::OnSelect() {
  _selected = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  _selected = false;
  ApplyState();
}

void Selectable::OnDisable() {
  // A switched-off control leaves its graphic as it would look untouched.
  _pointerDown = false;
  _pointerInside = false;
  _selected = false;
  // Set directly, because ApplyState would choose the disabled colour for a control that is not
  // active.
  if (Graphic* g = targetGraphic(); g && _transition == Transition::ColorTint)
    g->SetTintColor(_colors.normalColor * _colors.colorMultiplier);
}

}  // namespace ka
