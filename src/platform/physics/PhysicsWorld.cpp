/*
 * Mirrors scene colliders and rigid bodies into a Bullet dynamics world, steps it, and carries
 * poses and contacts back to the scene. Registering or changing a component mostly just queues its
 * slot; Flush later builds the Bullet shapes and objects, colliders before bodies, and Poll
 * follows Transforms that moved since the last look. Queries and steps both go through these two
 * first, and the epoch counters keep queries from polling more than once while nothing has
 * changed. A step feeds pending moves and forces to Bullet, writes the resulting poses into the
 * Transforms, then turns contact points into events and delivers them to components.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SafeCall.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformMoves.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LaggingBounds.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TransformWatch.h"

namespace engine {

namespace {

// Stored as the Bullet user index to say what the user pointer leads to: a ColliderSlot or a
// BodySlot. Info picks its cast by this value. Bullet starts the index at -1, so an untagged
// object, such as the probe of an overlap query, matches neither.
constexpr int kColliderEntry = 1;
constexpr int kBodyEntry = 2;
// Kept in each ColliderSlot and compared by SlotOfShape, which then treats a shape whose user
// pointer leads to anything else as belonging to no collider.
constexpr std::uint32_t kSlotMagic = 0x53594850u;
// Bullet is not happy with rays of astronomic length; nothing in a city is further than this.
constexpr float kMaxQueryDistance = 1.0e5f;
// A solid contact counts while the surfaces are at most this far apart (resting contacts hover
// around zero); a trigger needs a real overlap.
constexpr btScalar kSolidTouch = 0.01f;
constexpr btScalar kTriggerTouch = 0.f;
// Bodies slower than this for two seconds fall asleep; Bullet's defaults (0.8 m/s) would stop a
// slowly drifting body that the game still expects to glide.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
// How far ahead of a moving body its broadphase box reaches, in its own half sizes.
constexpr btScalar kBoxLookAhead = 1.f;

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
// The two libraries order quaternion arguments differently: Bullet's constructor takes x, y, z, w
// and glm's takes w first. The conversion below has to reorder them as well.
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                   static_cast<float>(q.z()));
}
// Takes position and rotation alone, so scale does not enter a Bullet pose. Sizes reach Bullet
// through the dimensions in ColliderGeometry when a shape is built.
btTransform Pose(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }
btTransform ObjectPose(const SceneObject& o) {
  const Transform& t = o.transform();
  return Pose(t.position(), t.rotation());
}
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Takes `a` by value because setMin changes its object in place. Working per component gives
// ordered corners whichever way a ray runs: the ends (3,0,1) and (1,2,1) give (1,0,1) here and
// (3,2,1) from Highest.
btVector3 Lowest(btVector3 a, const btVector3& b) {
  a.setMin(b);
  return a;
}
btVector3 Highest(btVector3 a, const btVector3& b) {
  a.setMax(b);
  return a;
}
bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Which pairs of layers touch: bit b of rows[a] is set when a and b collide. A new world starts
// from the game's table of named layers.
struct LayerTable {
  std::uint32_t rows[32];
  LayerTable() {
    for (int a = 0; a < 32; ++a) {
      rows[a] = 0;
      for (int b = 0; b < 32; ++b)
        if (Layers::TableCollides(a, b)) rows[a] |= 1u << b;
    }
  }
  // Both layers must lie in 0..31, since a larger shift is undefined; the public layer functions
  // check this with ValidLayer before they come here.
  bool Collide(int a, int b) const { return (rows[a] >> b) & 1u; }
  // True when at least one layer of `a` touches at least one layer of `b`. With a = layers 0 and 2
  // and b = layer 1, it tests bit 1 of rows[0] and rows[2]. For a body with parts on several
  // layers this is a coarse yes, narrowed per part by ChildPairAllowed.
  bool AnyCollide(LayerMask a, LayerMask b) const {
    for (int i = 0; i < 32; ++i)
      if (((a >> i) & 1u) && (rows[i] & b)) return true;
    return false;
  }
};

}  // namespace

namespace physics_detail {

struct BodySlot;

// The world's side of one collider.
struct ColliderSlot {
  // Static has no body above it and owns a Bullet object. Riding is a trigger under a body, with
  // its own object carried along by that body. Part is a solid under a body: it has no object, and
  // its shape goes into the body's shape. None means it is not in Bullet at the moment.
  enum class Role { None, Static, Riding, Part };

  std::uint32_t magic = kSlotMagic;
  // Lets ChildPairAllowed reach the layer table: Bullet calls that as a plain function with two
  // shapes and no world.
  const LayerTable* table = nullptr;
  Collider* collider = nullptr;
  // Expires with the collider. Events copy it next to their raw pointer, so a late delivery can
  // tell that the collider is gone before touching it.
  std::weak_ptr<const void> token;
  // Taken from a counter shared with the bodies and used for pair keys. Unlike `index`, it does
  // not change when another slot is removed.
  std::uint32_t id = 0;
  std::size_t index = 0;  // in Impl::colliders
  Role role = Role::None;
  // Set for Riding and Part, null for Static and None. Filters read it as "this collider moves
  // with a body".
  BodySlot* body = nullptr;
  // Owned here even when a body uses it, so a Part must be detached from its body before this is
  // replaced or freed.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;       // Static and Riding
  btTransform local = btTransform::getIdentity();  // Riding and Part: pose in the body object
  TransformWatch watch;
  std::vector<Transform*> watched;  // the transforms whose moves send it to the next poll
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = true;
  bool queued = false;
  bool polling = false;  // already picked for the poll being gathered
  // The fourth component names the kind of shape as 0, 1 or 2, so the starting -1 equals no result
  // of Dims and the first comparison calls for a build.
  glm::vec4 dims{-1.f};  // the dimensions the shape was built with
};

// The world's side of one rigid body.
struct BodySlot {
  Rigidbody* rb = nullptr;
  std::weak_ptr<const void> token;
  std::uint32_t id = 0;
  std::size_t index = 0;  // in Impl::bodies
  std::unique_ptr<btRigidBody> body;
  // Made only when the body has two or more parts; a single part's shape is used directly.
  std::unique_ptr<btCompoundShape> compound;
  // Stands in while the body has no solid collider, or while its real shape is being replaced:
  // Bullet does not add a rigid body that has no shape.
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderSlot*> parts;
  std::vector<ColliderSlot*> riders;
  btTransform offset = btTransform::getIdentity();  // body pose = object pose * offset
  TransformWatch watch;
  std::vector<Transform*> watched;
  // Union of the layers of the solid parts. It stays 0 for a body without any, and PairFilter then
  // gives that body no pairs.
  LayerMask layers = 0;
  bool inWorld = false;
  // The kinematic state the body had when it was added. Bullet files bodies without mass
  // differently from dynamic ones at that moment, so a change means taking the body out and adding
  // it again.
  bool kinematicInWorld = false;
  bool shapeDirty = true;
  bool queued = false;
  bool polling = false;
  bool warnedPose = false;
  // Velocity before the solver changed it, so a collision event reports the speed of the impact
  // and not what was left after the bounce.
  glm::vec3 preVelocity{0.f};
  // Object pose before and after the last step that moved it; drawing blends between them.
  glm::vec3 stepFromPos{0.f}, stepToPos{0.f};
  glm::quat stepFromRot{1.f, 0.f, 0.f, 0.f}, stepToRot{1.f, 0.f, 0.f, 0.f};
};

}  // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;

namespace {

// Bullet's default pools hold 4096 contact manifolds and pair algorithms each, 4.4 MB written
// through when the world is made; a level keeps a few hundred pairs, and past a pool's end Bullet
// allocates each one on its own, the same contacts either way.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// Reads through the user pointer to check the mark, so a shape given a user pointer in this world
// must have a ColliderSlot behind it. Shapes without one, such as those made for queries, give
// null.
ColliderSlot* SlotOfShape(const btCollisionShape* s) {
  auto* slot = s ? static_cast<ColliderSlot*>(s->getUserPointer()) : nullptr;
  return (slot && slot->magic == kSlotMagic) ? slot : nullptr;
}

// The collider a contact or hit on `o` belongs to; index is the compound child when there is one.
ColliderSlot* Resolve(const btCollisionObject* o, int index) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s && s->isCompound()) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    // Bullet reports -1 when it has no child to name. Callers drop a null result, so such a
    // contact or hit is ignored.
    if (index < 0 || index >= c->getNumChildShapes()) return nullptr;
    s = c->getChildShape(index);
  }
  return SlotOfShape(s);
}

// What the filters need to know about a Bullet object of ours.
struct EntryInfo {
  bool ours = false;
  bool hasBody = false;
  const void* bodyKey = nullptr;
  LayerMask layers = 0;
  bool trigger = false;
};

// A body entry leaves `trigger` false because triggers under a body ride on their own objects and
// do not become parts. Bullet may ask about an object as soon as it is added, so a slot's layer,
// trigger flag and owner must be filled in before that.
EntryInfo Info(const btCollisionObject* o) {
  EntryInfo e;
  if (!o) return e;
  if (o->getUserIndex() == kColliderEntry) {
    const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
    e.ours = true;
    e.hasBody = s->body != nullptr;
    e.bodyKey = s->body;
    e.layers = 1u << s->layer;
    e.trigger = s->trigger;
  } else if (o->getUserIndex() == kBodyEntry) {
    const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    e.ours = true;
    e.hasBody = true;
    e.bodyKey = b;
    e.layers = b->layers;
  }
  return e;
}

// PairFilter knows just the union of a body's layers: a body with parts on layers 3 and 5 passes
// if either may touch the other side. This check then runs for each pair of child shapes and drops
// those the table forbids. Shapes without a slot are let through.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderSlot* sa = SlotOfShape(a);
  const ColliderSlot* sb = SlotOfShape(b);
  if (!sa || !sb || !sa->table) return true;
  return sa->table->Collide(sa->layer, sb->layer);
}

// Broadphase rule for our objects: something must move, a body never meets itself, and the
// layer table must allow the pair.
struct PairFilter : btOverlapFilterCallback {
  const LayerTable* table = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const EntryInfo a = Info(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const EntryInfo b = Info(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.ours || !b.ours) return false;
    // Two colliders without a body never need contacts from each other. A rider counts as having a
    // body, so a trigger carried by one still finds static colliders.
    if (!a.hasBody && !b.hasBody) return false;
    // Static colliders have a null key, so the key is tested before it is compared. Equal keys
    // mean two objects of the same body, such as its solid shape and a trigger riding on it.
    if (a.bodyKey && a.bodyKey == b.bodyKey) return false;
    if (!a.layers || !b.layers) return false;
    return table->AnyCollide(a.layers, b.layers);
  }
};

// Layer mask and trigger rule of one query.
struct QueryFilter {
  LayerMask mask;
  bool triggers;
  const SceneObject* ignore = nullptr;  // this object and its descendants are never hit
  bool staticOnly = false;              // colliders on a body (moving things) are not hit
  // The coarse test, made per Bullet object before any shape is examined. A body passes when one
  // of its parts is on a wanted layer; Accept then decides for the single collider that was hit.
  bool AcceptObject(const btCollisionObject* o) const {
    const EntryInfo e = Info(o);
    if (!e.ours || !(e.layers & mask)) return false;
    return triggers || !e.trigger;
  }
  bool Accept(const ColliderSlot* s) const {
    if (!s || !((1u << s->layer) & mask) || (!triggers && s->trigger)) return false;
    if (staticOnly && s->body) return false;
    if (!ignore) return true;
    // Walks the hierarchy, so it is left until the cheaper layer, trigger and body tests have
    // passed.
    const SceneObject& o = s->collider->gameObject();
    return &o != ignore && !o.IsDescendantOf(*ignore);
  }
};

// Gathers either the nearest accepted hit in `best` or every accepted hit in `hits`. A null slot
// in `best` after the test means nothing was hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  struct Hit {
    ColliderSlot* slot;
    btScalar fraction;
    btVector3 normal;
  };
  QueryFilter filter;
  bool all = false;
  Hit best{nullptr, 1.f, btVector3(0, 0, 0)};
  std::vector<Hit> hits;

  explicit RayCallback(QueryFilter f, bool everyHit) : filter(f), all(everyHit) {
    m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = Resolve(r.m_collisionObject, index);
    // Bullet takes the returned fraction as the new length of the ray. Returning it unchanged for
    // a refused collider keeps that collider from hiding those behind it.
    if (!filter.Accept(slot)) return m_closestHitFraction;
    // Some Bullet shape tests report the normal in the object's own space, so it is rotated into
    // the world when the flag says so.
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The closest fraction stays at 1 in this mode; shrinking it would make Bullet skip the hits
    // further along. They arrive in no useful order, and RaycastAll sorts them.
    if (all) {
      hits.push_back({slot, r.m_hitFraction, n});
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = {slot, r.m_hitFraction, n};
    }
    return m_closestHitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  ColliderSlot* slot = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  // When set, only surfaces that face the motion count: a shape already touching the ground
  // (or a wall) may move along or away from it.
  bool facingOnly = false;
  btVector3 motion{0, 0, 0};

  explicit SweepCallback(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = Resolve(r.m_hitCollisionObject, index);
    if (!filter.Accept(s)) return m_closestHitFraction;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Drops surfaces whose normal does not oppose the motion. On ground with normal (0,1,0), a
    // motion of (1,0,0) gives a dot product of 0 and is ignored, while (1,-0.5,0) gives -0.5 and
    // counts. The limit scales with the motion's length, so long and short sweeps are judged
    // alike.
    if (facingOnly && n.dot(motion) > -1e-6f * motion.length()) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      slot = s;
      point = r.m_hitPointLocal;  // Bullet stores the world point under this name
      normal = n;
    }
    return m_closestHitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<ColliderSlot*> found;

  OverlapCallback(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports near points that do not touch; a positive distance is a gap.
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    // For a compound body the wrapper already carries the child shape, so no child index is needed
    // as it is in Resolve.
    ColliderSlot* s = SlotOfShape(other->getCollisionShape());
    // A collider can give several contact points, or be one of many parts of a body; the search
    // keeps it to a single entry.
    if (filter.Accept(s) && std::find(found.begin(), found.end(), s) == found.end())
      found.push_back(s);
    return 0;
  }
};

// Keeps the largest overlap over all accepted contact points. Bullet's distance is negative
// inside, so distances 0.02, -0.03 and -0.01 leave 0.03, and gaps alone leave the starting 0.
struct DepthCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe;
  btScalar deepest = 0;

  DepthCallback(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    if (filter.Accept(SlotOfShape(other->getCollisionShape())))
      deepest = std::max(deepest, -cp.getDistance());
    return 0;
  }
};

// A free-standing Bullet shape of a collider as it stands, for sweeps and overlap probes.
struct ProbeShape {
  std::unique_ptr<btConvexShape> shape;
  btTransform pose;
  // `shrink` takes that much off every face (a sweep that must not start in a resting contact).
  ProbeShape(const Collider& c, const glm::vec3& offset, float shrink = 0.f) {
    // Measures the collider afresh and builds a separate shape, so an offset or a shrink does not
    // disturb the one that is in the world.
    ColliderGeometry g(c);
    // Clamped at zero here and raised to a small minimum when the shape is made. Half extents
    // (0.5, 0.005, 0.5) with a shrink of 0.01 become (0.49, 0, 0.49), and the middle one then ends
    // as 0.0001.
    g.halfExtents = glm::max(g.halfExtents - glm::vec3(shrink), glm::vec3(0.f));
    // For a capsule the radius alone shrinks. That thins the caps too, so the ends draw in by the
    // same amount and the segment can stay as it is.
    g.radius = std::max(g.radius - shrink, 0.f);
    glm::quat q = g.rotation;
    switch (g.kind) {
      case Collider::Kind::Box:
        shape = std::make_unique<btBoxShape>(ToBt(glm::max(g.halfExtents, glm::vec3(1e-4f))));
        break;
      case Collider::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
        break;
      case Collider::Kind::Capsule:
        // Bullet capsules lie along Y; turn Y onto the collider's axis.
        if (g.axis == 0) q = q * glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 0.f, 1.f));
        // The extra turn is multiplied on the right, so it acts in the capsule's own space before
        // the collider's rotation. A quarter turn about X takes Y to Z; the turn about Z above
        // takes Y to X.
        if (g.axis == 2) q = q * glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
        // Bullet's height is the distance between the cap centres, without the caps, hence twice
        // the half segment.
        shape = std::make_unique<btCapsuleShape>(std::max(g.radius, 1e-4f), 2.f * g.halfSegment);
        break;
    }
    pose = Pose(g.position + offset, q);
  }
};

// Gives the same key whichever collider Bullet lists first: ids 7 and 3 give 7 in the high half
// and 3 in the low half either way.
std::uint64_t PairKey(const ColliderSlot* a, const ColliderSlot* b) {
  const std::uint32_t lo = std::min(a->id, b->id), hi = std::max(a->id, b->id);
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

}  // namespace

class PhysicsWorld::Impl {
 public:
  enum class EventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  // One message for one side of a contact, so a touching pair makes two. Delivery may come after
  // other callbacks have destroyed things, so each raw pointer travels with a token that is
  // checked before the pointer is used.
  struct Event {
    EventType type;
    Collider* self;
    std::weak_ptr<const void> selfToken;
    Collider* other;
    std::weak_ptr<const void> otherToken;
    Rigidbody* selfBody = nullptr;  // whose object also hears about it
    std::weak_ptr<const void> selfBodyToken;
    Rigidbody* otherBody = nullptr;
    std::weak_ptr<const void> otherBodyToken;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.f};
  };
  struct Pair {
    ColliderSlot* a;
    ColliderSlot* b;
    bool trigger;
    // The last step that found the two touching. CollectContacts compares it with the current step
    // to tell a pair that goes on from one that has ended.
    std::uint64_t seenStep;
    bool fresh;                          // first step of the pair: enter not yet emitted
    std::vector<ContactPoint> contacts;  // of the first step, seen from a
  };

  // Which slots look at a transform: the ones the poll re-checks when it moves.
  struct Watchers {
    std::vector<ColliderSlot*> colliders;
    std::vector<BodySlot*> bodies;
  };
  // Passes the loss of a Transform on to Impl, which keeps raw Transform pointers as keys and in
  // the slots' lists.
  struct Moves : TransformMoves {
    Impl* impl = nullptr;
    void Gone(Transform& t) override { impl->TransformGone(t); }
  };

  Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), lagging(world) {
    moves.impl = this;
    // Both the filter and the slots hold the address of this table, so a change of layers reaches
    // them without copying.
    filter.table = &layers;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    // Sleeping bodies and static colliders keep their boxes; moved ones are refreshed by hand.
    world.setForceUpdateAllAabbs(false);
    // A box that moved is filed a body's half size ahead in the way it went, so a car or a walker
    // going on along its street stays inside its filed box for several steps instead of being
    // re-filed (and its pairs looked up again) at every one.
    broadphase.setVelocityPrediction(kBoxLookAhead);
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  }

  // Bullet objects leave the world before the slots that own them are freed. Clearing the back
  // pointers tells colliders and bodies that outlive this world that they are no longer
  // registered.
  ~Impl() {
    for (auto& s : colliders) {
      if (s->object) world.removeCollisionObject(s->object.get());
      s->collider->world_ = nullptr;
      s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->body.get());
      b->rb->world_ = nullptr;
      b->rb->slot_ = nullptr;
    }
  }

  // --- registration ---------------------------------------------------------------------

  void AddCollider(PhysicsWorld& owner, Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->table = &layers;
    slot->collider = &c;
    slot->token = c.token();
    slot->id = ++nextId;
    slot->index = colliders.size();
    c.world_ = &owner;
    c.slot_ = slot.get();
    Queue(slot.get());
    colliders.push_back(std::move(slot));
    ++epoch;
  }

  // Everything that points at the slot lets go before it is freed: Bullet and the owning body
  // through Detach, then the pairs, the dirty list and the Transform watchers. Removing an
  // unregistered collider does nothing.
  void RemoveCollider(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    Detach(s);
    DropPairs(s, !c.gameObject().destroyed());
    std::erase(dirtyColliders, s);
    Unindex(s);
    // Fills the gap with the last slot instead of shifting the rest: removing index 1 of four
    // moves slot 3 there and renumbers it. The index is copied first because the assignment can
    // free `s`.
    const std::size_t i = s->index;
    colliders[i] = std::move(colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();  // frees the slot
    c.world_ = nullptr;
    c.slot_ = nullptr;
    ++epoch;
  }

  void AddBody(PhysicsWorld& owner, Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    slot->token = rb.token();
    slot->id = ++nextId;
    slot->index = bodies.size();
    slot->empty = std::make_unique<btEmptyShape>();
    // The stored mass is a start value; ApplyBodyProps sets mass and inertia again once the
    // colliders are known.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, slot->empty.get());
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserPointer(slot.get());
    slot->body->setUserIndex(kBodyEntry);
    // Starts from the velocities kept in the component, which RemoveBody saved if the body was
    // registered before.
    slot->body->setLinearVelocity(ToBt(rb.velocity_));
    slot->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.world_ = &owner;
    rb.slot_ = slot.get();
    BodySlot* b = slot.get();
    bodies.push_back(std::move(slot));
    Queue(b);
    // Colliders below may have belonged to a body further up or been static. They are queued so
    // that FindOwner gets to choose again with this body registered.
    ReresolveBelow(rb.gameObject());
    ++epoch;
  }

  void RemoveBody(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    // Keep the motion for a later re-enable.
    rb.velocity_ = ToGlm(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    RemoveFromWorld(b);
    // Its colliders now belong to a body further up, or become static.
    for (ColliderSlot* s : std::vector<ColliderSlot*>(b->parts)) Detach(s), Queue(s);
    // Both loops run over copies because Detach erases from the original lists. Detaching a part
    // also queues this body again, so the dirty list is cleaned after them.
    for (ColliderSlot* s : std::vector<ColliderSlot*>(b->riders)) Detach(s), Queue(s);
    std::erase(dirtyBodies, b);
    Unindex(b);
    interpolated.erase(&rb.gameObject());
    const std::size_t i = b->index;
    rb.world_ = nullptr;
    rb.slot_ = nullptr;
    bodies[i] = std::move(bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    // The slot pointer is already null here, so colliders resolved from now on look past this body
    // to the next one above.
    if (!rb.gameObject().destroyed()) ReresolveBelow(rb.gameObject());
    ++epoch;
  }

  void RemoveFromWorld(BodySlot* b) {
    if (b->inWorld) {
      // Runs before Bullet removes the body, so that no late box refresh is left for a body that
      // is out of the world.
      lagging.Forget(*b->body);
      world.removeRigidBody(b->body.get());
    }
    b->inWorld = false;
  }

  void ReresolveBelow(SceneObject& o) {
    for (Collider* c : o.GetAllInChildren<Collider>(true))
      if (c->slot_) Queue(c->slot_);
  }

  void Queue(ColliderSlot* s) {
    if (!s->queued) {
      s->queued = true;
      dirtyColliders.push_back(s);
    }
  }
  void Queue(BodySlot* b) {
    if (!b->queued) {
      b->queued = true;
      dirtyBodies.push_back(b);
    }
  }

  // --- building ------------------------------------------------------------------------

  BodySlot* FindOwner(const Collider& c) const {
    // Starts at the collider's own object and climbs, so the nearest registered body wins. A
    // Rigidbody without a slot is passed over, and one further up can take the collider.
    for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
      if (Rigidbody* rb = o->Get<Rigidbody>(); rb && rb->slot_) return rb->slot_;
    return nullptr;
  }

  // A compact fingerprint of the shape for exact comparison. The last component tells kinds apart:
  // a box and a sphere that both begin with 1 still differ. A capsule includes its axis, so
  // turning it along another axis also causes a rebuild.
  static glm::vec4 Dims(const ColliderGeometry& g) {
    switch (g.kind) {
      case Collider::Kind::Box:
        return glm::vec4(g.halfExtents, 0.f);
      case Collider::Kind::Sphere:
        return glm::vec4(g.radius, 0.f, 0.f, 1.f);
      case Collider::Kind::Capsule:
        return glm::vec4(g.radius, g.halfSegment, static_cast<float>(g.axis), 2.f);
    }
    return glm::vec4(0.f);
  }

  // Replaces the shape outright and frees the old one, so the collider must be detached first;
  // ResolveCollider sees to that. Sizes are raised to a small minimum, which keeps a zero scale
  // from making a shape with no thickness.
  void BuildShape(ColliderSlot* s, const ColliderGeometry& g) {
    constexpr float kMin = 1e-4f;
    switch (g.kind) {
      case Collider::Kind::Box: {
        const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(kMin));
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet's usual margin would be thicker than a thin box. Half the smallest half extent
        // caps it: (0.5, 0.02, 0.5) gets 0.01, while (0.5, 0.5, 0.5) keeps 0.04. Bullet holds the
        // outer size of the box constant when the margin changes.
        box->setMargin(std::min<btScalar>(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
        s->shape = std::move(box);
        break;
      }
      case Collider::Kind::Sphere:
        s->shape = std::make_unique<btSphereShape>(std::max(g.radius, kMin));
        break;
      case Collider::Kind::Capsule: {
        const float r = std::max(g.radius, kMin), h = g.halfSegment * 2.f;
        if (g.axis == 0)
          s->shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (g.axis == 2)
          s->shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          s->shape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
    }
    // The link back from Bullet: Resolve and the query callbacks find the collider through this
    // pointer.
    s->shape->setUserPointer(s);
    s->dims = Dims(g);
    s->shapeDirty = false;
    ++stats.shapeBuilds;
  }

  // Takes the collider out of whatever it is part of; the shape is kept.
  void Detach(ColliderSlot* s) {
    switch (s->role) {
      case ColliderSlot::Role::Static:
      case ColliderSlot::Role::Riding:
        lagging.Forget(*s->object);
        world.removeCollisionObject(s->object.get());
        s->object.reset();
        if (s->body) std::erase(s->body->riders, s);
        break;
      case ColliderSlot::Role::Part:
        std::erase(s->body->parts, s);
        // The body's shape still points at this collider's shape: out of the world until it is
        // rebuilt at the next sync.
        RemoveFromWorld(s->body);
        // The body is pointed at its empty shape before the compound is freed, so that it does not
        // hold a dangling pointer until the rebuild.
        s->body->body->setCollisionShape(s->body->empty.get());
        s->body->compound.reset();
        s->body->shapeDirty = true;
        Queue(s->body);
        break;
      case ColliderSlot::Role::None:
        break;
    }
    s->role = ColliderSlot::Role::None;
    s->body = nullptr;
  }

  // The collider's pose as seen from the body's object. With the object at (2,0,0), unrotated, and
  // the collider at (2,1,0), the result is (0,1,0).
  btTransform LocalIn(const SceneObject& bodyObject, const ColliderGeometry& g) const {
    return ObjectPose(bodyObject).inverse() * Pose(g.position, g.rotation);
  }

  // Decides what a collider is now and moves it there with the least work. If its role, owner,
  // layer, trigger flag and shape all stand, it is at most moved; otherwise it is detached and
  // entered anew.
  void ResolveCollider(ColliderSlot* s) {
    s->queued = false;
    Collider& c = *s->collider;
    BodySlot* owner = FindOwner(c);
    const ColliderGeometry g(c);
    const bool trigger = c.isTrigger();
    const auto role = !owner    ? ColliderSlot::Role::Static
                      : trigger ? ColliderSlot::Role::Riding
                                : ColliderSlot::Role::Part;
    const bool rebuild = s->shapeDirty || !s->shape || Dims(g) != s->dims;
    // Compares against the old values in the slot, which are overwritten further down. A layer
    // change alone is enough, because the broadphase pairs and the owning body's layer union were
    // made with the old one.
    if (s->role != ColliderSlot::Role::None && (rebuild || s->role != role || s->body != owner ||
                                                s->layer != c.layer() || s->trigger != trigger))
      Detach(s);
    if (rebuild) BuildShape(s, g);
    s->layer = c.layer();
    s->trigger = trigger;
    if (s->role != ColliderSlot::Role::None) {
      // Same owner and shape: at most it moved.
      const SceneObject* stop = s->body ? &s->body->rb->gameObject() : nullptr;
      if (s->watch.Changed(c.gameObject(), stop)) PlaceCollider(s, g);
      return;
    }
    s->role = role;
    s->body = owner;
    // A part gets no Bullet object. Its owner is queued for a new shape, and Flush reaches the
    // bodies after the colliders, so several parts added together cost one rebuild.
    if (role == ColliderSlot::Role::Part) {
      s->local = LocalIn(owner->rb->gameObject(), g);
      owner->parts.push_back(s);
      owner->shapeDirty = true;
      Queue(owner);
      Capture(s);
      return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s->shape.get());
    obj->setUserPointer(s);
    obj->setUserIndex(kColliderEntry);
    int flags = obj->getCollisionFlags();
    // Bullet still finds contacts for a trigger, which the events need, but does not push anything
    // apart.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (role == ColliderSlot::Role::Static) {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      obj->setCollisionFlags(flags);
      obj->setWorldTransform(Pose(g.position, g.rotation));
      Capture(s);
    } else {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      obj->setCollisionFlags(flags);
      s->local = LocalIn(owner->rb->gameObject(), g);
      obj->setWorldTransform(ObjectPose(owner->rb->gameObject()) * s->local);
      owner->riders.push_back(s);
      Capture(s);
    }
    // Group and mask are left wide open: PairFilter decides on pairs and QueryFilter on queries.
    world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    // Static colliders rest (their boxes are refreshed only when they move); riders follow a
    // body and are always awake.
    obj->forceActivationState(role == ColliderSlot::Role::Static ? ISLAND_SLEEPING
                                                                 : DISABLE_DEACTIVATION);
    s->object = std::move(obj);
  }

  // A collider whose owner and shape stay the same but whose Transform moved.
  void PlaceCollider(ColliderSlot* s, const ColliderGeometry& g) {
    switch (s->role) {
      case ColliderSlot::Role::Static:
        s->object->setWorldTransform(Pose(g.position, g.rotation));
        // A collider that moves once tends to move again: keep its box fresh from now on.
        s->object->forceActivationState(ACTIVE_TAG);
        lagging.Moved(*s->object);
        Capture(s);
        break;
      case ColliderSlot::Role::Riding:
        s->local = LocalIn(s->body->rb->gameObject(), g);
        s->object->setWorldTransform(ObjectPose(s->body->rb->gameObject()) * s->local);
        lagging.Moved(*s->object);
        Capture(s);
        break;
      // The part's pose is built into the body's shape, or into its offset when it is the sole
      // part, so a moved part means a rebuild of the body's shape.
      case ColliderSlot::Role::Part:
        s->local = LocalIn(s->body->rb->gameObject(), g);
        s->body->shapeDirty = true;
        Queue(s->body);
        Capture(s);
        break;
      case ColliderSlot::Role::None:
        break;
    }
    ++stats.transformSyncs;
  }

  // Leaves the body out of the world; ApplyBodyProps, which follows in ResolveBody, adds it back
  // with the new shape and layers.
  void RebuildBodyShape(BodySlot* b) {
    btRigidBody* body = b->body.get();
    RemoveFromWorld(b);
    body->setCollisionShape(b->empty.get());
    b->compound.reset();
    b->offset = btTransform::getIdentity();
    b->layers = 0;
    if (b->parts.size() == 1) {
      body->setCollisionShape(b->parts[0]->shape.get());
      // With one part, Bullet's body sits at the collider and not at the object. A collider one
      // unit above the object gives an offset of (0,1,0), and the body's centre of mass lies there
      // too. With several parts the offset stays identity and the centre of mass is the object's
      // origin.
      b->offset = b->parts[0]->local;
    } else if (b->parts.size() > 1) {
      b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->parts.size()));
      for (ColliderSlot* p : b->parts) b->compound->addChildShape(p->local, p->shape.get());
      body->setCollisionShape(b->compound.get());
    }
    for (ColliderSlot* p : b->parts) b->layers |= 1u << p->layer;
    b->shapeDirty = false;
    ++stats.shapeBuilds;
  }

  // Copies the component's settings to Bullet, adds the body if it is out, and settles its
  // activation. It can run again for any change, but expects the final shape to be in place, since
  // inertia and the sweep radius are worked out from it.
  void ApplyBodyProps(BodySlot* b) {
    Rigidbody& rb = *b->rb;
    btRigidBody* body = b->body.get();
    const bool kinematic = rb.isKinematic_;
    if (b->inWorld && kinematic != b->kinematicInWorld) RemoveFromWorld(b);
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    const btCollisionShape* shape = body->getCollisionShape();
    if (kinematic) {
      body->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      // Without parts the inertia stays zero, which Bullet reads as no response to torque.
      if (!b->parts.empty()) shape->calculateLocalInertia(rb.mass_, inertia);
      body->setMassProps(rb.mass_, inertia);
    }
    body->updateInertiaTensor();
    // The gravity of a body comes after its mass, because Bullet turns the acceleration into a
    // force using that mass. The flag keeps Bullet from handing the world's gravity to a body that
    // should have none.
    const bool gravity = rb.useGravity_ && !kinematic;
    if (gravity) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(world.getGravity());
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    const auto c = rb.constraints_;
    using RC = RigidbodyConstraints;
    body->setLinearFactor(btVector3(HasConstraints(c, RC::FreezePositionX) ? 0 : 1,
                                    HasConstraints(c, RC::FreezePositionY) ? 0 : 1,
                                    HasConstraints(c, RC::FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3(HasConstraints(c, RC::FreezeRotationX) ? 0 : 1,
                                     HasConstraints(c, RC::FreezeRotationY) ? 0 : 1,
                                     HasConstraints(c, RC::FreezeRotationZ) ? 0 : 1));
    // Bullet applies the factors to forces and impulses only; a velocity set by the game must
    // respect them too.
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    // Drag is ours (see Rigidbody::drag); Bullet's own damping would apply a second time.
    body->setDamping(0.f, 0.f);
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Fast bodies sweep their motion so a hitch never tunnels them through a thin wall.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = (hi - lo) * 0.5f;
    // Half extents (0.5, 0.25, 1) give 0.25: a step that moves the body further than that is
    // swept, with a sphere of radius 0.2 that fits inside the shape. The floor of 0.01 avoids a
    // zero size.
    const btScalar smallest = std::max<btScalar>(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    // Bullet takes a threshold of 0 as "no sweep", which suits a body with nothing to collide.
    body->setCcdMotionThreshold(b->parts.empty() ? 0.f : smallest);
    body->setCcdSweptSphereRadius(smallest * 0.8f);
    if (!b->inWorld) {
      world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      b->inWorld = true;
      b->kinematicInWorld = kinematic;
    }
    // Comes after the add, because Bullet puts a body without mass to sleep when it is added, and
    // kinematic bodies have none here. A body that is allowed to sleep is touched only if it was
    // being kept awake, so changing a setting does not rouse a sleeping one.
    if (kinematic || !rb.sleepingAllowed_) {
      body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
      body->forceActivationState(ACTIVE_TAG);
      body->setDeactivationTime(0.f);
    }
  }

  // The order matters: the shape gives the inertia, and the offset found with it is needed to
  // place the body.
  void ResolveBody(BodySlot* b) {
    b->queued = false;
    if (b->shapeDirty) RebuildBodyShape(b);
    ApplyBodyProps(b);
    Teleport(b);
  }

  // Puts the body where its Transform says; velocity is kept.
  void Teleport(BodySlot* b) {
    const SceneObject& o = b->rb->gameObject();
    const btTransform pose = ObjectPose(o) * b->offset;
    btRigidBody* body = b->body.get();
    // An exact comparison, so a body that already stands right is not woken.
    if (!(body->getWorldTransform() == pose)) {
      body->setWorldTransform(pose);
      // Bullet measures a kinematic body's velocity from this pose to the new one. Setting both
      // makes the move a jump without speed.
      body->setInterpolationWorldTransform(pose);
      if (!b->rb->isKinematic_) body->activate(true);
      ++stats.transformSyncs;
    }
    lagging.Moved(*body);
    Capture(b);
    PlaceRiders(b);
  }

  void PlaceRiders(BodySlot* b) {
    if (b->riders.empty()) return;
    // Undoes the offset to get the object's pose from the body's, then applies each rider's own
    // local pose to it.
    const btTransform objectPose = b->body->getWorldTransform() * b->offset.inverse();
    for (ColliderSlot* r : b->riders) {
      r->object->setWorldTransform(objectPose * r->local);
      lagging.Moved(*r->object);
    }
  }

  // Applies every queued add, rebuild and re-parenting.
  void Flush() {
    // Colliders first (they decide which bodies need a new shape), then the bodies.
    for (int guard = 0; guard < 4 && (!dirtyColliders.empty() || !dirtyBodies.empty()); ++guard) {
      while (!dirtyColliders.empty()) {
        // The list is moved out because resolving can queue slots again. The clear afterwards puts
        // the moved-from vector into a known empty state.
        auto list = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (ColliderSlot* s : list) ResolveCollider(s);
      }
      // Bodies come second because detaching or attaching parts above queues them and marks their
      // shapes for rebuilding.
      auto list = std::move(dirtyBodies);
      dirtyBodies.clear();
      for (BodySlot* b : list) ResolveBody(b);
    }
  }

  // --- following Transforms ------------------------------------------------------------

  // Snapshots the chain the slot mirrors and files the slot under each transform in it.
  void Capture(ColliderSlot* s) {
    SceneObject& o = s->collider->gameObject();
    // The chain stops below the body's object: when the body itself moves, its colliders keep
    // their local poses and need no new placing.
    const SceneObject* stop = s->body ? &s->body->rb->gameObject() : nullptr;
    s->watch.Capture(o, stop);
    Index(s, &Watchers::colliders, o, stop);
  }
  void Capture(BodySlot* b) {
    SceneObject& o = b->rb->gameObject();
    // No stop here, as a move of any ancestor moves the body's object as well.
    b->watch.Capture(o);
    Index(b, &Watchers::bodies, o, nullptr);
  }

  // The transforms a slot depends on: its own object's (whose layer it copies, even when it
  // sits on the body's object) and those of the chain its watch compares.
  void ChainOf(SceneObject& o, const SceneObject* stop) {
    chain.clear();
    chain.push_back(&o.transform());
    // Without this return, a collider on the body's own object would start above the stop and
    // climb to the root. For a collider two levels below its body, the chain is its own transform
    // and its parent's.
    if (&o == stop) return;
    for (SceneObject* p = o.parent(); p && p != stop; p = p->parent())
      chain.push_back(&p->transform());
  }

  template <class Slot>
  void Index(Slot* s, std::vector<Slot*> Watchers::*list, SceneObject& o, const SceneObject* stop) {
    // Fills the shared `chain` buffer, which is compared with the slot's list and then copied into
    // it.
    ChainOf(o, stop);
    // Bodies are re-captured after every step they move; their chain rarely changes.
    if (chain == s->watched) return;
    Unindex(s, list);
    for (Transform* t : chain) {
      auto [it, added] = watchers.try_emplace(t);
      if (added) moves.Watch(*t);
      (it->second.*list).push_back(s);
    }
    s->watched = chain;
  }

  template <class Slot>
  void Unindex(Slot* s, std::vector<Slot*> Watchers::*list) {
    for (Transform* t : s->watched) {
      const auto it = watchers.find(t);
      if (it == watchers.end()) continue;
      std::erase(it->second.*list, s);
      // The last slot to leave a transform also ends the watch on it, matching the first one that
      // started it in Index.
      if (it->second.colliders.empty() && it->second.bodies.empty()) {
        moves.Unwatch(*t);
        watchers.erase(it);
      }
    }
    s->watched.clear();
  }
  void Unindex(ColliderSlot* s) { Unindex(s, &Watchers::colliders); }
  void Unindex(BodySlot* b) { Unindex(b, &Watchers::bodies); }

  void TransformGone(Transform& t) {
    const auto it = watchers.find(&t);
    if (it == watchers.end()) return;
    // Takes the pointer out of the slots' lists too, so a later Unindex does not use a transform
    // that no longer exists.
    for (ColliderSlot* s : it->second.colliders) std::erase(s->watched, &t);
    for (BodySlot* b : it->second.bodies) std::erase(b->watched, &t);
    watchers.erase(it);
  }

  // Follows the Transforms that moved since the last poll. Only the slots filed under a moved
  // transform are looked at, in slot order, as a walk over every slot would meet them.
  void Poll() {
    moves.Drain(moved);
    pollColliders.clear();
    pollBodies.clear();
    for (Transform* t : moved) {
      const auto it = watchers.find(t);
      if (it == watchers.end()) continue;
      // The flag keeps a slot from being picked twice when several transforms in its chain moved,
      // such as its own and its parent's.
      for (ColliderSlot* s : it->second.colliders)
        if (!std::exchange(s->polling, true)) pollColliders.push_back(s);
      for (BodySlot* b : it->second.bodies)
        if (!std::exchange(b->polling, true)) pollBodies.push_back(b);
    }
    const auto byIndex = [](const auto* a, const auto* b) { return a->index < b->index; };
    // Slot order makes the result independent of the order in which the moves were recorded.
    std::sort(pollColliders.begin(), pollColliders.end(), byIndex);
    std::sort(pollBodies.begin(), pollBodies.end(), byIndex);
    for (ColliderSlot* s : pollColliders) {
      s->polling = false;
      PollCollider(s);
    }
    for (BodySlot* b : pollBodies) {
      b->polling = false;
      PollBody(b);
    }
    Flush();
  }

  // Goes from cheap tests to costly ones. A new layer, parent or size needs the full
  // ResolveCollider and is queued; a plain move is applied at once. A slot already queued is left
  // to Flush.
  void PollCollider(ColliderSlot* s) {
    if (s->queued || s->role == ColliderSlot::Role::None) return;
    const SceneObject& o = s->collider->gameObject();
    if (o.layer() != s->layer) {
      Queue(s);
      return;
    }
    const SceneObject* stop = s->body ? &s->body->rb->gameObject() : nullptr;
    if (!s->watch.Changed(o, stop)) return;
    if (!s->watch.SameParents(o, stop)) {
      Queue(s);
      return;
    }
    const ColliderGeometry g(*s->collider);
    if (Dims(g) != s->dims) {
      s->shapeDirty = true;
      Queue(s);
      return;
    }
    PlaceCollider(s, g);
  }

  void PollBody(BodySlot* b) {
    if (b->queued) return;
    SceneObject& o = b->rb->gameObject();
    // WriteBack captures the pose it has just written, so a body moved by the simulation itself
    // does not show up as changed here.
    if (!b->watch.Changed(o)) return;
    if (!b->watch.SameParents(o) || b->watch.ScaleChanged(o)) {
      // Re-parented or re-scaled: its colliders may change hands or size.
      ReresolveBelow(o);
      Queue(b);
      return;
    }
    Teleport(b);
  }

  // Brings the world up to date for a query that looks only within lo..hi.
  void PrepareQuery(const btVector3& lo, const btVector3& hi) {
    CatchUpTransforms();
    // Boxes that lag behind their objects are refreshed just where the query looks. They must be
    // right before Bullet's broadphase is asked, or it could miss an object that has moved into
    // the range.
    if (lagging.size()) lagging.CatchUpWithin(lo, hi);
  }
  // The same for a shape swept from `from` by `motion`.
  void PrepareQuery(const btConvexShape& shape, const btTransform& from, const btVector3& motion) {
    CatchUpTransforms();
    if (!lagging.size()) return;
    btVector3 lo, hi, endLo, endHi;
    shape.getAabb(from, lo, hi);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    shape.getAabb(to, endLo, endHi);
    // The shape moves in a straight line without turning, so the box around its start and end
    // boxes covers the whole path.
    lagging.CatchUpWithin(Lowest(lo, endLo), Highest(hi, endHi));
  }
  // Applies pending changes and, once a phase, the Transforms that moved.
  void CatchUpTransforms() {
    Flush();
    // Flush runs for every query, the poll once per epoch. Changes made through this class bump
    // the epoch, and the counters start at 1 and 0, so the first query does poll.
    if (polledEpoch != epoch) {
      Poll();
      polledEpoch = epoch;
    }
  }

  // --- stepping ------------------------------------------------------------------------

  void Step(float dt) {
    Flush();
    Poll();
    polledEpoch = epoch;
    lagging.HandToStep();
    for (auto& bp : bodies) {
      BodySlot* b = bp.get();
      Rigidbody& rb = *b->rb;
      btRigidBody* body = b->body.get();
      if (rb.isKinematic_) {
        if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
          // Starts from the object's present pose, so a move that sets just the position keeps the
          // rotation, and the other way round.
          btTransform target = body->getWorldTransform() * b->offset.inverse();
          if (rb.hasMoveTarget_) target.setOrigin(ToBt(rb.movePosition_));
          if (rb.hasMoveRotation_) target.setRotation(ToBt(rb.moveRotation_));
          // Bullet derives the kinematic velocity from the previous pose, so dynamic bodies in
          // the way are pushed rather than teleported through.
          body->setWorldTransform(target * b->offset);
        }
        // The move flags stay set on purpose: WriteBack reads them to know that the Transform must
        // follow, and clears them there. Forces and drag below are for dynamic bodies.
        continue;
      }
      if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
        btTransform target = body->getWorldTransform() * b->offset.inverse();
        if (rb.hasMoveTarget_) target.setOrigin(ToBt(rb.movePosition_));
        if (rb.hasMoveRotation_) target.setRotation(ToBt(rb.moveRotation_));
        body->setWorldTransform(target * b->offset);
        // Setting both poses makes this a jump rather than a motion. The box is refreshed at once,
        // so that the coming step finds contacts at the new place.
        body->setInterpolationWorldTransform(target * b->offset);
        world.updateSingleAabb(body);
        rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
      }
      if (rb.pendingAcceleration_ != glm::vec3(0.f)) {
        // Force is acceleration times mass, so the mass cancels out: 3 on a body of mass 2 is a
        // force of 6, and the speed still grows by 3 * dt.
        body->applyCentralForce(ToBt(rb.pendingAcceleration_ * rb.mass_));
        rb.pendingAcceleration_ = glm::vec3(0.f);
      }
      if (rb.pendingTorque_ != glm::vec3(0.f)) {
        body->applyTorque(ToBt(rb.pendingTorque_));
        rb.pendingTorque_ = glm::vec3(0.f);
      }
      if (rb.pendingAngularAcceleration_ != glm::vec3(0.f)) {
        // Applied to the velocity directly, so the body's inertia has no say. The factor keeps
        // frozen axes still.
        body->setAngularVelocity(body->getAngularVelocity() +
                                 ToBt(rb.pendingAngularAcceleration_ * dt) *
                                     body->getAngularFactor());
        rb.pendingAngularAcceleration_ = glm::vec3(0.f);
      }
      // Dividing by 1 + drag * dt cannot turn the velocity round, however large the drag. A drag
      // of 2 with a step of 0.02 multiplies it by 1/1.04, about 0.96.
      if (rb.drag_ > 0.f)
        body->setLinearVelocity(body->getLinearVelocity() * (1.f / (1.f + rb.drag_ * dt)));
      if (rb.angularDrag_ > 0.f)
        body->setAngularVelocity(body->getAngularVelocity() * (1.f / (1.f + rb.angularDrag_ * dt)));
      b->preVelocity = ToGlm(body->getLinearVelocity());
    }

    for (auto& bp : bodies) {
      // Only dynamic bodies in the world are drawn between steps (see below); the city's
      // kinematic cars and people need no pose from before the step.
      if (bp->rb->isKinematic_ || !bp->inWorld) continue;
      const Transform& t = bp->rb->gameObject().transform();
      bp->stepFromPos = t.position();
      bp->stepFromRot = t.rotation();
    }
    // With zero substeps Bullet takes a single step of exactly `dt` and keeps no time over, so
    // fixed timing is left to the caller.
    world.stepSimulation(dt, 0);
    ++stats.steps;

    interpolated.clear();
    for (auto& bp : bodies) {
      BodySlot* b = bp.get();
      WriteBack(b);
      if (b->rb->isKinematic_ || !b->inWorld) continue;
      const Transform& t = b->rb->gameObject().transform();
      // Read back from the Transform and not from Bullet, because Correction compares these values
      // exactly with the Transform later on.
      b->stepToPos = t.position();
      b->stepToRot = t.rotation();
      if (b->stepToPos != b->stepFromPos || b->stepToRot != b->stepFromRot)
        interpolated.emplace(&b->rb->gameObject(), b);
    }
    CollectContacts();
    // The Transforms were just checked and written: queries until the next phase need not look
    // again unless a contact callback ran (and may have moved something).
    const bool callbacks = !events.empty();
    Deliver();
    // A new epoch would make the next query poll. Marking it as polled skips that when no callback
    // could have moved anything.
    ++epoch;
    if (!callbacks) polledEpoch = epoch;
  }

  void WriteBack(BodySlot* b) {
    Rigidbody& rb = *b->rb;
    btRigidBody* body = b->body.get();
    // A kinematic body's Transform leads and Bullet follows, except when a move was requested. Its
    // velocity is taken after the step, as that is when Bullet has worked it out from the two
    // poses.
    if (rb.isKinematic_) {
      b->preVelocity = ToGlm(body->getLinearVelocity());
      if (!rb.hasMoveTarget_ && !rb.hasMoveRotation_) return;
      rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
    } else if (!body->isActive()) {
      return;
    }
    const btTransform pose = body->getWorldTransform() * b->offset.inverse();
    // Checked before anything is written, so a broken result does not reach the Transform. The
    // error is logged once per body, but the body is put back each time.
    if (!Finite(pose.getOrigin()) || !Finite(body->getLinearVelocity())) {
      // A blown-up solve: put the body back where its Transform was and stop it.
      if (!b->warnedPose) {
        b->warnedPose = true;
        Log::Error("Rigidbody on '" + rb.gameObject().name() +
                   "': the physics step produced a non-finite pose; put back at its last "
                   "position and stopped");
      }
      const btTransform back = ObjectPose(rb.gameObject()) * b->offset;
      body->setWorldTransform(back);
      body->setInterpolationWorldTransform(back);
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      return;
    }
    Transform& t = rb.gameObject().transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Captures the pose just written, so the next poll does not take it for a move made by the
    // game and teleport the body.
    Capture(b);
    PlaceRiders(b);
  }

  // Turns this step's touching contacts into enter, stay and exit events.
  void CollectContacts() {
    const std::uint64_t step = stats.steps;
    newPairs.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int j = 0; j < points; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        ColliderSlot* a = Resolve(o0, pt.m_index0);
        ColliderSlot* b = Resolve(o1, pt.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Limits differ by kind: surfaces 0.005 apart count as touching between solids, but not
        // for a trigger, which needs a distance of zero or less.
        if (pt.getDistance() > (trigger ? kTriggerTouch : kSolidTouch)) continue;
        const std::uint64_t key = PairKey(a, b);
        // Several contact points, and even several manifolds, can concern the same two colliders;
        // they share one entry. Its key goes to `newPairs` just the first time.
        auto [it, inserted] = pairs.try_emplace(key, Pair{a, b, trigger, step, true, {}});
        Pair& p = it->second;
        p.seenStep = step;
        if (inserted) newPairs.push_back(key);
        // Points are gathered only during the pair's first step. The flag is cleared after the
        // loop, so the enter event carries the points from all manifolds of that step.
        if (p.fresh && !trigger) {
          // Seen from p.a: the normal points from p.b towards p.a.
          btVector3 normal = pt.m_normalWorldOnB;
          // Another manifold may list the same two colliders the other way round; the normal is
          // then turned to fit the pair's own order.
          if (p.a != a) normal = -normal;
          const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
          p.contacts.push_back({ToGlm(mid), ToGlm(normal), static_cast<float>(pt.getDistance())});
        }
      }
    }
    for (std::uint64_t key : newPairs) {
      Pair& p = pairs.at(key);
      p.fresh = false;
      if (p.trigger) {
        Emit(EventType::TriggerEnter, p.a, p.b);
        Emit(EventType::TriggerEnter, p.b, p.a);
      } else {
        EmitCollision(p, p.contacts);
        p.contacts.clear();
        p.contacts.shrink_to_fit();
      }
    }
    // A new trigger pair was also seen this step, so it gets a stay right after its enter. Pairs
    // not seen have parted: triggers get an exit, solids are forgotten without one, and a later
    // touch counts as new.
    for (auto it = pairs.begin(); it != pairs.end();) {
      Pair& p = it->second;
      if (p.seenStep == step) {
        if (p.trigger) {
          Emit(EventType::TriggerStay, p.a, p.b);
          Emit(EventType::TriggerStay, p.b, p.a);
        }
        ++it;
      } else {
        if (p.trigger) {
          Emit(EventType::TriggerExit, p.a, p.b);
          Emit(EventType::TriggerExit, p.b, p.a);
        }
        it = pairs.erase(it);
      }
    }
  }

  void Emit(EventType type, ColliderSlot* self, ColliderSlot* other) {
    Event e;
    e.type = type;
    e.self = self->collider;
    e.selfToken = self->token;
    e.other = other->collider;
    e.otherToken = other->token;
    if (self->body) {
      e.selfBody = self->body->rb;
      e.selfBodyToken = self->body->token;
    }
    events.push_back(std::move(e));
  }

  void EmitCollision(const Pair& p, const std::vector<ContactPoint>& contactsSeenFromA) {
    const glm::vec3 va = p.a->body ? p.a->body->preVelocity : glm::vec3(0.f);
    const glm::vec3 vb = p.b->body ? p.b->body->preVelocity : glm::vec3(0.f);
    for (int side = 0; side < 2; ++side) {
      ColliderSlot* self = side == 0 ? p.a : p.b;
      ColliderSlot* other = side == 0 ? p.b : p.a;
      Emit(EventType::CollisionEnter, self, other);
      // This reference lasts until the next Emit, which may move the vector's contents.
      Event& e = events.back();
      if (other->body) {
        e.otherBody = other->body->rb;
        e.otherBodyToken = other->body->token;
      }
      e.contacts = contactsSeenFromA;
      if (side == 1)
        for (ContactPoint& c : e.contacts) c.normal = -c.normal;
      // The speed of the other as seen by self. If A moves at (5,0,0) into a static B, A is told
      // (-5,0,0) and B is told (5,0,0).
      e.relativeVelocity = side == 0 ? vb - va : va - vb;
    }
  }

  // Forgets every pair of a collider leaving the world; the other side of a trigger pair hears
  // OnTriggerExit after the next step, unless the leaving collider is destroyed by then.
  void DropPairs(ColliderSlot* s, bool exits) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      Pair& p = it->second;
      if (p.a != s && p.b != s) {
        ++it;
        continue;
      }
      // Only the side that stays is told. Events added here wait for the next step's delivery, or
      // for the one under way if a callback caused the removal.
      if (exits && p.trigger && !EnterPending(p.a == s ? p.b : p.a, s))
        Emit(EventType::TriggerExit, p.a == s ? p.b : p.a, s);
      it = pairs.erase(it);
    }
  }

  // True while the enter of (self, other) waits in the queue: a collider that leaves before its
  // enter was heard leaves without an exit.
  bool EnterPending(const ColliderSlot* self, const ColliderSlot* other) const {
    // During delivery, the events before this index have already been handed out. Outside it the
    // index may be left over from the last round, so the search starts at 0.
    const std::size_t from = delivering ? delivered : 0;
    for (std::size_t i = from; i < events.size(); ++i) {
      const Event& e = events[i];
      if (e.type == EventType::TriggerEnter && e.self == self->collider &&
          e.other == other->collider)
        return true;
    }
    return false;
  }

  void Deliver() {
    // Keeps a nested call from handing out events a second time; the outer loop reaches whatever
    // has been added.
    if (delivering) return;
    delivering = true;
    // Callbacks may disable colliders, which queues more exits: they are delivered in turn.
    for (delivered = 0; delivered < events.size();) {
      // Moved out first, since a callback may add events and make the vector reallocate. The count
      // goes up before the callbacks run, so EnterPending regards this event as heard.
      Event e = std::move(events[delivered]);
      ++delivered;
      DeliverOne(e);
    }
    events.clear();
    delivering = false;
  }

  void DeliverOne(const Event& e) {
    if (e.selfToken.expired() || e.otherToken.expired()) return;
    Collider& self = *e.self;
    Collider& other = *e.other;
    if (self.gameObject().destroyed() || other.gameObject().destroyed()) return;
    // Enter and stay only while both are still in the world; an exit may follow a removal.
    if (e.type != EventType::TriggerExit && (!self.slot_ || !other.slot_)) return;

    Collision collision;
    if (e.type == EventType::CollisionEnter) {
      collision.collider = &other;
      collision.rigidbody = e.otherBodyToken.expired() ? nullptr : e.otherBody;
      collision.gameObject = &other.gameObject();
      collision.thisCollider = &self;
      collision.contacts = e.contacts;
      glm::vec3 sum(0.f);
      for (const ContactPoint& c : e.contacts) sum += c.normal;
      // Normals that oppose each other can cancel out, as when a body is pinched. The tiny sum is
      // then left as it is, since normalising it would divide by almost zero.
      collision.normal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : sum;
      collision.relativeVelocity = e.relativeVelocity;
    }

    // The collider's object hears first, then the object of its body when that is a different one.
    // The same object is not told twice.
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    if (e.selfBody && !e.selfBodyToken.expired() && &e.selfBody->gameObject() != targets[0])
      targets[1] = &e.selfBody->gameObject();
    for (SceneObject* target : targets) {
      if (!target || target->destroyed() || !target->activeInHierarchy()) continue;
      const auto objectToken = target->token();
      // A callback may add or remove components, so the loop runs over a copy with tokens. Sharing
      // one buffer works because Deliver does not nest.
      scratch.clear();
      for (const auto& c : target->components()) scratch.emplace_back(c.get(), c->token());
      for (const auto& entry : scratch) {
        // Plain names, not a structured binding: the browser build's compiler cannot capture
        // those in the lambdas below.
        Component* comp = entry.first;
        if (entry.second.expired()) continue;
        // An earlier callback may have destroyed the object or either collider; nobody else is
        // told then, as the references would be dead.
        if (objectToken.expired() || e.otherToken.expired() || e.selfToken.expired()) return;
        switch (e.type) {
          case EventType::TriggerEnter:
            SafeCall(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
            break;
          case EventType::TriggerStay:
            SafeCall(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(other); });
            break;
          case EventType::TriggerExit:
            SafeCall(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); });
            break;
          case EventType::CollisionEnter:
            SafeCall(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(collision); });
            break;
        }
      }
    }
  }

  // --- settings ------------------------------------------------------------------------

  void SetLayerCollision(int a, int b, bool collide) {
    const bool was = layers.Collide(a, b);
    if (collide) {
      // Both rows are changed so the table gives the same answer in either order.
      layers.rows[a] |= 1u << b;
      layers.rows[b] |= 1u << a;
    } else {
      layers.rows[a] &= ~(1u << b);
      layers.rows[b] &= ~(1u << a);
    }
    if (was == collide) return;
    // Re-enter the objects on those layers so the broadphase drops or finds their pairs.
    const LayerMask touched = (1u << a) | (1u << b);
    for (auto& s : colliders)
      if (s->object && (touched & (1u << s->layer))) {
        // The broadphase consults the filter when two boxes meet and then remembers the pair.
        // Removing and adding the object drops the old pairs and has each one asked again under
        // the new table.
        lagging.Forget(*s->object);
        world.removeCollisionObject(s->object.get());
        world.addCollisionObject(s->object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
      }
    for (auto& b : bodies)
      if (b->inWorld && (touched & b->layers)) {
        // Adding a body can change its activation state, so it is saved and restored: a sleeping
        // body is not woken, and one kept awake stays awake.
        const int state = b->body->getActivationState();
        lagging.Forget(*b->body);
        world.removeRigidBody(b->body.get());
        world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
        b->body->forceActivationState(state);
      }
  }

  // The order of these members counts: the world points at the configuration, dispatcher,
  // broadphase and solver, so it is built after them and destroyed before them.
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  LayerTable layers;
  PairFilter filter;
  LaggingBounds lagging;

  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<ColliderSlot*> dirtyColliders;
  std::vector<BodySlot*> dirtyBodies;
  // The transforms the slots mirror, which of them moved, and who to look at when one did.
  Moves moves;
  // Maps each followed transform to the slots that depend on it, so a poll costs by what moved and
  // not by how many colliders exist.
  std::unordered_map<const Transform*, Watchers> watchers;
  std::vector<Transform*> moved, chain;
  std::vector<ColliderSlot*> pollColliders;
  std::vector<BodySlot*> pollBodies;
  std::unordered_map<std::uint64_t, Pair> pairs;
  std::vector<std::uint64_t> newPairs;
  std::vector<Event> events;
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> scratch;
  bool delivering = false;
  std::size_t delivered = 0;  // events before this index have been handed out
  std::uint32_t nextId = 0;
  // Bumped at every frame phase and change, so queries re-check Transforms once per phase.
  std::uint64_t epoch = 1;
  std::uint64_t polledEpoch = 0;
  Stats stats;
  // One bit for each kind of query that has already logged a bad argument.
  std::uint32_t warnedQueries = 0;
  // Dynamic bodies the last step moved, by their object.
  std::unordered_map<const SceneObject*, BodySlot*> interpolated;
};

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { RenderPoses::SetSource(this); }
PhysicsWorld::~PhysicsWorld() {
  // Another world may have taken over as the source since; it is then left in place.
  if (RenderPoses::source() == this) RenderPoses::SetSource(nullptr);
}

bool PhysicsWorld::anyInterpolated() const { return !impl_->interpolated.empty(); }

bool PhysicsWorld::Correction(const SceneObject& o, glm::mat4& out) const {
  const auto it = impl_->interpolated.find(&o);
  if (it == impl_->interpolated.end()) return false;
  const BodySlot& b = *it->second;
  const Transform& t = o.transform();
  // Logic placed the body since the step (a teleport, root motion): draw it where it is.
  if (t.position() != b.stepToPos || t.rotation() != b.stepToRot) return false;
  const float f = Time::fixedStepFraction();
  const glm::vec3 p = glm::mix(b.stepFromPos, b.stepToPos, f);
  const glm::quat q = glm::slerp(b.stepFromRot, b.stepToRot, f);
  const glm::mat4 drawn = glm::translate(glm::mat4(1.f), p) * glm::mat4_cast(q);
  const glm::mat4 stepped =
      glm::translate(glm::mat4(1.f), b.stepToPos) * glm::mat4_cast(b.stepToRot);
  // Applied on the left of a world matrix, this takes away the stepped pose and puts the blended
  // one in its place. A body that went from x = 0 to x = 1 and is drawn at fraction 0.25 gets a
  // shift of -0.75.
  out = drawn * glm::inverse(stepped);
  return true;
}

// Opens a new phase, so the first query after it polls the moved Transforms again. Animate and
// EndFrame do the same.
void PhysicsWorld::BeginFrame() { ++impl_->epoch; }
void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::Animate(float) { ++impl_->epoch; }
void PhysicsWorld::EndFrame() { ++impl_->epoch; }

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!Finite(g)) {
    Log::Error("Physics: refused a non-finite gravity; kept the old one");
    return;
  }
  impl_->world.setGravity(ToBt(g));  // bodies without gravity keep their flag
  for (auto& b : impl_->bodies) b->body->activate(true);
}

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }
}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
               ") names a layer outside 0..31; nothing changed");
    return;
  }
  impl_->SetLayerCollision(a, b, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A layer outside the range gives false here and also in LayersCollide, so the two are not exact
  // opposites.
  return ValidLayer(a) && ValidLayer(b) && !impl_->layers.Collide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && impl_->layers.Collide(a, b);
}

namespace {

// One log line per kind of query, not one per frame.
bool CheckQuery(std::uint32_t& warned, std::uint32_t bit, const char* name, bool ok) {
  if (ok) return true;
  if (!(warned & bit)) {
    warned |= bit;
    Log::Error(std::string("Physics::") + name +
               ": refused a non-finite or negative argument; reported no hit");
  }
  return false;
}

RaycastHit MakeHit(ColliderSlot* s, const glm::vec3& point, const glm::vec3& normal,
                   float distance) {
  RaycastHit h;
  h.point = point;
  // A degenerate normal is passed on unnormalised, so callers get a near-zero vector and not a
  // division by zero.
  h.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : normal;
  h.distance = distance;
  h.collider = s->collider;
  h.rigidbody = s->body ? s->body->rb : nullptr;
  h.object = &s->collider->gameObject();
  return h;
}

// Normalised direction and clamped length of a cast, or false when it cannot hit anything.
bool CastRange(const glm::vec3& dir, float maxDistance, glm::vec3& unit, float& length) {
  const float len = glm::length(dir);
  if (len < 1e-12f || maxDistance <= 0.f) return false;
  unit = dir / len;
  length = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir,
                                                float maxDistance, LayerMask mask,
                                                bool includeTriggers) {
  return RaycastIgnoring(nullptr, origin, dir, maxDistance, mask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::RaycastIgnoring(const SceneObject* self,
                                                        const glm::vec3& origin,
                                                        const glm::vec3& dir, float maxDistance,
                                                        LayerMask mask, bool includeTriggers) {
  if (!CheckQuery(impl_->warnedQueries, 1u, "Raycast",
                  Finite(origin) && Finite(dir) && !std::isnan(maxDistance)))
    return std::nullopt;
  glm::vec3 unit;
  float length;
  if (!CastRange(dir, maxDistance, unit, length)) return std::nullopt;
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  impl_->PrepareQuery(Lowest(from, to), Highest(from, to));
  RayCallback cb(QueryFilter{mask, includeTriggers, self}, false);
  impl_->world.rayTest(from, to, cb);
  if (!cb.best.slot) return std::nullopt;
  // Bullet gives the hit as a share of the ray: 0.2 of a 50 unit ray is 10 units from the origin.
  const float d = static_cast<float>(cb.best.fraction) * length;
  return MakeHit(cb.best.slot, origin + unit * d, ToGlm(cb.best.normal), d);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                                 float maxDistance, LayerMask mask,
                                                 bool includeTriggers) {
  std::vector<RaycastHit> out;
  if (!CheckQuery(impl_->warnedQueries, 2u, "RaycastAll",
                  Finite(origin) && Finite(dir) && !std::isnan(maxDistance)))
    return out;
  glm::vec3 unit;
  float length;
  if (!CastRange(dir, maxDistance, unit, length)) return out;
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  impl_->PrepareQuery(Lowest(from, to), Highest(from, to));
  RayCallback cb(QueryFilter{mask, includeTriggers}, true);
  impl_->world.rayTest(from, to, cb);
  // Sorting first means that the pass below, which keeps the first hit per collider, keeps the
  // nearest.
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  std::vector<ColliderSlot*> seen;
  for (const auto& h : cb.hits) {
    if (std::find(seen.begin(), seen.end(), h.slot) != seen.end()) continue;
    seen.push_back(h.slot);
    const float d = static_cast<float>(h.fraction) * length;
    out.push_back(MakeHit(h.slot, origin + unit * d, ToGlm(h.normal), d));
  }
  return out;
}

namespace {

std::optional<RaycastHit> Sweep(btCollisionWorld& world, const btConvexShape& shape,
                                const btTransform& start, const glm::vec3& unit, float length,
                                LayerMask mask, bool includeTriggers) {
  btTransform end = start;
  end.setOrigin(start.getOrigin() + ToBt(unit * length));
  SweepCallback cb(QueryFilter{mask, includeTriggers});
  world.convexSweepTest(&shape, start, end, cb);
  if (!cb.slot) return std::nullopt;
  // The distance is how far the shape travelled until it touched, while the point is where the
  // surfaces met.
  return MakeHit(cb.slot, ToGlm(cb.point), ToGlm(cb.normal),
                 static_cast<float>(cb.m_closestHitFraction) * length);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& dir, float maxDistance,
                                                   LayerMask mask, bool includeTriggers) {
  if (!CheckQuery(impl_->warnedQueries, 4u, "SphereCast",
                  Finite(origin) && Finite(dir) && std::isfinite(radius) && radius >= 0.f &&
                      !std::isnan(maxDistance)))
    return std::nullopt;
  glm::vec3 unit;
  float length;
  if (!CastRange(dir, maxDistance, unit, length)) return std::nullopt;
  const btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform start(btQuaternion::getIdentity(), ToBt(origin));
  impl_->PrepareQuery(sphere, start, ToBt(unit * length));
  return Sweep(impl_->world, sphere, start, unit, length, mask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const glm::vec3& p1, const glm::vec3& p2,
                                                    float radius, const glm::vec3& dir,
                                                    float maxDistance, LayerMask mask,
                                                    bool includeTriggers) {
  if (!CheckQuery(impl_->warnedQueries, 8u, "CapsuleCast",
                  Finite(p1) && Finite(p2) && Finite(dir) && std::isfinite(radius) &&
                      radius >= 0.f && !std::isnan(maxDistance)))
    return std::nullopt;
  glm::vec3 unit;
  float length;
  if (!CastRange(dir, maxDistance, unit, length)) return std::nullopt;
  const glm::vec3 axis = p2 - p1;
  const float segment = glm::length(axis);
  // Bullet capsules lie along Y: turn Y onto the segment between the cap centres.
  glm::quat q(1.f, 0.f, 0.f, 0.f);
  // With both centres in one place there is no direction to turn to; the capsule is then in effect
  // a sphere, and identity will do.
  if (segment > 1e-6f) q = glm::rotation(glm::vec3(0.f, 1.f, 0.f), axis / segment);
  const btCapsuleShape capsule(std::max(radius, 1e-4f), segment);
  const btTransform start = Pose((p1 + p2) * 0.5f, q);
  impl_->PrepareQuery(capsule, start, ToBt(unit * length));
  return Sweep(impl_->world, capsule, start, unit, length, mask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   LayerMask mask, bool includeTriggers) {
  std::vector<Collider*> out;
  if (!CheckQuery(impl_->warnedQueries, 16u, "OverlapSphere",
                  Finite(center) && std::isfinite(radius) && radius >= 0.f))
    return out;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  // A zero motion limits the refresh to the box of the sphere itself.
  impl_->PrepareQuery(sphere, probe.getWorldTransform(), btVector3(0, 0, 0));
  OverlapCallback cb(QueryFilter{mask, includeTriggers}, &probe);
  impl_->world.contactTest(&probe, cb);
  for (ColliderSlot* s : cb.found) out.push_back(s->collider);
  return out;
}

std::optional<RaycastHit> PhysicsWorld::ColliderCast(const Collider& c, const glm::vec3& offset,
                                                      const glm::vec3& motion, LayerMask mask,
                                                      float shrink) {
  if (!CheckQuery(impl_->warnedQueries, 32u, "ColliderCast", Finite(offset) && Finite(motion)))
    return std::nullopt;
  const float length = glm::length(motion);
  if (length < 1e-7f) return std::nullopt;
  const ProbeShape probe(c, offset, std::max(shrink, 0.f));
  impl_->PrepareQuery(*probe.shape, probe.pose, ToBt(motion));
  btTransform end = probe.pose;
  end.setOrigin(probe.pose.getOrigin() + ToBt(motion));
  // Triggers, the collider's own object with its descendants, and anything on a body are left out.
  SweepCallback cb(QueryFilter{mask, false, &c.gameObject(), true});
  cb.facingOnly = true;
  cb.motion = ToBt(motion);
  impl_->world.convexSweepTest(probe.shape.get(), probe.pose, end, cb);
  if (!cb.slot) return std::nullopt;
  // Measured for the thinned shape. With a shrink, the real one meets the surface a little
  // earlier, and SlideMove takes that off again.
  return MakeHit(cb.slot, ToGlm(cb.point), ToGlm(cb.normal),
                 static_cast<float>(cb.m_closestHitFraction) * length);
}

float PhysicsWorld::Penetration(const Collider& c, LayerMask mask) {
  const ProbeShape shape(c, glm::vec3(0.f));
  impl_->PrepareQuery(*shape.shape, shape.pose, btVector3(0, 0, 0));
  btCollisionObject probe;
  probe.setCollisionShape(shape.shape.get());
  probe.setWorldTransform(shape.pose);
  DepthCallback cb(QueryFilter{mask, false, &c.gameObject(), true}, &probe);
  impl_->world.contactTest(&probe, cb);
  return static_cast<float>(cb.deepest);
}

void PhysicsWorld::SyncTransforms() {
  // Polls even if this phase was polled already, which is what makes moves within the same
  // callback visible. It then refreshes every lagging box and not just those near one query.
  impl_->Flush();
  impl_->Poll();
  impl_->polledEpoch = impl_->epoch;
  impl_->lagging.CatchUpAll();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s = impl_->stats;
  // These three are counted afresh from the slots; the other figures are running totals.
  s.staticColliders = s.bodies = s.triggersOnBodies = 0;
  for (const auto& c : impl_->colliders) {
    if (c->role == ColliderSlot::Role::Static) ++s.staticColliders;
    if (c->role == ColliderSlot::Role::Riding) ++s.triggersOnBodies;
  }
  for (const auto& b : impl_->bodies)
    if (b->inWorld) ++s.bodies;
  return s;
}

void PhysicsWorld::AddCollider(Collider& c) { impl_->AddCollider(*this, c); }
void PhysicsWorld::RemoveCollider(Collider& c) { impl_->RemoveCollider(c); }

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (!c.slot_) return;
  // Marks the shape for rebuilding even if its dimensions turn out the same. The old one stays in
  // use until the next Flush.
  c.slot_->shapeDirty = true;
  impl_->Queue(c.slot_);
  ++impl_->epoch;
}

void PhysicsWorld::AddBody(Rigidbody& rb) { impl_->AddBody(*this, rb); }
void PhysicsWorld::RemoveBody(Rigidbody& rb) { impl_->RemoveBody(rb); }

void PhysicsWorld::BodyMoved(Rigidbody& rb) {
  // The next step notices the Transform by itself; queries in this phase must too.
  if (rb.slot_) ++impl_->epoch;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
  if (!rb.slot_) return;
  impl_->Queue(rb.slot_);
  ++impl_->epoch;
}

glm::vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
  // Needs a registered body: like the other body accessors below, it uses the slot without a
  // check.
  return ToGlm(rb.slot_->body->getLinearVelocity());
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
  return ToGlm(rb.slot_->body->getAngularVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const glm::vec3& v) {
  btRigidBody* body = rb.slot_->body.get();
  // Bullet applies the factor to forces, not to a velocity set directly. With Y frozen, (3,4,5)
  // becomes (3,0,5).
  body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
  if (!rb.isKinematic_) body->activate(true);
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, const glm::vec3& w) {
  btRigidBody* body = rb.slot_->body.get();
  body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
  if (!rb.isKinematic_) body->activate(true);
}

void PhysicsWorld::ApplyBodyImpulse(Rigidbody& rb, const glm::vec3& dv, const glm::vec3& torque) {
  btRigidBody* body = rb.slot_->body.get();
  // `dv` is a change of velocity; Bullet divides the impulse by the mass, so it is multiplied in
  // here.
  if (dv != glm::vec3(0.f)) body->applyCentralImpulse(ToBt(dv * rb.mass_));
  if (torque != glm::vec3(0.f)) body->applyTorqueImpulse(ToBt(torque));
  body->activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
  return rb.slot_->inWorld && rb.slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(Rigidbody& rb) {
  if (!rb.isKinematic_) rb.slot_->body->activate(true);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
  // Answers from the last Flush, so a collider whose change of parent is still queued reports its
  // former body.
  return (c.slot_ && c.slot_->body) ? c.slot_->body->rb : nullptr;
}

}  // namespace engine
