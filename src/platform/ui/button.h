// Button: a Selectable that raises onClick when pressed and released over it while interactable.
#pragma once
#include "platform/ui/event_interfaces.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace ka {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& onClick() { return _onClick; }

  /// Raises onClick as a click would (when interactable).
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  const char* TypeName() const override { return "Button"; }

 private:
  UIEvent<> _onClick;
};

}  // namespace ka
