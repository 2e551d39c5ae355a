/*
 * Looks up the component an effect animates on its owner's object, logging when it is absent, and
 * wraps a graphic's colour in tweens that read and write it through a getter and a setter.
 */
#include "effects/animator_targets.h"

#include <string>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

// The null is passed on after logging, so callers must still check the result.
template <class T>
T* Required(T* found, const Component& owner, const char* what) {
  if (!found)
    Log::Error("EFFECTS: [" + owner.gameObject().name() + "] its " + owner.TypeName() + " has no " + what +
               " to animate");
  return found;
}

}  // namespace

RectTransform* AnimatorTargets::OwnRectTransform(const Component& owner) {
  return Required(dynamic_cast<RectTransform*>(&owner.transform()), owner, "RectTransform");
}

Image* AnimatorTargets::OwnImage(const Component& owner) {
  return Required(owner.GetComponent<Image>(), owner, "Image");
}

// Both lambdas keep a bare pointer, so the graphic must outlive the tween's use of them; the same
// holds for AlphaTo.
Tween AnimatorTargets::ColorTo(Graphic& graphic, Color to, float duration) {
  Graphic* g = &graphic;
  return Tween::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration).SetTarget(g);
}

Tween AnimatorTargets::AlphaTo(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tween::ToAlpha([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, alpha, duration).SetTarget(g);
}

Text* AnimatorTargets::OwnText(const Component& owner) { return Required(owner.GetComponent<Text>(), owner, "Text"); }

}  // namespace ka
