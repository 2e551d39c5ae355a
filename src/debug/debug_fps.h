// DebugFPS: the frame-rate block of the overlay — frames per second and their running average,
// the process's memory, and the device facts its switches ask for, refreshed every
// _updateInterval seconds of real time. A tap on the block moves it to the other side (the
// centre containers keep it).
#pragma once
#include <cstdint>
#include <string>

#include "debug/debug_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace ka {

class DebugFPS : public Component {
 public:
  // ---- Settings (scene builder) ----------------------------------------------------------------
  DebugController::AnchorType _anchor = DebugController::AnchorType::TopLeft;
  /// Font family; empty: the default font, in bold.
  std::string _fontAsset;
  float _updateInterval = 1.0f;
  std::string _goodColor = "<#5BF96FFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _deviceColor = "<#C3C3C3FF>";
  float _primaryFontSize = 4.5f;
  float _secondaryFontSize = 4.5f;
  bool _fpsData = true;
  bool _memory = true;
  bool _platform = false;
  bool _cpuModel = false;
  bool _gpuModel = false;
  bool _gpuApi = false;
  bool _gpuSpec = false;
  bool _ramSize = false;
  bool _screenData = false;
  bool _deviceModel = false;

  // ---- Hooks -----------------------------------------------------------------------------------
  /// Builds the "Debug FPS" block and places it.
  void Awake() override;
  /// Counts the frame; re-places the block when the anchor changed; refreshes the text when the
  /// interval is over.
  void Update() override;

  // ---- Operations ------------------------------------------------------------------------------
  /// Left and right swap; the centres stay.
  void ChangeAnchorPosition();

  // ---- Properties ------------------------------------------------------------------------------
  ka::Text* Text() const { return _text.get(); }
  GameObject* Element() const { return _element.get(); }

  /// A number in the "#" / "#.##" custom format: rounded half away from zero to `decimals`
  /// places, no trailing zeros, no leading zero (0.5 -> ".5", 0 -> "").
  static std::string FormatNumber(double value, int decimals);
  /// Bytes in MB ("83.96 MB"), or "N/A" when the size is unknown (0).
  static std::string Megabytes(std::int64_t bytes);

  const char* TypeName() const override { return "DebugFPS"; }

 private:
  void Place();
  void Refresh(double now);
  const std::string& Grade(double value, double bad, double poor) const;
  void AppendDeviceFacts();
  void AppendInt(long long value);

  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::TopLeft;
  double _lastInterval = 0.0;
  int _frames = 0;
  double _framesAvg = 0.0;
  int _framesAvgTick = 0;
  std::string _fpsColor;
  std::string _fpsAvgColor;
  std::string _memColor;
  std::string _stringBuilder;
  // The block lives in the overlay's containers, which may go first.
  Weak<GameObject> _element;
  Weak<ka::Text> _text;
};

}  // namespace ka
