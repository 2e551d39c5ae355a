// InputField: a line of text the player types into.
//
// A press on the field focuses it (it takes the EventSystem's selection); typed text is added at
// the end, Backspace removes the last character. Focus ends when the selection moves elsewhere (a
// press on anything else) or on Enter; then onEndEdit is raised with the text. onValueChanged is
// raised on every change, typed or set. IntegerNumber fields take digits and a leading minus sign
// only; DecimalNumber ones also one decimal point. The text component shows the text, the
// placeholder shows while it is empty, and a blinking caret while focused (the text's colour, two
// pixels wide, unless set otherwise).
#pragma once
#include <optional>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace ka {

class Graphic;
class Image;
class Text;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  const std::string& text() const { return _text; }
  /// Sets the text (cut to the content type and limit); raises onValueChanged when it changes.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  Text* textComponent() const { return _textComponent; }
  void SetTextComponent(Text* text) { _textComponent = text; Refresh(); }
  Graphic* placeholder() const { return _placeholder; }
  void SetPlaceholder(Graphic* placeholder) { _placeholder = placeholder; Refresh(); }
  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType type) { _contentType = type; Set(_text, true); }
  /// Most characters the text may hold (0: no limit).
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; Set(_text, true); }

  /// The caret's colour (none: the text's) and width in UI units (0: two pixels).
  void SetCaretColor(std::optional<Color> color) { _caretColor = color; }
  void SetCaretWidth(float width) { _caretWidth = width > 0.0f ? width : 0.0f; }
  /// The caret while it shows, else nullptr.
  GameObject* caret() const;

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  UIEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
  UIEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDeselect() override;
  void Awake() override { Refresh(); }
  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "InputField"; }

 private:
  void Set(const std::string& text, bool notify);
  /// The part of `text` this field accepts, appended to `base`.
  std::string Accept(const std::string& base, const std::string& typed) const;
  void Refresh();
  void UpdateCaret();

  std::string _text;
  Text* _textComponent = nullptr;
  Graphic* _placeholder = nullptr;
  ContentType _contentType = ContentType::Standard;
  int _characterLimit = 0;
  bool _focused = false;
  double _caretStart = 0.0;
  std::optional<Color> _caretColor;
  float _caretWidth = 0.0f;
  Weak<GameObject> _caret;
  UIEvent<const std::string&> _onValueChanged;
  UIEvent<const std::string&> _onEndEdit;
};

}  // namespace ka
