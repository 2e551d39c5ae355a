// CrossPromotion: sits on each variant of the cross-promotion panel and names the part the
// marketing controller drives: the icon image the downloaded picture goes into. BuildPanel makes
// one variant, at its screen edge.
#pragma once
#include <functional>

#include "platform/scene/component.h"
#include "services/ui_marketing_controller.h"

namespace ka {

class Image;

class CrossPromotion : public Component {
 public:
  Image* _rawIconImage = nullptr;

  /// The panel's icon image element.
  Image* RawIconImage() const { return _rawIconImage; }

  /// Panel size in the units of its edge container, which is scaled by kEdgeScale pixels of a
  /// 1920 x 1080 screen: the hidden positions (85 from the edge) take all of it off the screen.
  static constexpr float kPanelSize = 76.0f;
  static constexpr float kEdgeScale = 3.3f;

  /// Builds one variant under `parent` (a full-screen UI object): an edge container at the side
  /// of `type`, holding the panel (this component on it) with its shadow, card, icon and badge.
  /// The card is the button (`clicked`) and pulses. Returns the panel object.
  static GameObject& BuildPanel(GameObject& parent, UIMarketingController::CrossPromotionType type,
                                std::function<void()> clicked);

  const char* TypeName() const override { return "CrossPromotion"; }
};

}  // namespace ka
