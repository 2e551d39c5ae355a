// Dropdown: a caption showing the chosen option; a click opens the list of options under it (or
// above it, when there is no room below) on top of the whole canvas, with a see-through blocker
// behind the list that closes it when pressed elsewhere. Choosing an option sets the value.
#pragma once
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/object.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace ka {

class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    Sprite* image = nullptr;
  };

  const std::vector<OptionData>& options() const { return _options; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  /// Index of the chosen option.
  int value() const { return _value; }
  /// Clamps to the options; raises onValueChanged when it changes.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  UIEvent<int>& onValueChanged() { return _onValueChanged; }
  /// Raised when the player picks an option from the open list, the chosen one included (a
  /// placeholder caption must go even when the value stays).
  UIEvent<int>& onItemChosen() { return _onItemChosen; }

  Text* captionText() const { return _captionText; }
  void SetCaptionText(Text* text) { _captionText = text; RefreshShownValue(); }
  /// Shows the chosen option's text in the caption.
  void RefreshShownValue();

  /// Height of one option in the list (UI units; 0: the dropdown's own height).
  float itemHeight() const { return _itemHeight; }
  void SetItemHeight(float height) { _itemHeight = height; }
  Color listColor() const { return _listColor; }
  void SetListColor(Color color) { _listColor = color; }
  Color itemTextColor() const { return _itemTextColor; }
  void SetItemTextColor(Color color) { _itemTextColor = color; }
  Color selectedItemColor() const { return _selectedItemColor; }
  void SetSelectedItemColor(Color color) { _selectedItemColor = color; }

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(_list); }
  /// The open list's object (empty when closed), for tests and tools.
  GameObject* list() const { return _list.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;
  void OnDestroy() override { Hide(); }
  const char* TypeName() const override { return "Dropdown"; }

 private:
  void Set(int value, bool notify);

  std::vector<OptionData> _options;
  int _value = 0;
  Text* _captionText = nullptr;
  float _itemHeight = 0.0f;
  Color _listColor = Color::white();
  Color _itemTextColor = Color::FromBytes(50, 50, 50);
  Color _selectedItemColor = Color::FromBytes(200, 225, 255);
  UIEvent<int> _onValueChanged;
  UIEvent<int> _onItemChosen;
  Weak<GameObject> _list;
  Weak<GameObject> _blocker;
};

}  // namespace ka
