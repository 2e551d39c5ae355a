// ProgressBarView: a bar that tweens its fill to a fraction, colours it from a gradient, flashes
// on each update, writes a label, and can follow a world object. It is also the template of the
// pooled world-space progress bars.
#pragma once
#include <string>

#include "platform/math/color.h"
#include "platform/math/gradient.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace ka {

class Image;
class RectTransform;
class Text;
class Transform;

class ProgressBarView : public Component {
 public:
  enum class BarTextType {
    CurrentPercentage,                    // "33%"
    CurrentPercentageAndTotalPercentage,  // "33/100"
    CurrentAmount,                        // "33"
    CurrentAmountAndMaxAmount,            // "33/100"
  };

  // Settings, in declaration order.
  Image* _barImage = nullptr;       // its fill amount shows the fraction
  Image* _barFillImage = nullptr;   // its colour shows the fraction's colour
  Image* _barFlashImage = nullptr;  // flashes on each update
  Text* _barText = nullptr;
  bool _barFollowTargetEnabled = true;
  Transform* _barFollowTargetTransform = nullptr;
  Vector3 _barFollowTargetBufferPosition{};
  float _barAnimationDuration = 0.15f;
  Ease _barAnimationEase = Ease::Linear;
  bool _barFlashImageEnabled = true;
  float _barFlashImageAnimationAlpha = 1.0f;
  float _barFlashImageAnimationDuration = 0.15f;
  Ease _barFlashImageAnimationEase = Ease::Linear;
  Color _barSourceColor = Color::white();  // becomes the fill image's colour on creation
  bool _barGradientEnabled = true;
  Gradient _barGradient;
  bool _barTextEnabled = true;
  BarTextType _barTextType = BarTextType::CurrentPercentage;
  float _barFillAmountOnStart = 1.0f;

  /// Takes its own rect, the fill image's colour and the starting fill.
  void Awake() override;
  /// Follows the target, when on and set.
  void Update() override;

  /// Shows a new amount: fill tween, flash, colour and label.
  void UpdateProgressBar(int currentBarAmount, int maxBarAmount);
  /// Shows a new amount at once, without the flash.
  void SetupProgressBar(int currentBarAmount, int maxBarAmount);

  void SetFollowTargetEnabled(bool value) { _barFollowTargetEnabled = value; }
  void SetFollowTargetTargetTransform(Transform* target) { _barFollowTargetTransform = target; }
  void SetFollowTargetTargetBufferPosition(Vector3 position) { _barFollowTargetBufferPosition = position; }

  void SetProgressBarTo0Percent() { UpdateProgressBar(0, 100); }
  void SetProgressBarTo10Percent() { UpdateProgressBar(10, 100); }
  void SetProgressBarTo20Percent() { UpdateProgressBar(20, 100); }
  void SetProgressBarTo30Percent() { UpdateProgressBar(30, 100); }
  void SetProgressBarTo40Percent() { UpdateProgressBar(40, 100); }
  void SetProgressBarTo50Percent() { UpdateProgressBar(50, 100); }
  void SetProgressBarTo60Percent() { UpdateProgressBar(60, 100); }
  void SetProgressBarTo70Percent() { UpdateProgressBar(70, 100); }
  void SetProgressBarTo80Percent() { UpdateProgressBar(80, 100); }
  void SetProgressBarTo90Percent() { UpdateProgressBar(90, 100); }
  void SetProgressBarTo100Percent() { UpdateProgressBar(100, 100); }

  float BarPercentage() const { return _barPercentage; }
  int CurrentBarAmount() const { return _currentBarAmount; }
  int MaxBarAmount() const { return _maxBarAmount; }

  /// The label for an amount, as `type` writes it.
  static std::string Label(BarTextType type, int currentBarAmount, int maxBarAmount);

  const char* TypeName() const override { return "ProgressBarView"; }

 private:
  RectTransform* _rectTransform = nullptr;
  float _barPercentage = 1.0f;
  int _currentBarAmount = 50;
  int _maxBarAmount = 100;
  Sequence _barImageAnimationSequence;
  Sequence _barFillImageAnimationSequence;
  Sequence _barFlashImageAnimationSequence;
};

}  // namespace ka
