// DebugScreen: the newest few log lines on the overlay, coloured by level. A tap on the block
// moves it to the other side (the centre containers keep it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "debug/debug_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace ka {

class DebugScreen : public Component {
 public:
  // ---- Settings (scene builder) ----------------------------------------------------------------
  DebugController::AnchorType _anchor = DebugController::AnchorType::BottomLeft;
  /// Font family; empty: the default font.
  std::string _fontAsset;
  int _maxMessages = 4;
  float _fontSize = 6.0f;
  std::string _normalColor = "<#FFFFFFFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _exceptionColor = "<#E35BF9FF>";

  // ---- Hooks -----------------------------------------------------------------------------------
  /// Builds the "Debug Screen" block and places it.
  void Awake() override;
  /// Re-places the block when the anchor changed.
  void Update() override;

  // ---- Operations ------------------------------------------------------------------------------
  void Log(std::string_view message);
  void LogWarning(std::string_view message);
  void LogError(std::string_view message);
  void LogException(std::string_view message);
  /// Left and right swap; the centres stay.
  void ChangeAnchorPosition();

  // ---- Properties ------------------------------------------------------------------------------
  /// The formatted lines, oldest first.
  const std::vector<std::string>& TextArray() const { return _textArray; }
  ka::Text* Text() const { return _text.get(); }
  GameObject* Element() const { return _element.get(); }

  const char* TypeName() const override { return "DebugScreen"; }

 private:
  void Add(const std::string& color, std::string_view message);
  void Place();

  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::BottomLeft;
  std::vector<std::string> _textArray;
  // The block lives in the overlay's containers, which may go first.
  Weak<GameObject> _element;
  Weak<ka::Text> _text;
};

}  // namespace ka
