/*
 * Keeps the newest log lines in memory and shows them as one text block on the overlay. Each Log
 * call goes through Add, which colours the line, drops the oldest and rewrites the whole text.
 * Awake gets the block from the DebugController, and Update moves it when the anchor has changed.
 */
#include "debug/debug_screen.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace ka {

void DebugScreen::Awake() {
  if (!enabled()) return;
  DebugController* controller = DebugController::Instance;
  if (!controller || DebugController::IsDuplicate(gameObject())) return;
  ka::Text* text = nullptr;
  // The block keeps this callback, so a weak handle lets a tap do nothing once the component is
  // gone.
  Weak<DebugScreen> self(this);
  _element = controller->CreateBlock("Debug Screen", _fontAsset, _fontSize, [self] {
    if (DebugScreen* s = self.get()) s->ChangeAnchorPosition();
  }, text);
  _text = text;
  Place();
}

void DebugScreen::Update() {
  if (_anchor != _previousAnchor) Place();
}

void DebugScreen::Log(std::string_view message) { Add(_normalColor, message); }
void DebugScreen::LogWarning(std::string_view message) { Add(_warningColor, message); }
void DebugScreen::LogError(std::string_view message) { Add(_errorColor, message); }
void DebugScreen::LogException(std::string_view message) { Add(_exceptionColor, message); }

void DebugScreen::ChangeAnchorPosition() { _anchor = DebugController::Toggled(_anchor); }

void DebugScreen::Add(const std::string& color, std::string_view message) {
  if (!enabled()) return;
  std::string line = color;
  line += message;
  line += "</color>\n";
  // At least one line is kept, even for a limit of 0 or less. With a limit of 4 and four lines
  // held, one is erased before the new one goes in.
  const std::size_t max = _maxMessages > 1 ? static_cast<std::size_t>(_maxMessages) : 1;
  while (_textArray.size() >= max) _textArray.erase(_textArray.begin());
  _textArray.push_back(std::move(line));
  ka::Text* text = _text.get();
  // Without a block the line is still stored, so TextArray stays up to date.
  if (!text) return;
  std::string all;
  for (const std::string& l : _textArray) all += l;
  text->SetText(std::move(all));
}

// In a shared container the log sits below the frame-rate block at the top of the screen and
// above it at the bottom.
void DebugScreen::Place() {
  _previousAnchor = _anchor;
  DebugController* controller = DebugController::Instance;
  GameObject* element = _element.get();
  ka::Text* text = _text.get();
  if (!controller || !element || !text) return;
  controller->SetAnchorPosition(_anchor, *element, *text);
  if (DebugController::IsBottom(_anchor))
    element->SetAsFirstSibling();
  else
    element->SetAsLastSibling();
}

}  // namespace ka
