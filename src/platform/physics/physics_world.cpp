/*
 * Ties Rigidbody2D and Collider2D objects to a Box2D world: it makes bodies and fixtures for them,
 * steps the simulation and reports touches back to components. Objects register through Add, but a
 * collider gets its shapes later, when SyncTransforms works through the dirty list; PhysicsStep
 * and Raycast both run that sync first. Begin and end of contact only update the pair list while
 * Box2D is running, and PhysicsStep calls the hooks from that list once the new poses are written
 * to the transforms. Since hooks may remove colliders, ended pairs are only marked dead until the
 * outermost dispatch finishes.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_decomposition.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace ka {
namespace {

// The world built last and still alive, or null. The constructor saves the old value in _previous
// and the destructor puts it back.
PhysicsWorld* g_current = nullptr;

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Gives null for a fixture without user data, which is why the callbacks test the result.
// FixtureSink::Add stores the pointer this reads.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType TypeOf(Rigidbody2D::BodyType t) {
  switch (t) {
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic: break;
  }
  // Reached by Dynamic and by any value outside the enum, so a bad type still gives a usable body.
  return b2_dynamicBody;
}

// True for root itself as well as for anything below it; walks up the parents, so the cost is the
// depth of g.
bool IsSelfOrDescendant(const GameObject& g, const GameObject& root) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// One pair of colliders whose shapes touch (a collider may have several shapes, so several Box2D
// contacts can back one pair).
struct ContactPair {
  // Which collider is a is fixed by the contact that created the pair. Later contacts may name the
  // two in the other order, so everything stored here has to be turned to match.
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  int touching = 0;        // Box2D contacts of the pair touching now
  bool trigger = false;
  bool entered = false;    // the enter was dispatched (or is being dispatched)
  // Kept per side because a callback on side a can end the pair before side b is told. Exits go
  // only to a side whose flag is set, so an exit is not sent without its enter.
  bool enteredA = false;   // side a got its enter
  bool enteredB = false;
  bool dead = false;       // ended; dropped at the next compaction
  int pointCount = 0;
  ContactPoint2D points[2];  // normals from a toward b
  // Velocities of the two bodies at the first touch, before that contact is solved, so an enter
  // reports the impact speed and not the speed after the bounce.
  Vector2 velocityA, velocityB;
};

// A solid pair has no stay hook: only trigger pairs are reported on the steps between enter and
// exit.
enum class Hook { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

// Calls one hook on every enabled component of `go`, while it stays active.
void CallHooks(GameObject& go, Hook hook, Collider2D& other, const Collision2D* collision) {
  // The list is walked by index and its size read again each turn, because a hook may add
  // components and so move the vector's storage. The active test is inside the loop for the same
  // reason: a hook can switch the object off, and the components after it are then skipped.
  const auto& comps = go.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (!go.activeInHierarchy()) return;
    Component* c = comps[i].get();
    if (!c->enabled()) continue;
    switch (hook) {
      case Hook::CollisionEnter:
        // The collision hooks dereference `collision`, so callers must pass one for them; the
        // trigger hooks use `other` and are sent with null.
        Engine::Guard(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(*collision); });
        break;
      case Hook::CollisionExit:
        Engine::Guard(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(*collision); });
        break;
      case Hook::TriggerEnter: Engine::Guard(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); break;
      case Hook::TriggerStay: Engine::Guard(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); }); break;
      case Hook::TriggerExit: Engine::Guard(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); break;
    }
  }
}

}  // namespace

// ---- Box2D side ---------------------------------------------------------------------------------

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  // A starting value only: the PhysicsWorld constructor replaces it with Physics2D::gravity().
  b2World world{b2Vec2(0.0f, -9.81f)};
  // Pointers to objects owned by the scene. Each member's _worldIndex is its place in this vector
  // or in `colliders`, which lets Remove take it out without a search.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  // Colliders waiting for SyncTransforms to refit or rebuild their shapes. A collider is listed
  // once, guarded by its _dirty flag.
  std::vector<Collider2D*> dirty;
  std::vector<ContactPair> pairs;
  // How many callback loops are running, one inside another. Loops hold indices into `pairs`, so
  // Compact may run only when this is back to 0.
  int dispatchDepth = 0;

  Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    bodies.reserve(128);
    colliders.reserve(256);
    dirty.reserve(128);
    pairs.reserve(256);
  }

  // Matches the two colliders in either order and skips dead pairs, so two that touch again after
  // an exit get a fresh pair. The returned pointer is good only until `pairs` grows or is
  // compacted.
  ContactPair* Find(const Collider2D* a, const Collider2D* b) {
    for (ContactPair& p : pairs)
      if (!p.dead && ((p.a == a && p.b == b) || (p.a == b && p.b == a))) return &p;
    return nullptr;
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // Contacts between shapes of one and the same collider are not a pair.
    if (!a || !b || a == b) return;
    ContactPair* p = Find(a, b);
    if (!p) {
      pairs.emplace_back();
      p = &pairs.back();
      p->a = a;
      p->b = b;
    }
    // Only the first contact of a pair not yet reported goes on. With two shapes touching, the
    // second raises the count from 1 to 2 and stops here. A pair with `entered` set that dropped
    // to 0 and touches again before its exit was sent, as when a collider is rebuilt between
    // steps, also stops here and so gets neither an exit nor a second enter.
    if (p->touching++ > 0 || p->entered) return;
    // First touch of the pair: keep what the enter will report.
    p->trigger = fa->IsSensor() || fb->IsSensor();
    const bool flipped = p->a != a;  // the pair was first seen the other way round
    p->velocityA = V((flipped ? fb : fa)->GetBody()->GetLinearVelocity());
    p->velocityB = V((flipped ? fa : fb)->GetBody()->GetLinearVelocity());
    p->pointCount = 0;
    if (p->trigger) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = std::min(contact->GetManifold()->pointCount, 2);
    // Box2D's normal runs from fixture A to fixture B. If the pair holds them the other way round
    // the sign is turned, keeping the rule that stored normals point from a toward b.
    const Vector2 normal = flipped ? -V(wm.normal) : V(wm.normal);
    for (int i = 0; i < n; ++i) p->points[i] = {V(wm.points[i]), normal, wm.separations[i]};
    p->pointCount = n;
  }

  void EndContact(b2Contact* contact) override {
    // Also runs outside a step, when a body or fixture with touching contacts is destroyed. It
    // only lowers the count; PhysicsStep or Remove decides whether the pair has ended. Finding no
    // pair is normal, as Remove may have marked it dead.
    ContactPair* p = Find(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    if (p && p->touching > 0) --p->touching;
  }

  // Runs before every step's solve of a touching contact: a touch-only pair keeps its contact (and
  // its callbacks) but gets no response, so neither body pushes the other.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    // Box2D switches a contact on again each time it updates it, so this has to be repeated at
    // every step and cannot be set once at BeginContact.
    if (a && b && Physics2D::GetLayerTouchOnly(a->gameObject().layer(), b->gameObject().layer()))
      contact->SetEnabled(false);
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    const int la = a->gameObject().layer();
    const int lb = b->gameObject().layer();
    // lb becomes a shift count below, and shifting a 32-bit value by a negative number or by its
    // full width is undefined, so it is tested first.
    if (lb < 0 || lb >= LayerMask::kMaxLayers) return false;
    // Reads the layers at the moment of the call, so a changed layer needs no new fixture, only a
    // Refilter. With a mask of binary 0110, layer 2 gives 1 (collide) and layer 3 gives 0.
    return (Physics2D::GetLayerCollisionMask(la) >> lb) & 1u;
  }

  // ---- The callbacks of one pair, seen from one side ----

  static Collision2D Make(const ContactPair& p, bool receiverIsA, bool withContacts) {
    Collider2D& receiver = receiverIsA ? *p.a : *p.b;
    Collider2D& other = receiverIsA ? *p.b : *p.a;
    if (!withContacts) {
      // An exit has no contact points, so the relative velocity comes from the bodies as they are
      // now and not from the first touch. A collider without a rigidbody counts as standing still.
      const Rigidbody2D* mine = receiver.attachedRigidbody();
      const Rigidbody2D* theirs = other.attachedRigidbody();
      const Vector2 rel = (theirs ? theirs->velocity() : Vector2{}) - (mine ? mine->velocity() : Vector2{});
      return MakeCollision(other, receiver, nullptr, 0, rel);
    }
    ContactPoint2D points[2];
    for (int i = 0; i < p.pointCount; ++i) {
      points[i] = p.points[i];
      // Stored normals point at b, so turning them for a makes the normal point from the other
      // collider toward the receiver on both sides.
      if (receiverIsA) points[i].normal = -points[i].normal;
    }
    // The other side's velocity minus the receiver's. A ball falling at (0, -5) onto a still floor
    // reads (0, 5), and the floor reads (0, -5).
    return MakeCollision(other, receiver, points, p.pointCount,
                         receiverIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB);
  }

  // Sends `hook` to the receiver's object, and to its rigidbody's object when that is another.
  static void Send(Collider2D& receiver, Collider2D& other, Hook hook, const Collision2D* collision) {
    GameObject& go = receiver.gameObject();
    Rigidbody2D* rb = receiver.attachedRigidbody();
    CallHooks(go, hook, other, collision);
    if (rb && &rb->gameObject() != &go) CallHooks(rb->gameObject(), hook, other, collision);
  }

  static void Enter(std::vector<ContactPair>& pairs, std::size_t i) {
    // A copy, so both sides are told the same data whatever the hooks do to the list. Only the
    // flags are read and written through pairs[i], to stay current.
    const ContactPair snapshot = pairs[i];
    Collider2D& a = *snapshot.a;
    Collider2D& b = *snapshot.b;
    // Set before the hooks run. If side a's hook removes collider b, Remove finds enteredA true
    // and enteredB false, sends the exit to a alone, and marks the pair dead, which ends this
    // function at the check below.
    pairs[i].enteredA = true;
    if (snapshot.trigger) {
      Send(a, b, Hook::TriggerEnter, nullptr);
    } else {
      const Collision2D c = Make(snapshot, true, true);
      Send(a, b, Hook::CollisionEnter, &c);
    }
    if (pairs[i].dead) return;  // a callback ended the pair: side b never hears of it
    pairs[i].enteredB = true;
    if (snapshot.trigger) {
      Send(b, a, Hook::TriggerEnter, nullptr);
    } else {
      const Collision2D c = Make(snapshot, false, true);
      Send(b, a, Hook::CollisionEnter, &c);
    }
  }

  static void Stay(std::vector<ContactPair>& pairs, std::size_t i) {
    Collider2D& a = *pairs[i].a;
    Collider2D& b = *pairs[i].b;
    Send(a, b, Hook::TriggerStay, nullptr);
    // The first Send may have removed one of the colliders, so the pair is looked up again by
    // index before the second side is told.
    if (!pairs[i].dead) Send(b, a, Hook::TriggerStay, nullptr);
  }

  // The exit to one side of an ended pair (already marked dead).
  static void ExitTo(const ContactPair& p, bool receiverIsA) {
    Collider2D& receiver = receiverIsA ? *p.a : *p.b;
    Collider2D& other = receiverIsA ? *p.b : *p.a;
    if (p.trigger) {
      Send(receiver, other, Hook::TriggerExit, nullptr);
    } else {
      const Collision2D c = Make(p, receiverIsA, false);
      Send(receiver, other, Hook::CollisionExit, &c);
    }
  }

  // Keeps the order of the remaining pairs, and with it the order of callbacks. It shifts indices,
  // so callers run it only when dispatchDepth is 0.
  void Compact() {
    std::erase_if(pairs, [](const ContactPair& p) { return p.dead; });
  }
};

namespace {

// Turns a collider's local shapes into fixtures on its body. When refitting, the shapes overwrite
// the collider's existing fixtures one by one instead (a turned or rescaled object keeps its
// fixtures, so it costs no allocation); `refitted()` says whether every shape found its fixture.
class FixtureSink final : public Collider2D::ShapeSink {
 public:
  // The body's pose is copied here, so the body must already be where it belongs before a sink is
  // made for it.
  FixtureSink(Collider2D& collider, b2Body& body, std::vector<b2Fixture*>& out, bool refit)
      : _collider(collider), _body(body), _out(out), _transform(collider.transform()), _bodyXf(body.GetTransform()),
        _refit(refit) {
    const Vector3 s = _transform.lossyScale();
    // A circle stays a circle under uneven scale by taking the larger factor: a radius of 0.5
    // under scale (2, -3) becomes 1.5.
    _radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  }

  // Too few shapes count as a failure as well: 2 shapes for 3 old fixtures leave _next at 2. Some
  // fixtures may be overwritten by then, which does no harm because the caller destroys them all
  // and rebuilds.
  bool refitted() const { return _refit && !_failed && _next == _out.size(); }

  void Circle(Vector2 center, float radius) override {
    b2CircleShape shape;
    shape.m_p = ToBody(center);
    shape.m_radius = radius * _radiusScale;
    // Written as "not greater than" so that a NaN radius is refused too.
    if (!(shape.m_radius > 0.001f) || !std::isfinite(shape.m_radius) || !shape.m_p.IsValid())
      return Refuse("a circle needs a radius above 0.001");
    Add(shape);
  }

  void Polygon(const Vector2* points, int count) override {
    if (count < 3 || count > b2_maxPolygonVertices) return Refuse("a polygon piece needs 3 to 8 points");
    Vector2 mapped[b2_maxPolygonVertices];
    // Points are mapped before the hull is taken, since scale can spoil a good polygon: a factor
    // of -1 in x reverses the order of the points, and a factor near 0 flattens them.
    for (int i = 0; i < count; ++i) mapped[i] = V(ToBody(points[i]));
    // Box2D asserts on shapes it cannot use, so only hand it a hull it will accept.
    static_assert(PolygonDecomposition::kMaxSmallHull >= b2_maxPolygonVertices);
    Vector2 hull[b2_maxPolygonVertices];
    const int n = PolygonDecomposition::ConvexHull(mapped, count, b2_linearSlop, hull);
    if (n < 3 || PolygonDecomposition::SignedArea2(hull, n) < 2e-5f) return Refuse("the shape is too small or flat");
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) v[i] = B(hull[i]);
    b2PolygonShape shape;
    shape.Set(v, n);
    Add(shape);
  }

  void Edge(Vector2 a, Vector2 b) override {
    const b2Vec2 pa = ToBody(a), pb = ToBody(b);
    if (!pa.IsValid() || !pb.IsValid() || b2Distance(pa, pb) < b2_linearSlop) return Refuse("an edge is too short");
    b2EdgeShape shape;
    shape.SetTwoSided(pa, pb);
    Add(shape);
  }

 private:
  b2Vec2 ToBody(Vector2 local) const {
    const Vector3 w = _transform.TransformPoint({local.x, local.y, 0.0f});
    // A Box2D body has no scale. Going local to world to body puts the object's scale, and a
    // child's offset from its body, into the shape's own points.
    return b2MulT(_bodyXf, b2Vec2(w.x, w.y));
  }

  template <class Shape> void Add(const Shape& shape) {
    if (_refit) {
      // Same kind of shape in the same place of the list: overwrite its geometry.
      b2Fixture* f = _next < _out.size() ? _out[_next] : nullptr;
      // Fixtures are matched by position in the list, which relies on BuildShapes giving its
      // shapes in the same order each time. Only geometry is copied: trigger flag, friction and
      // bounciness stay as they were, so a change to those needs a rebuild.
      if (!f || f->GetType() != shape.GetType()) {
        _failed = true;
        return;
      }
      *static_cast<Shape*>(f->GetShape()) = shape;
      ++_next;
      return;
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = _collider.isTrigger();
    // Creating a solid fixture makes Box2D recompute the body's mass from its densities. That is
    // why the callers set _massDirty: ApplyMass then puts the wanted mass back.
    def.density = def.isSensor ? 0.0f : 1.0f;  // triggers add no mass
    def.friction = std::max(0.0f, _collider.friction());
    def.restitution = std::max(0.0f, _collider.bounciness());
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&_collider);
    _out.push_back(_body.CreateFixture(&def));
  }

  void Refuse(const char* why) {
    if (_refit) {
      _failed = true;  // the rebuild that follows says why
      return;
    }
    Log::Warning("PHYSICS: [" + _collider.gameObject().name() + "] " + std::string(_collider.TypeName()) +
                 " has no shape: " + why);
  }

  Collider2D& _collider;
  b2Body& _body;
  std::vector<b2Fixture*>& _out;
  const Transform& _transform;
  b2Transform _bodyXf;
  float _radiusScale = 1.0f;
  bool _refit = false;
  bool _failed = false;
  std::size_t _next = 0;  // the fixture the next refitted shape overwrites
};

}  // namespace

// ---- The world ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine* engine)
    : EngineSystem(engine), _impl(std::make_unique<Impl>()), _previous(g_current) {
  // Worlds stack: the newest is current until it is destroyed.
  g_current = this;
  _impl->world.SetGravity(B(Physics2D::gravity()));
  if (!engine) return;
  // Objects that were already switched on join now.
  for (Rigidbody2D* rb : engine->scenes().FindObjectsOfType<Rigidbody2D>())
    if (rb->isActiveAndEnabled() && !rb->_world) Add(*rb);
  for (Collider2D* c : engine->scenes().FindObjectsOfType<Collider2D>())
    if (c->isActiveAndEnabled() && !c->_world) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody2D* rb : _impl->bodies) {
    // Box2D's state is copied back before the bodies vanish, with the spin in degrees, so a
    // rigidbody added to another world goes on at the same speed.
    rb->_velocity = V(rb->_body->GetLinearVelocity());
    rb->_angularVelocity = rb->_body->GetAngularVelocity() * Mathf::Rad2Deg;
    rb->_world = nullptr;
    rb->_body = nullptr;
    rb->_worldIndex = -1;
    rb->_movePending = false;
  }
  for (Collider2D* c : _impl->colliders) {
    c->_world = nullptr;
    c->_worldIndex = -1;
    c->_body = c->_ownBody = nullptr;
    c->_attached = nullptr;
    c->_fixtures.clear();
    c->_dirty = false;
  }
  _impl.reset();  // frees every body without calling the listener
  if (g_current == this) g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

Vector2 PhysicsWorld::gravity() const { return V(_impl->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) {
  // A gravity with NaN or infinity is ignored and the old one stays.
  if (Finite(gravity)) _impl->world.SetGravity(B(gravity));
}

// Includes the static bodies made for colliders that have no rigidbody, so it can be higher than
// the number of rigidbodies.
int PhysicsWorld::bodyCount() const { return _impl->world.GetBodyCount(); }

// Counts pairs of colliders, not Box2D contacts: two colliders touching with three shapes count
// once.
int PhysicsWorld::touchingPairCount() const {
  return static_cast<int>(std::count_if(_impl->pairs.begin(), _impl->pairs.end(),
                                        [](const ContactPair& p) { return !p.dead && p.touching > 0; }));
}

Collision2D PhysicsWorld::MakeCollision(Collider2D& collider, Collider2D& otherCollider, const ContactPoint2D* contacts,
                                        int contactCount, Vector2 relativeVelocity) {
  Collision2D c;
  c._collider = &collider;
  c._otherCollider = &otherCollider;
  c._rigidbody = collider.attachedRigidbody();
  c._otherRigidbody = otherCollider.attachedRigidbody();
  // At most 2 contacts are copied, the size of the stored array. With a count of 0 `contacts` is
  // not read, so it may be null.
  c._contactCount = std::clamp(contactCount, 0, 2);
  for (int i = 0; i < c._contactCount; ++i) c._contacts[static_cast<std::size_t>(i)] = contacts[i];
  c._relativeVelocity = relativeVelocity;
  return c;
}

// Folds the versions of t and its ancestors, up to but not including `stop`, into one number; a
// null `stop` goes to the root. Callers keep the result and compare it later to see whether a
// transform on the way changed. The multiplication makes the order count and the + 1 makes a
// version of 0 count: one transform at version 0 gives 1, not 0. Unsigned overflow simply wraps.
unsigned PhysicsWorld::ChainVersion(const Transform& t, const Transform* stop) {
  unsigned h = 0;
  for (const Transform* p = &t; p && p != stop; p = p->parent()) h = h * 0x9E3779B1u + p->version() + 1u;
  return h;
}

// ---- Membership ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D& rb) {
  Impl& m = *_impl;
  rb._world = this;
  rb._worldIndex = static_cast<int>(m.bodies.size());
  m.bodies.push_back(&rb);

  const Transform& t = rb.transform();
  const Vector3 p = t.position();
  b2BodyDef def;
  def.type = TypeOf(rb._bodyType);
  // A position or angle that is not finite falls back to 0, because Box2D asserts on such values
  // when a body is created.
  def.position = Finite(p) ? b2Vec2(p.x, p.y) : b2Vec2(0.0f, 0.0f);
  def.angle = std::isfinite(t.rotation()) ? t.rotation() * Mathf::Deg2Rad : 0.0f;
  def.linearVelocity = B(rb._velocity);
  def.angularVelocity = rb._freezeRotation ? 0.0f : rb._angularVelocity * Mathf::Deg2Rad;
  def.gravityScale = rb._gravityScale;
  def.fixedRotation = rb._freezeRotation;
  def.allowSleep = false;
  def.bullet = rb._collisionDetectionMode == Rigidbody2D::CollisionDetectionMode::Continuous;
  def.angularDamping = rb._angularDrag;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb._body = m.world.CreateBody(&def);
  rb._chain = ChainVersion(t);
  // The last pose shared by body and transform. PhysicsStep compares against it to see whether the
  // step moved the body.
  rb._syncedPosition = V(def.position);
  rb._syncedAngle = def.angle;
  rb._syncedScale = t.lossyScale();
  rb._massDirty = true;
  rb._movePending = false;

  // Colliders already in the world that belong to this body move onto it.
  for (Collider2D* c : m.colliders)
    if (IsSelfOrDescendant(c->gameObject(), rb.gameObject()) && c->GetComponentInParent<Rigidbody2D>() == &rb)
      MarkDirty(*c);
}

void PhysicsWorld::Remove(Rigidbody2D& rb, bool /*silent*/) {
  Impl& m = *_impl;
  if (rb._world != this) return;
  // Saved so that a later Add, which starts the new body from these fields, goes on with the same
  // motion.
  rb._velocity = V(rb._body->GetLinearVelocity());
  rb._angularVelocity = rb._body->GetAngularVelocity() * Mathf::Rad2Deg;
  // Its colliders' shapes go with the body; the colliders find a new home at the next sync. Pairs
  // that lose their last contact here end after the next step unless the new home touches again.
  for (Collider2D* c : m.colliders)
    if (c->_attached == &rb) {
      // Pointers are dropped first because DestroyBody frees the fixtures; clearing them here
      // keeps the next sync from destroying them a second time.
      c->_fixtures.clear();
      c->_body = nullptr;
      c->_attached = nullptr;
      MarkDirty(*c);
    }
  m.world.DestroyBody(rb._body);
  rb._body = nullptr;
  rb._movePending = false;

  // Swap with the last and pop: removing A from [A, B, C] leaves [C, B] with C's index set to 0.
  // The -1 must be written after the swap, since when rb is itself the last entry the swap writes
  // its index again.
  const auto i = static_cast<std::size_t>(rb._worldIndex);
  m.bodies[i] = m.bodies.back();
  m.bodies[i]->_worldIndex = static_cast<int>(i);
  m.bodies.pop_back();
  rb._worldIndex = -1;
  rb._world = nullptr;
}

