// UiBuild: the one kit every UI builder lays its elements out with — a child rect hung from a point
// of its parent, one stretched over it, a block of colour, a picture, a line of text, and a
// screen's root with its animator.
//
// A kit is a small value. Its unit is the canvas units one design unit stands for: builders that
// draw for a 1920 x 1080 screen take DesignUnit of their canvas, so a screen looks the same whatever
// reference resolution the canvas's scaler has; builders that draw in the canvas's own units keep
// the default of 1. Sizes and positions given to the kit are design units, and so are font sizes.
// Its labels wrap inside their rect, or run on past it when the kit is made with Overflow.
#pragma once
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "ui/ui_animator.h"

namespace ka {

class Image;
class Sprite;

class UiBuild {
 public:
  using WrapMode = Text::HorizontalWrapMode;

  /// The screen the scaled layouts are drawn for.
  static constexpr Vector2 kDesignScreen{1920.0f, 1080.0f};
  /// The middle of a rect, as an anchor or a pivot.
  static constexpr Vector2 kMiddle{0.5f, 0.5f};

  /// Builds in the canvas's own units.
  constexpr UiBuild() = default;
  constexpr explicit UiBuild(float unit, WrapMode labelOverflow = WrapMode::Wrap)
      : _unit(unit), _labelOverflow(labelOverflow) {}

  /// Canvas units per pixel of a 1920 x 1080 screen for elements under `element`: the reciprocal
  /// of the factor the nearest canvas scaler above it (or on it) gives that screen; 1 without one.
  static float DesignUnit(const GameObject& element);

  float unit() const { return _unit; }
  float U(float v) const { return v * _unit; }
  Vector2 U(Vector2 v) const { return v * _unit; }

  static RectTransform& RectOf(GameObject& object);
  /// The root transform of a UI prefab (Prefabs::Register's factory).
  static std::unique_ptr<Transform> PrefabRoot();

  /// A child rect as the engine makes one (100 x 100 on the parent's middle), for a layout group
  /// to place.
  static RectTransform& Child(GameObject& parent, const std::string& name);
  /// A child rect of `size` whose pivot lies `at` from `anchor` (normalised in the parent); the
  /// pivot is that same point of the child unless given, so the child hangs from it.
  RectTransform& Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                       Vector2 at = {}) const;
  RectTransform& Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
                       Vector2 pivot) const;
  /// A child rect on the parent's middle, `at` from it.
  RectTransform& Centred(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {}) const;
  /// A child rect over the whole parent, `insetMin` in from its left and bottom edges and
  /// `insetMax` from its right and top edges.
  RectTransform& Stretch(GameObject& parent, const std::string& name, Vector2 insetMin = {},
                         Vector2 insetMax = {}) const;

  /// A plain block of colour over the rect; a raycast target when it should take presses.
  static Image& Fill(RectTransform& r, Color color, bool raycast = false);
  /// A picture from assets/art, tinted `color`.
  static Image& Picture(RectTransform& r, const char* art, Color color = Color::white(), bool raycast = false);
  /// A picture loaded already (none draws a plain block).
  static Image& Picture(RectTransform& r, Sprite* sprite, Color color = Color::white(), bool raycast = false);
  /// A line of text that takes no presses.
  Text& Label(RectTransform& r, const std::string& text, float size, Color color, bool bold = false,
              TextAnchor alignment = TextAnchor::MiddleCenter) const;

  /// A screen as the UIController shows it: a root stretched over the parent carrying the
  /// UIAnimator and the screen component, and the content the animator moves as its first child.
  template <class T> struct ScreenRoot {
    GameObject& root;
    UIAnimator& animator;
    T& screen;
    GameObject& content;
  };
  /// The root is off while the builder puts the screen together, so the screen wakes with its
  /// settings in place: the builder switches it on when it is done.
  template <class T> ScreenRoot<T> Screen(GameObject& parent, const std::string& name) const {
    GameObject& root = Stretch(parent, name).gameObject();
    root.SetActive(false);
    GameObject& content = Stretch(root, "Content").gameObject();
    UIAnimator& animator = root.AddComponent<UIAnimator>();
    return {root, animator, root.AddComponent<T>(), content};
  }

 private:
  float _unit = 1.0f;
  WrapMode _labelOverflow = WrapMode::Wrap;
};

}  // namespace ka
