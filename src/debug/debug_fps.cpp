/*
 * Counts frames and, each time the update interval has passed, turns the count into coloured text
 * for a block on the debug overlay. Awake gets the block from the DebugController; from then on
 * Update drives everything: it moves the block after an anchor change, counts the frame and calls
 * Refresh when due. Refresh and its append helpers all write into _stringBuilder, so the helpers
 * belong between its clearing and the final SetText. The block and its text are held weakly, so
 * each use checks that they still exist.
 */
#include "debug/debug_fps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/render/screen.h"
#include "platform/time/time.h"

namespace ka {
namespace {

constexpr double kBytesToMegabytes = 9.536743e-7;  // 1 / 1,048,576

// Shortest text that reads back as the same float ("4.5", "96").
std::string Shortest(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// A shader level 45 reads "4.5"; anything outside 10..99 is not a level we can show.
std::string ShaderModel(int level) {
  if (level < 10 || level > 99) return Device::kNotAvailable;
  return std::to_string(level / 10) + "." + std::to_string(level % 10);
}

}  // namespace

// Bytes as "83.96 MB"; a size the machine does not tell (0) reads "N/A", not an empty number.
std::string DebugFPS::Megabytes(std::int64_t bytes) {
  if (bytes <= 0) return Device::kNotAvailable;
  return FormatNumber(static_cast<double>(bytes) * kBytesToMegabytes, 2) + " MB";
}

std::string DebugFPS::FormatNumber(double value, int decimals) {
  // Infinity and NaN give an empty string, since the trimming below only makes sense on digits.
  if (!std::isfinite(value)) return {};
  decimals = std::clamp(decimals, 0, 9);
  // Rounding is done before printing because printf rounds exact ties to even: 0.125 at two places
  // becomes 0.13 here, where "%.2f" alone would print 0.12.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;  // half away from zero
  char buf[64];
  // Printed without its sign, so the zero trimming finds a digit first. snprintf returns the
  // length it wanted to write, hence the clamp that keeps the view inside the buffer for huge
  // values.
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(rounded));
  std::string_view digits(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  // Only a text with a decimal point is trimmed, or "100" would shrink to "1". The loop stops at
  // the point at the latest: "96.00" becomes "96." and then "96".
  if (digits.find('.') != std::string_view::npos) {
    while (digits.back() == '0') digits.remove_suffix(1);
    if (digits.back() == '.') digits.remove_suffix(1);
  }
  if (digits.starts_with('0')) digits.remove_prefix(1);  // "#" shows no leading zero
  std::string s;
  // A small negative such as -0.001 at two places rounds to -0.0, which is not below zero, so it
  // gets no stray minus.
  if (rounded < 0.0 && !digits.empty()) s += '-';
  s.append(digits);
  return s;
}

// ---- Hooks -----------------------------------------------------------------------------------

void DebugFPS::Awake() {
  if (!enabled()) return;
  // Set before the controller is looked up, so the first interval counts from here even when no
  // block is built.
  _lastInterval = Time::RealtimeSinceStartup();
  _frames = 0;
  DebugController* controller = DebugController::Instance;
  if (!controller || DebugController::IsDuplicate(gameObject())) return;
  ka::Text* text = nullptr;
  // The tap callback is kept by the block, so it holds a weak handle and does nothing once this
  // component is gone.
  Weak<DebugFPS> self(this);
  _element = controller->CreateBlock("Debug FPS", _fontAsset, _primaryFontSize, [self] {
    if (DebugFPS* s = self.get()) s->ChangeAnchorPosition();
  }, text);
  _text = text;
  Place();
}

void DebugFPS::Update() {
  // A tap only changes _anchor; the block moves here, on the next Update, and so does a change
  // made directly to the setting.
  if (_anchor != _previousAnchor) Place();
  if (ka::Text* text = _text.get()) text->SetFontSize(_primaryFontSize);
  ++_frames;
  const double now = Time::RealtimeSinceStartup();
  if (now > _lastInterval + _updateInterval) Refresh(now);
}

void DebugFPS::ChangeAnchorPosition() { _anchor = DebugController::Toggled(_anchor); }

// In a shared container the frame-rate block sits above the log at the top of the screen and
// below it at the bottom.
void DebugFPS::Place() {
  // Recorded before the early return, so a missing block is not tried again on every frame.
  _previousAnchor = _anchor;
  DebugController* controller = DebugController::Instance;
  GameObject* element = _element.get();
  ka::Text* text = _text.get();
  if (!controller || !element || !text) return;
  controller->SetAnchorPosition(_anchor, *element, *text);
  if (DebugController::IsBottom(_anchor))
    element->SetAsLastSibling();
  else
    element->SetAsFirstSibling();
}

// ---- The text --------------------------------------------------------------------------------

const std::string& DebugFPS::Grade(double value, double bad, double poor) const {
  // Both limits are exclusive: with 10 and 30, a rate of 9.9 is an error, 10 a warning and 30
  // good.
  if (value < bad) return _errorColor;
  if (value < poor) return _warningColor;
  return _goodColor;
}

void DebugFPS::Refresh(double now) {
  // Divides by the time that really passed, not by the interval: 45 frames in 1.5 s give 30 FPS
  // and 33.33 ms.
  const double fps = static_cast<double>(_frames) / (now - _lastInterval);
  const double ms = 1000.0 / std::max(fps, 0.00001);
  // The average is the mean of the refreshes' rates since the start, cut to a whole number: 60 and
  // 59 average 59.5 and show as 59, with 16.95 ms worked out from the 59.
  _framesAvg += fps;
  _framesAvgTick += 1;
  const int avg = static_cast<int>(_framesAvg / _framesAvgTick);
  // Below one frame per second the whole-number average is 0; the floor avoids dividing by it.
  const double avgMs = 1000.0 / std::max(static_cast<double>(avg), 0.00001);
  _fpsColor = Grade(fps, 10.0, 30.0);
  _fpsAvgColor = Grade(avg, 10.0, 30.0);

  // Built by appending into a buffer kept between refreshes: no allocation once it has grown.
  std::string& s = _stringBuilder;
  s.clear();
  const bool bold = _fontAsset.empty();
  if (bold) s += "<b>";
  if (_fpsData) {
    s.append(_fpsColor).append("FPS: ").append(FormatNumber(fps, 0)).append(" [").append(FormatNumber(ms, 2));
    s += " MS]\n";
    s.append(_fpsAvgColor).append("AVG: ");
    AppendInt(avg);
    s.append(" [").append(FormatNumber(avgMs, 2)).append(" MS]\n");
  }
  if (_memory) {
    const std::int64_t totalBytes = Device::totalReservedMemory();
    const double total = static_cast<double>(totalBytes) * kBytesToMegabytes;
    // Memory is graded the other way round from the frame rate, as more is worse: 30 MB is a
    // warning, 50 MB an error.
    _memColor = total < 25.0 ? _goodColor : total < 50.0 ? _warningColor : _errorColor;
    s.append(_memColor).append("MEM TOTAL: ").append(Megabytes(totalBytes)).append("\n");
    s.append(_memColor).append("MEM ALLOC: ").append(Megabytes(Device::totalAllocatedMemory())).append("\n");
  }
  s.append(_deviceColor).append("<size=").append(Shortest(_secondaryFontSize)).append(">");
  AppendDeviceFacts();
  if (bold) s += "</b>";

  if (ka::Text* text = _text.get()) text->SetText(s);
  // Count and start time are reset together, so the next rate covers only its own frames.
  _frames = 0;
  _lastInterval = now;
}

void DebugFPS::AppendInt(long long value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  _stringBuilder.append(buf, r.ptr);
}

void DebugFPS::AppendDeviceFacts() {
  std::string& s = _stringBuilder;
  if (_platform) {
    s.append("OS: ").append(Device::operatingSystem()).append(" [");
    s.append(Application::PlatformName(Application::platform())).append("]\n");
  }
  if (_cpuModel) {
    s.append("CPU: ").append(Device::processorType()).append(" [");
    AppendInt(Device::processorCount());
    s += " cores]\n";
  }
  if (_gpuModel) s.append("GPU: ").append(Device::graphicsDeviceName()).append("\n");
  if (_gpuApi)
    s.append("GPU: ").append(Device::graphicsDeviceVersion()).append(" [").append(Device::graphicsDeviceType()).append("]\n");
  if (_gpuSpec) {
    s.append("GPU: SM: ").append(ShaderModel(Device::graphicsShaderLevel())).append(", VRAM: ");
    const int vram = Device::graphicsMemorySize();
    if (vram > 0) {
      AppendInt(vram);
      s += " MB\n";
    } else {
      s.append(Device::kNotAvailable).append("\n");
    }
  }
  // An unknown RAM size drops the whole line, while unknown video memory above still prints "N/A".
  if (_ramSize && Device::systemMemorySize() > 0) {
    s += "RAM: ";
    AppendInt(Device::systemMemorySize());
    s += " MB\n";
  }
  if (_screenData) {
    const Device::DisplayInfo& d = Device::display();
    s += "SCR: ";
    AppendInt(d.screenWidth);
    s += "x";
    AppendInt(d.screenHeight);
    s += "@";
    AppendInt(d.refreshRate);
    s += "Hz [window size: ";
    AppendInt(Screen::width());
    s += "x";
    AppendInt(Screen::height());
    if (Screen::dpi() > 0.0f) s.append(", DPI: ").append(Shortest(Screen::dpi()));
    s += "]\n";
  }
  if (_deviceModel) s.append("Model: ").append(Device::deviceModel()).append("\n");
}

}  // namespace ka