void PhysicsWorld::Add(Collider2D& c) {
  Impl& m = *_impl;
  c._world = this;
  c._worldIndex = static_cast<int>(m.colliders.size());
  m.colliders.push_back(&c);
  // No shapes exist yet; the next SyncTransforms picks the body and builds them.
  MarkDirty(c);
}

namespace {

void DestroyShapes(b2World& world, b2Body*& body, b2Body*& ownBody, Rigidbody2D*& attached,
                   std::vector<b2Fixture*>& fixtures) {
  // A collider either has a static body of its own, which goes as a whole, or sits on a rigidbody
  // shared with other colliders, where only its own fixtures may be destroyed. With neither set
  // there is nothing to free, and the fields are just reset.
  if (ownBody) {
    world.DestroyBody(ownBody);  // its fixtures with it
  } else if (body) {
    for (b2Fixture* f : fixtures) body->DestroyFixture(f);
  }
  fixtures.clear();
  body = ownBody = nullptr;
  attached = nullptr;
}

}  // namespace

void PhysicsWorld::Remove(Collider2D& c, bool silent) {
  Impl& m = *_impl;
  if (c._world != this) return;
  // Has to come before DestroyShapes, which sets _attached to null.
  if (c._attached) c._attached->_massDirty = true;
  DestroyShapes(m.world, c._body, c._ownBody, c._attached, c._fixtures);
  if (c._dirty) {
    // The dirty list must not keep a pointer to a collider that has left the world.
    m.dirty.erase(std::find(m.dirty.begin(), m.dirty.end(), &c));
    c._dirty = false;
  }
  c._rebuild = false;
  const auto i = static_cast<std::size_t>(c._worldIndex);
  m.colliders[i] = m.colliders.back();
  m.colliders[i]->_worldIndex = static_cast<int>(i);
  m.colliders.pop_back();
  c._worldIndex = -1;
  c._world = nullptr;

  // Its contacts end now, while both objects still exist. Each side that heard the enter hears
  // the exit, unless its object is switched off (as the leaving one usually is).
  ++m.dispatchDepth;
  for (std::size_t k = 0; k < m.pairs.size(); ++k) {
    ContactPair& p = m.pairs[k];
    if (p.dead || (p.a != &c && p.b != &c)) continue;
    // Marked before the exits are sent, so a hook that removes the other collider as well finds
    // the pair already ended and sends no second exit.
    p.dead = true;
    if (silent || !p.entered) continue;
    const ContactPair snapshot = p;
    const bool leavingIsA = snapshot.a == &c;
    if (leavingIsA ? snapshot.enteredA : snapshot.enteredB) Impl::ExitTo(snapshot, leavingIsA);
    if (leavingIsA ? snapshot.enteredB : snapshot.enteredA) Impl::ExitTo(snapshot, !leavingIsA);
  }
  // Inside a callback the depth is still above 0, and compaction is left to the outer loop, whose
  // indices would otherwise shift.
  if (--m.dispatchDepth == 0) m.Compact();
}

