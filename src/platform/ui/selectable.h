// Selectable: the base of the controls a pointer works (Button, Toggle, Slider, Dropdown,
// InputField). It tracks the pointer over and on it and shows its state on the target graphic
// as a colour tint: normal, highlighted (pointer over), pressed (held down with the pointer over
// it), selected (it has the EventSystem's selection) and disabled (not interactable).
#pragma once
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/event_interfaces.h"

namespace ka {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  /// Whether the control responds to the pointer ("pressable").
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Interactable, enabled and on an active object.
  bool IsInteractable() const;

  Transition transition() const { return _transition; }
  void SetTransition(Transition transition) { _transition = transition; ApplyState(); }
  ColorBlock colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; ApplyState(); }
  /// The graphic that shows the state (the Graphic on the same object unless set).
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  void OnEnable() override { ApplyState(); }
  void OnDisable() override;

 protected:
  /// Shows the current state on the target graphic.
  void ApplyState();
  bool selected() const { return _selected; }

 private:
  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors{};
  Weak<Graphic> _targetGraphic;
  bool _targetSet = false;
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _selected = false;
};

}  // namespace ka
