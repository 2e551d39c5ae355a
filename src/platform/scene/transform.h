// Transform: position (with depth), rotation about z in degrees, and scale, relative to the parent.
#pragma once
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace ka {

class RectTransform;

class Transform : public Component {
 public:
  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; Changed(); }
  /// Rotation about z in degrees (the game is 2D); x and y of Euler angles stay 0.
  float localRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { _localRotation = degrees; Changed(); }
  Vector3 localEulerAngles() const { return {0.0f, 0.0f, _localRotation}; }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(e.z); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; Changed(); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 eulerAngles() const { return {0.0f, 0.0f, rotation()}; }
  Vector3 lossyScale() const;

  /// Local → world and back, for points.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  const char* TypeName() const override { return "Transform"; }

  /// Bumped whenever this transform changes; physics uses it to notice teleports.
  unsigned version() const { return _version; }

  /// This transform as the UI's RectTransform, or nullptr (spares the UI's walks a cast per object).
  virtual RectTransform* AsRectTransform() { return nullptr; }

  /// Counts every change of any object's component list (caches of what lies above an object
  /// compare it).
  static std::uint64_t componentsGeneration();

 protected:
  friend class GameObject;
  friend class Component;
  virtual void Changed() { ++_version; }
  /// The object's component list changed.
  virtual void ComponentsChanged();
  /// The object's active state, parent or sibling order changed, or one of its components was
  /// switched on or off. Passed up to the parent, so a UI element above hears of it.
  virtual void HierarchyChanged();

 private:
  Vector3 _localPosition{};
  float _localRotation = 0.0f;
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  unsigned _version = 0;
};

}  // namespace ka