void PhysicsWorld::MarkDirty(Collider2D& c, bool rebuild) {
  if (c._world != this) return;
  // Comes before the early return so that a collider already queued for a refit can still be
  // raised to a rebuild. The flag is not lowered by a later call with rebuild false.
  if (rebuild) c._rebuild = true;
  if (c._dirty) return;
  c._dirty = true;
  _impl->dirty.push_back(&c);
}

// ---- Bodies -------------------------------------------------------------------------------------

namespace {

// Box2D derives mass from the shapes' areas; the game sets it per body instead.
void ApplyMass(b2Body& body, float mass) {
  if (body.GetType() != b2_dynamicBody) return;
  body.ResetMassData();  // from the shapes, at density 1
  b2MassData md;
  body.GetMassData(&md);
  if (md.mass > 0.0f) {
    // Inertia grows in step with mass for the same shape, so both take the same factor: shapes
    // weighing 4 on a body of mass 2 give k = 0.5 and half the inertia. The centre of mass stays
    // where the shapes put it.
    const float k = mass / md.mass;
    md.mass = mass;
    md.I *= k;
  } else {
    // Without mass from the shapes there is no centre or inertia to scale, so the mass sits at the
    // body's origin.
    md.mass = mass;
    md.center.SetZero();
    md.I = 0.0f;
  }
  body.SetMassData(&md);
}

}  // namespace

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body& body = *rb._body;
  const b2BodyType type = TypeOf(rb._bodyType);
  if (body.GetType() != type) body.SetType(type);
  body.SetFixedRotation(rb._freezeRotation);
  body.SetGravityScale(rb._gravityScale);
  body.SetAngularDamping(rb._angularDrag);
  body.SetBullet(rb._collisionDetectionMode == Rigidbody2D::CollisionDetectionMode::Continuous);
  // Last, because SetType and SetFixedRotation make Box2D recompute the mass from the shapes. The
  // rigidbody must have a body when this is called.
  ApplyMass(body, rb._mass);
  rb._massDirty = false;
}

