/*
 * Holds a line of text, edits it from the frame's keys and shows it with a blinking caret. Text
 * set by code and text typed by the player both pass through Accept, then Refresh, then the change
 * event. Focus lets Update read the keys; it ends through DeactivateInputField, whether by Enter,
 * deselection, disabling or the field no longer being interactable.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

// Reads the UTF-8 length from the lead byte: 0xC3 shifted right by 5 is 6, so two bytes. A stray
// continuation byte counts as 1, which keeps the caller's loop moving forward.
std::size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::size_t CountCodepoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Pops continuation bytes up to and including the lead byte, so a two-byte character goes in one
// step. An empty string stays empty.
void RemoveLastCodepoint(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

constexpr double kBlinkPeriod = 1.06;  // on for half of it

}  // namespace

// Only `typed` is filtered; `base` is kept as it is, though it counts towards the limit and the
// minus and point rules.
std::string InputField::Accept(const std::string& base, const std::string& typed) const {
  std::string out = base;
  for (std::size_t i = 0; i < typed.size();) {
    // A sequence cut short at the end of the input is clipped to the bytes that remain.
    const std::size_t n = std::min(CodepointLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    const std::string cp = typed.substr(i, n);
    i += n;
    if (cp == "\n" || cp == "\r" || cp == "\t") continue;
    if (_characterLimit > 0 && CountCodepoints(out) >= static_cast<std::size_t>(_characterLimit)) break;
    if (_contentType != ContentType::Standard) {
      // A multi-byte character becomes '\0' here and fails each test below. Typing "-5-.2.3" into
      // an empty field gives "-5.23" as DecimalNumber and "-523" as IntegerNumber.
      const char c = cp.size() == 1 ? cp[0] : '\0';
      const bool digit = c >= '0' && c <= '9';
      const bool minus = c == '-' && out.empty();
      const bool point = _contentType == ContentType::DecimalNumber && c == '.' && out.find('.') == std::string::npos;
      if (!digit && !minus && !point) continue;
    }
    out += cp;
  }
  return out;
}

void InputField::Set(const std::string& text, bool notify) {
  // Built as a separate string because `text` may be _text itself, as when the content type or
  // limit changes.
  const std::string accepted = Accept({}, text);
  if (accepted == _text) {
    Refresh();
    return;
  }
  _text = accepted;
  Refresh();
  if (notify) _onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (_textComponent) _textComponent->SetText(_text);
  if (_placeholder) _placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Only new focus restarts the blink; pressing a field already focused leaves its phase alone.
  if (!_focused) _caretStart = Time::RealtimeSinceStartup();
  _focused = true;
  UpdateCaret();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a handler that deactivates the field again stops at the check
  // above and onEndEdit is raised once.
  _focused = false;
  UpdateCaret();
  _onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!_focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::string next = _text;
  // Backspace comes before the typed text, so it makes room in a full field: with limit 3, "abc"
  // plus Backspace and "d" in one frame gives "abd".
  if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCodepoint(next);
  next = Accept(next, Input::inputString());
  if (next != _text) {
    _text = next;
    Refresh();
    _onValueChanged.Invoke(_text);
    _caretStart = Time::RealtimeSinceStartup();
  }
  // Handled after the typed text, so characters from the same frame are in the text that onEndEdit
  // receives.
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    return;
  }
  UpdateCaret();
}

GameObject* InputField::caret() const {
  GameObject* caret = _caret.get();
  return caret && caret->activeSelf() ? caret : nullptr;
}

void InputField::UpdateCaret() {
  // Shown for the first 0.53 s of each 1.06 s period: hidden 0.7 s after _caretStart, shown again
  // at 1.3 s.
  const bool show = _focused && _textComponent &&
                    std::fmod(Time::RealtimeSinceStartup() - _caretStart, kBlinkPeriod) < kBlinkPeriod * 0.5;
  GameObject* caret = _caret.get();
  if (!show) {
    if (caret) caret->SetActive(false);
    return;
  }
  auto* textRect = _textComponent->rectTransform();
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!textRect || !self) return;
  // Made the first time it shows, then hidden and reused. It is no raycast target, so it cannot
  // take presses meant for the field.
  if (!caret) {
    caret = &gameObject().CreateChildAs<RectTransform>("Caret");
    Image& image = caret->AddComponent<Image>();
    image.SetRaycastTarget(false);
    _caret = caret;
  }
  caret->SetActive(true);
  if (auto* image = caret->GetComponent<Image>()) image->SetColor(_caretColor.value_or(_textComponent->color()));

  // The caret stands after the last character (or where the first would go).
  const Text::Layout laid = _textComponent->LaidOut();
  const Rect r = textRect->rect();
  const float lineH = _textComponent->fontSize() * 1.15f;
  float x = r.xMin() + r.width * HorizontalAlignment(_textComponent->alignment());
  float top = r.yMax() - (r.height - lineH) * VerticalAlignmentFromTop(_textComponent->alignment());
  if (!laid.lines.empty() && !laid.lines.back().runs.empty()) {
    const Text::LineRun& last = laid.lines.back().runs.back();
    x = last.x + last.width;
    top = last.top;
  }
  // Dividing by the pixel scale keeps the default at two pixels: at scale 2 it is 1 unit wide.
  const float width = _caretWidth > 0.0f ? _caretWidth : 2.0f / _textComponent->PixelScale();
  auto& caretRect = static_cast<RectTransform&>(caret->transform());
  // With the pivot at the top left, the position set below is the caret's top-left corner.
  caretRect.SetPivot({0.0f, 1.0f});
  caretRect.SetSizeDelta({width, lineH});
  caretRect.SetPosition(textRect->TransformPoint({x, top, 0.0f}));
  caretRect.SetAsLastSibling();
}

}  // namespace ka
