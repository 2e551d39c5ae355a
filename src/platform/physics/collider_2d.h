// Collider2D: a shape of an object in the physics world. It moves with the nearest Rigidbody2D on
// its object or a parent; without one it is a static shape placed by its transform. Shapes take
// the transform's scale. A trigger collider reports overlaps instead of colliding.
#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;

namespace ka {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  // Room for the usual single shape now, not when the object first enters a round.
  Collider2D() { _fixtures.reserve(1); }
  ~Collider2D() override;

  /// Centre of the shape in the object's local space.
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  const PhysicsMaterial2D& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  float friction() const { return _sharedMaterial.friction; }
  float bounciness() const { return _sharedMaterial.bounciness; }

  /// The body this collider moves with: the nearest Rigidbody2D on its object or a parent;
  /// nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the collider's shapes are in the physics world now.
  bool isSimulated() const { return !_fixtures.empty(); }

  void OnEnable() override;
  void OnDisable() override;

  /// Receives a collider's shapes in its object's local space (before the transform's scale).
  class ShapeSink {
   public:
    virtual void Circle(Vector2 center, float radius) = 0;
    /// A convex polygon of at most 8 points.
    virtual void Polygon(const Vector2* points, int count) = 0;
    virtual void Edge(Vector2 a, Vector2 b) = 0;

   protected:
    ~ShapeSink() = default;
  };

 protected:
  virtual void BuildShapes(ShapeSink& sink) const = 0;
  /// The shape changed: rebuild it before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  Vector2 _offset;
  bool _isTrigger = false;
  PhysicsMaterial2D _sharedMaterial;

  // World bookkeeping.
  PhysicsWorld* _world = nullptr;
  int _worldIndex = -1;
  b2Body* _body = nullptr;     // the body the fixtures hang on
  b2Body* _ownBody = nullptr;  // our static body when no rigidbody carries us
  Rigidbody2D* _attached = nullptr;
  std::vector<b2Fixture*> _fixtures;
  bool _dirty = false;
  bool _rebuild = false;  // queued for new fixtures, not only a refit of the ones it has
  unsigned _chain = 0;  // own body: chain version of our transform; attached: up to the body's
  Vector3 _syncedScale{1.0f, 1.0f, 1.0f};
};

}  // namespace ka