// Takes a move made by code from the transform to the body; the body keeps its velocity.
void PhysicsWorld::Teleport(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const Vector3 p = t.position();
  const float angle = t.rotation() * Mathf::Deg2Rad;
  if (Finite(p) && std::isfinite(angle)) {
    rb._body->SetTransform(b2Vec2(p.x, p.y), angle);
    rb._syncedPosition = {p.x, p.y};
    rb._syncedAngle = angle;
  }
  // Updated even when the pose was not finite and the body stayed put, so the same bad pose is not
  // tried again at every sync.
  rb._chain = ChainVersion(t);
  const Vector3 s = t.lossyScale();
  if (!(s == rb._syncedScale)) {
    rb._syncedScale = s;
    // Scale lives in the shapes, not in the body, so a new scale means refitting every collider
    // attached to it.
    for (Collider2D* c : _impl->colliders)
      if (c->_attached == &rb) MarkDirty(*c, false);
  }
}

bool PhysicsWorld::Refit(Collider2D& c) {
  if (!c._body || c._fixtures.empty()) return false;
  Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
  // A collider whose owning rigidbody changed, or whose body was replaced, cannot keep its
  // fixtures. Returning false sends SyncTransforms on to the full rebuild.
  if (rb != c._attached || (rb && (rb->_world != this || rb->_body != c._body))) return false;
  const Transform& t = c.transform();
  if (c._ownBody) {
    const Vector3 p = t.position();
    const float angle = t.rotation() * Mathf::Deg2Rad;
    // The body moves before the sink is made, because the sink maps points through the pose it
    // copies at construction.
    c._ownBody->SetTransform(Finite(p) ? b2Vec2(p.x, p.y) : b2Vec2(0.0f, 0.0f), std::isfinite(angle) ? angle : 0.0f);
  }
  FixtureSink sink(c, *c._body, c._fixtures, true);
  c.BuildShapes(sink);
  if (!sink.refitted()) return false;
  // The proxies follow the new geometry, and contacts see it at the next step.
  c._body->SetTransform(c._body->GetPosition(), c._body->GetAngle());
  // On a rigidbody only the path from the collider up to that body counts, so the body's own
  // motion does not make the shapes look out of date.
  c._chain = rb ? ChainVersion(t, &rb->transform()) : ChainVersion(t);
  c._syncedScale = t.lossyScale();
  if (rb) rb->_massDirty = true;
  return true;
}

