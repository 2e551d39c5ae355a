/*
 * Turns an amount and its maximum into one float fraction that sets the bar's fill, its gradient
 * colour and its label. Awake takes the colour used when the gradient is off, so it has to run
 * before the first update. The fill, flash and colour sequences are kept as members so that a new
 * update can stop the one before it. SetupProgressBar takes the same path as UpdateProgressBar,
 * with two settings changed for the length of the call.
 */
#include "ui/progress_bar_view.h"

#include <cmath>
#include <limits>

#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

/// f × 100 truncated towards zero. The product is taken in float, so 29 of 100 reads 29, not
/// 28; the cast stays defined for any fraction.
long long WholePercent(float f) {
  const float product = f * 100.0f;
  const double p = std::trunc(static_cast<double>(product));
  // 0 of 0 divides to NaN, which would fail both range checks below and reach the cast, undefined
  // for it.
  if (!(p == p)) return 0;  // NaN
  constexpr double lo = static_cast<double>(std::numeric_limits<long long>::min());
  // The largest long long has no exact double and rounds up to 2^63, one past the range, so the
  // test below has to be >= and not >.
  constexpr double hi = static_cast<double>(std::numeric_limits<long long>::max());
  return p <= lo ? std::numeric_limits<long long>::min() : (p >= hi ? std::numeric_limits<long long>::max() : static_cast<long long>(p));
}

}  // namespace

void ProgressBarView::Awake() {
  _rectTransform = dynamic_cast<RectTransform*>(&transform());
  if (_barFillImage) _barSourceColor = _barFillImage->color();
  if (_barImage) _barImage->SetFillAmount(_barFillAmountOnStart);
}

void ProgressBarView::Update() {
  if (!_barFollowTargetEnabled || !_barFollowTargetTransform) return;
  transform().SetPosition(_barFollowTargetTransform->position() + _barFollowTargetBufferPosition);
}

void ProgressBarView::UpdateProgressBar(int currentBarAmount, int maxBarAmount) {
  _currentBarAmount = currentBarAmount;
  _maxBarAmount = maxBarAmount;
  // Converted before dividing: 33 / 100 in int would be 0, not 0.33.
  const float f = static_cast<float>(currentBarAmount) / static_cast<float>(maxBarAmount);

  // Two live fill tweens would both write the fill amount, so the old one goes first.
  _barImageAnimationSequence.Kill();
  if (_barImage) {
    Image* image = _barImage;
    _barImageAnimationSequence = Sequence::Create();
    _barImageAnimationSequence
        .Append(Tween::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, f,
                          _barAnimationDuration)
                    .SetEase(_barAnimationEase))
        .SetTarget(image)
        .Play();
  }

  if (_barFlashImageEnabled) {
    _barFlashImageAnimationSequence.Kill();
    if (_barFlashImage) {
      Image* flash = _barFlashImage;
      auto get = [flash] { return flash->color(); };
      auto set = [flash](Color c) { flash->SetColor(c); };
      _barFlashImageAnimationSequence = Sequence::Create();
      // The zero-length first step jumps to the peak alpha; the second fades from there to 0.
      _barFlashImageAnimationSequence.Append(Tween::ToAlpha(get, set, _barFlashImageAnimationAlpha, 0.0f).SetEase(Ease::Linear))
          .Append(Tween::ToAlpha(get, set, 0.0f, _barFlashImageAnimationDuration).SetEase(_barFlashImageAnimationEase))
          .SetTarget(flash)
          .Play();
    }
  }

  _barFillImageAnimationSequence.Kill();
  if (_barFillImage) {
    Image* fill = _barFillImage;
    const Color to = _barGradientEnabled ? _barGradient.Evaluate(f) : _barSourceColor;
    _barFillImageAnimationSequence = Sequence::Create();
    _barFillImageAnimationSequence
        .Append(Tween::To([fill] { return fill->color(); }, [fill](Color c) { fill->SetColor(c); }, to, 0.0f)
                    .SetEase(Ease::Linear))
        .SetTarget(fill)
        .Play();
  }

  // Text that is switched off is cleared, not left showing the last amount.
  if (_barText) _barText->SetText(_barTextEnabled ? Label(_barTextType, currentBarAmount, maxBarAmount) : std::string());
  // A fraction despite the name: 33 of 100 stores 0.33.
  _barPercentage = f;
}

// Both settings are read while UpdateProgressBar builds its sequences, so they can be put back
// right after the call.
void ProgressBarView::SetupProgressBar(int currentBarAmount, int maxBarAmount) {
  const bool flash = _barFlashImageEnabled;
  const float duration = _barAnimationDuration;
  _barFlashImageEnabled = false;
  _barAnimationDuration = 0.0f;
  UpdateProgressBar(currentBarAmount, maxBarAmount);
  _barFlashImageEnabled = flash;
  _barAnimationDuration = duration;
}

std::string ProgressBarView::Label(BarTextType type, int currentBarAmount, int maxBarAmount) {
  const float f = static_cast<float>(currentBarAmount) / static_cast<float>(maxBarAmount);
  switch (type) {
    case BarTextType::CurrentPercentage:
      return std::to_string(WholePercent(f)) + "%";
    case BarTextType::CurrentPercentageAndTotalPercentage:
      return std::to_string(WholePercent(f)) + "/100";
    case BarTextType::CurrentAmount:
      return std::to_string(currentBarAmount);
    case BarTextType::CurrentAmountAndMaxAmount:
      return std::to_string(currentBarAmount) + "/" + std::to_string(maxBarAmount);
  }
  return {};
}

}  // namespace ka
