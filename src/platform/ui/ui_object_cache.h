// UIObjectCache: what the UI passes need to know of an object — its RectTransform, graphics, mask,
// canvas and layout parts — found once and kept until the object's components change, so the
// per-frame walks do not search every component of every object each time.
//
// An entry is checked against the object's component list (pointer by pointer) on every look-up
// and rebuilt in place when it differs; entries of destroyed objects are set aside from time to
// time and reused for objects seen later, so the cache stops allocating once it has grown.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/object.h"

namespace ka {

class Canvas;
class Component;
class GameObject;
class Graphic;
class ILayoutController;
class ILayoutElement;
class RectMask2D;
class RectTransform;

class ILayoutIgnorer;

struct UIObjectInfo {
  template <class T> struct Part {
    T* part;
    Component* component;  // the same component, for its enabled flag
  };
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<Part<ILayoutElement>> layoutElements;
  std::vector<Part<ILayoutController>> layoutControllers;  // size fitters first
  std::vector<Part<ILayoutIgnorer>> layoutIgnorers;        // components that may ask to be left out
};

class UIObjectCache {
 public:
  static const UIObjectInfo& Of(const GameObject& object);
  /// Forgets everything (tests that count look-ups, the end of a game).
  static void Clear();
  static std::size_t size();
  /// Counts every change of any object's component list seen so far (caches of what lies above
  /// an object compare it).
  static std::uint64_t generation();
};

}  // namespace ka