void PhysicsWorld::SyncTransforms() {
  Impl& m = *_impl;
  // Bodies go first: the shapes of child colliders are mapped into their body's space, so the body
  // must hold its new pose before a collider is refitted. Mass comes last, when all shapes are in
  // place.
  for (Rigidbody2D* rb : m.bodies)
    if (ChainVersion(rb->transform()) != rb->_chain) Teleport(*rb);

  for (Collider2D* c : m.colliders) {
    if (c->_dirty) continue;
    if (c->_ownBody) {
      const Transform& t = c->transform();
      if (ChainVersion(t) == c->_chain) continue;
      c->_chain = ChainVersion(t);
      const Vector3 s = t.lossyScale();
      // Moving or turning only needs the static body placed again; a change of scale needs new
      // geometry.
      if (!(s == c->_syncedScale)) {
        MarkDirty(*c, false);
        continue;
      }
      const Vector3 p = t.position();
      const float angle = t.rotation() * Mathf::Deg2Rad;
      if (Finite(p) && std::isfinite(angle)) c->_ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
    } else if (c->_attached && &c->_attached->gameObject() != &c->gameObject()) {
      // A child's shapes sit on its parent's body: rebuild them when the child moved on it.
      if (ChainVersion(c->transform(), &c->_attached->transform()) != c->_chain) MarkDirty(*c, false);
    }
  }

  for (std::size_t i = 0; i < m.dirty.size(); ++i) {
    Collider2D& c = *m.dirty[i];
    // Cleared before the work so that a MarkDirty from now on queues the collider again instead of
    // being swallowed by the flag.
    c._dirty = false;
    const bool rebuild = c._rebuild;
    c._rebuild = false;
    if (!rebuild && Refit(c)) continue;
    if (c._attached) c._attached->_massDirty = true;
    DestroyShapes(m.world, c._body, c._ownBody, c._attached, c._fixtures);

    b2Body* body = nullptr;
    if (Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>()) {
      // The collider is left without shapes or body. Adding that rigidbody to this world later
      // marks it dirty again.
      if (rb->_world != this) continue;  // its body is out of the world: so is the collider
      body = rb->_body;
      c._attached = rb;
      rb->_massDirty = true;
      c._chain = ChainVersion(c.transform(), &rb->transform());
    } else {
      const Transform& t = c.transform();
      const Vector3 p = t.position();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = Finite(p) ? b2Vec2(p.x, p.y) : b2Vec2(0.0f, 0.0f);
      def.angle = std::isfinite(t.rotation()) ? t.rotation() * Mathf::Deg2Rad : 0.0f;
      body = c._ownBody = m.world.CreateBody(&def);
      c._chain = ChainVersion(t);
    }
    c._body = body;
    c._syncedScale = c.transform().lossyScale();
    FixtureSink sink(c, *body, c._fixtures, false);
    c.BuildShapes(sink);
  }
  m.dirty.clear();

  for (Rigidbody2D* rb : m.bodies)
    if (rb->_massDirty) {
      ApplyMass(*rb->_body, rb->_mass);
      rb->_massDirty = false;
    }
}

