// Toggle: an on/off switch. A click flips isOn; the check-mark graphic shows while it is on.
#pragma once
#include "platform/ui/event_interfaces.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace ka {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return _isOn; }
  /// Sets the state; raises onValueChanged when it changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  /// The check mark (optional).
  Graphic* graphic() const { return _graphic; }
  void SetGraphic(Graphic* graphic);
  UIEvent<bool>& onValueChanged() { return _onValueChanged; }

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override { ShowState(); }
  const char* TypeName() const override { return "Toggle"; }

 private:
  void ShowState();

  bool _isOn = true;
  Graphic* _graphic = nullptr;
  UIEvent<bool> _onValueChanged;
};

}  // namespace ka