// ---- The step -----------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
  Impl& m = *_impl;
  // Refuses zero, negative and NaN steps; dt is also a divisor below.
  if (!(dt > 0.0f)) return;
  SyncTransforms();
  // Pairs for shapes that were added, moved by code or refiltered since the last step, so they
  // can touch in this step already.
  const_cast<b2ContactManager&>(m.world.GetContactManager()).FindNewContacts();

  const b2Vec2 g = m.world.GetGravity();
  for (Rigidbody2D* rb : m.bodies) {
    if (!rb->_movePending) continue;
    b2Body& body = *rb->_body;
    // A pending move is done by velocity, so the body can meet others on its way. To cover 0.1 in
    // 0.02 s it needs a speed of 5.
    const Vector2 d = rb->_moveTarget - V(body.GetPosition());
    if (body.GetType() == b2_staticBody || d.magnitude() >= b2_maxTranslation * 0.99f) {
      // Box2D cannot carry a body this far in one step: place it instead.
      body.SetTransform(B(rb->_moveTarget), body.GetAngle());
      rb->_movePending = false;
      continue;
    }
    // The speed for the move is borrowed: the old velocity is kept here and restored after the
    // step, so the move does not fling the body onward.
    rb->_velocityBeforeMove = V(body.GetLinearVelocity());
    b2Vec2 v = B(d * (1.0f / dt));
    if (body.GetType() == b2_dynamicBody) {
      // The step adds gravity and then damps before moving; undo both so the body lands on target.
      v *= 1.0f + dt * body.GetLinearDamping();
      // Example without damping: gravity (0, -9.81), scale 1, dt 0.02 and a wanted upward speed of
      // 5. This sets 5.1962, the step takes off 0.1962, and the body travels at 5.
      v -= dt * body.GetGravityScale() * g;
    }
    body.SetLinearVelocity(v);
  }

  const PhysicsSettings& s = Physics2D::settings();
  m.world.Step(dt, s.velocityIterations, s.positionIterations);

  for (Rigidbody2D* rb : m.bodies) {
    b2Body& body = *rb->_body;
    if (rb->_movePending) {
      body.SetLinearVelocity(B(rb->_velocityBeforeMove));
      rb->_movePending = false;
    }
    if (body.GetType() == b2_staticBody) continue;
    const Vector2 p = V(body.GetPosition());
    const float angle = body.GetAngle();
    const bool moved = !(p == rb->_syncedPosition);
    const bool turned = angle != rb->_syncedAngle;
    if (!moved && !turned) continue;
    Transform& t = rb->transform();
    // Only what changed is written, and z is kept, as Box2D knows nothing of it.
    if (moved) t.SetPosition({p.x, p.y, t.position().z});
    if (turned) t.SetRotation(angle * Mathf::Rad2Deg);
    rb->_syncedPosition = p;
    rb->_syncedAngle = angle;
    // Taken after the writes above, which change the transform. Otherwise the next sync would see
    // them as a move by code and teleport the body.
    rb->_chain = ChainVersion(t);
  }

  // Callbacks, in the order the pairs first touched.
  ++m.dispatchDepth;
  // Runs after every body has written its pose, so hooks see the finished step. Removals made by
  // hooks only mark pairs dead while dispatchDepth is raised, so index i keeps its meaning through
  // the loop.
  const std::size_t n = m.pairs.size();
  for (std::size_t i = 0; i < n; ++i) {
    ContactPair& p = m.pairs[i];
    if (p.dead) continue;
    if (p.touching > 0 && !p.entered) {
      // Set before Enter so that a Remove called from a hook knows the enter is under way and
      // sends the matching exit.
      p.entered = true;
      Impl::Enter(m.pairs, i);
    } else if (p.touching > 0) {
      if (p.trigger) Impl::Stay(m.pairs, i);
    } else {
      p.dead = true;
      // The touch ended before it was ever reported, so it goes without an enter or an exit.
      if (!p.entered) continue;
      const ContactPair snapshot = p;
      if (snapshot.enteredA) Impl::ExitTo(snapshot, true);
      if (snapshot.enteredB) Impl::ExitTo(snapshot, false);
    }
  }
  if (--m.dispatchDepth == 0) m.Compact();
}

// ---- Engine notifications -----------------------------------------------------------------------

void PhysicsWorld::OnObjectDeactivated(GameObject& object) {
  // Components leave in OnDisable; this catches any that were switched off another way.
  const auto& comps = object.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    // Remove is called with silent false, so the collider on the other side still hears its exit.
    if (auto* c = dynamic_cast<Collider2D*>(comps[i].get()); c && c->_world == this) Remove(*c, false);
    else if (auto* rb = dynamic_cast<Rigidbody2D*>(comps[i].get()); rb && rb->_world == this) Remove(*rb, false);
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  for (const auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->_world == this)
      for (b2Fixture* f : c->_fixtures) f->Refilter();
}

// The same for every collider, for when the layer masks that ShouldCollide reads have changed.
void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : _impl->colliders)
    for (b2Fixture* f : c->_fixtures) f->Refilter();
}

// ---- Queries ------------------------------------------------------------------------------------

namespace {

// Box2D reports fixtures along a ray in no fixed order. Each accepted hit shortens the ray to
// itself, so after hits at 0.6 and 0.3 nothing beyond 0.3 is reported and the last one stored is
// the closest.
class ClosestHit final : public b2RayCastCallback {
 public:
  ClosestHit(std::uint32_t mask, bool triggers) : _mask(mask), _triggers(triggers) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    // -1 tells Box2D to pass over this fixture and go on with the ray unchanged; 0 would end the
    // search.
    if (!c || (fixture->IsSensor() && !_triggers)) return -1.0f;
    const int layer = c->gameObject().layer();
    if (layer < 0 || layer >= LayerMask::kMaxLayers || !((_mask >> layer) & 1u)) return -1.0f;
    hit.collider = c;
    hit.point = V(point);
    hit.normal = V(normal);
    hit.fraction = fraction;
    return fraction;  // look only for closer hits from now on
  }

  RaycastHit2D hit;

 private:
  std::uint32_t _mask;
  bool _triggers;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  // An infinite distance is allowed and cut to kMaxRayDistance below; NaN, zero and negative ones
  // give an empty hit.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || !(distance > 0.0f)) return {};
  const Vector2 dir = direction.normalized();
  if (dir == Vector2{}) return {};
  // Lets the ray see objects that code moved or added since the last step.
  SyncTransforms();
  const float length = std::min(distance, Physics2D::kMaxRayDistance);
  // The mask is used as plain bits, so a layerMask of -1 selects every layer.
  ClosestHit cb(static_cast<std::uint32_t>(layerMask), Physics2D::queriesHitTriggers());
  _impl->world.RayCast(&cb, B(origin), B(origin + dir * length));
  RaycastHit2D hit = cb.hit;
  // The fraction is relative to the shortened length, not to the distance asked for: 0.25 of a ray
  // of length 20 is 5.
  if (hit.collider) hit.distance = hit.fraction * length;
  return hit;
}

}  // namespace ka
