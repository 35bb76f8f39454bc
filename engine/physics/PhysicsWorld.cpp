/*
 * Keeps a Bullet world in line with the engine's colliders, rigidbodies and Transforms, and turns
 * touches into callbacks. Registering or changing a component just queues work; ApplyStructure
 * later rebuilds shapes and bodies in one go. A step pushes moved Transforms into Bullet,
 * simulates once, writes poses back, compares the touching pairs with those of the step before,
 * and delivers the differences as enter and exit events. Queries first apply the same pending work
 * through PrepareQuery. The dirty flags, stamps and seenClock decide what may be skipped, so code
 * that moves or changes something must keep them right.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, written
// through at start (about 4 MB). A throw here touches a handful of pairs at a time, a smash a
// few dozen; past a pool's end Bullet takes more from the heap, so these only bound what is
// kept ready.
constexpr int kManifoldPool = 128;
constexpr int kAlgorithmPool = 256;

// The pools are sized while the collision configuration is being constructed, so the numbers have
// to be ready for its member initialiser.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

// What a Bullet object stands for; kept in its user index.
enum ObjectKind : int { kKindNone = 0, kKindBody = 1, kKindStatic = 2, kKindTrigger = 3 };

// Broadphase groups. Triggers pair with nothing during the step: they are
// tested exactly after it, so Bullet never runs their narrowphase twice.
constexpr int kGroupDynamic = 1;
// The groups are bits, and two objects pair when each one's group is in the other's mask. Static
// and kinematic objects accept dynamic bodies alone, so they do not collide with each other.
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupTrigger = 8;

// Shapes this close count as touching (Unity's default contact offset).
constexpr float kContactOffset = 0.01f;
// Below these speeds for two seconds a body falls asleep; Bullet's defaults
// (0.8 m/s) would stop a slowly rolling ball.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

class SteppedWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    // Bullet's speculative contacts carry no restitution, so a fast ball would
    // arrive with its speed spent and barely bounce. The sweep clamp in
    // integrateTransforms still keeps continuous bodies out of thin ground.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// BuildShape stores the collider in its shape, so for a compound this finds the part that was hit
// rather than the whole body. A shape without that pointer gives null.
Collider* ShapeOwner(const btCollisionObjectWrapper* w) {
    return w ? static_cast<Collider*>(w->getCollisionShape()->getUserPointer()) : nullptr;
}

// A side without a collider counts as the default surface. Friction 0.6 against 0.2 gives 0.4.
float AverageFriction(const Collider* a, const Collider* b) {
    return 0.5f * ((a ? a->Friction() : 0.6f) + (b ? b->Friction() : 0.6f));
}
float AverageBounciness(const Collider* a, const Collider* b) {
    return 0.5f * ((a ? a->Bounciness() : 0.0f) + (b ? b->Bounciness() : 0.0f));
}
float AverageRollingFriction(const Collider* a, const Collider* b) {
    return 0.5f * ((a ? a->RollingFriction() : 0.0f) + (b ? b->RollingFriction() : 0.0f));
}

// Bullet multiplies the two surfaces; ours average them, per collider of a compound.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    // Bullet calls this for a new contact point when one of the objects carries
    // CF_CUSTOM_MATERIAL_CALLBACK, which Attach and RebuildBody set. Points that already exist are
    // refreshed in ScanContacts instead.
    const Collider* a = ShapeOwner(w0);
    const Collider* b = ShapeOwner(w1);
    cp.m_combinedFriction = AverageFriction(a, b);
    cp.m_combinedRestitution = AverageBounciness(a, b);
    cp.m_combinedRollingFriction = AverageRollingFriction(a, b);
    return true;
}

// Bullet damping is the fraction of speed lost per second; Unity's drag divides
// the speed by (1 + drag * dt) each step.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 1 and dt 0.02 perStep is 1/1.02, about 0.980. Over the 50 steps of a second that
    // leaves about 0.372 of the speed, so the damping is about 0.628; Bullet raises the remainder
    // to the power dt, which gives 0.980 per step again.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// The newest change between a Transform and the one it hangs from, with stop itself left out. A
// move of the body alone therefore does not look like a collider moving against it. Gives 0 when
// both are the same Transform.
uint64_t ChainStamp(const Transform& from, const Transform& stop) {
    uint64_t s = 0;
    for (const Transform* t = &from; t && t != &stop; t = t->parent())
        s = std::max(s, t->changeStamp());
    return s;
}

int Depth(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent())
        ++d;
    return d;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

struct PhysicsWorldImpl {
    // An unordered touch in one fixed form: MakePair puts the lower address in a, whichever way
    // round Bullet reports it. Sorting and Diff rely on that. The manifold is null for triggers
    // and is read just for pairs of the current scan, since Bullet may release it in a later step.
    struct Pair {
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not promise.
        bool operator<(const Pair& o) const {
            return a != o.a ? std::less<>()(a, o.a) : std::less<>()(b, o.b);
        }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    // One side of an event as it was when the event was made, because a callback delivered earlier
    // may detach the collider or take its body away.
    struct Side {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        GameObject* bodyObject = nullptr;
        Vector3 velocity{0};
    };
    struct Event {
        EventKind kind;
        Side a, b;
        // Which sides are told. QueueDepartures clears toA, as the collider that leaves is not
        // told of its own exit.
        bool toA = true, toB = true;
        std::vector<ContactPoint> contacts;  // normals from b towards a
        // Callbacks may destroy either side at once; these keep the memory the
        // Collision points at valid until the event is delivered.
        std::array<std::shared_ptr<Object>, 6> keep;
    };

    PhysicsWorld& owner;
    World& world;
    // The order of these five members matters: the dispatcher uses the configuration, and the
    // world uses all the others, so each is built after what it points to and destroyed before it.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    Vector3 gravity{0, -9.81f, 0};

    std::vector<Rigidbody*> bodies;    // registered, parents before children
    std::vector<Collider*> colliders;  // registered
    // Registered colliders without a body (static, or static triggers), packed so
    // the per-step look at their Transforms touches little memory.
    struct FreeEntry {
        Collider* collider;
        const Transform* transform;
        uint64_t stamp;  // hierarchy stamp when last placed
        bool root;       // no parent then; re-parenting would have changed the stamp
    };
    std::vector<FreeEntry> freeColliders;
    std::vector<Collider*> triggers;                         // registered triggers, static or riding a body
    std::vector<std::pair<btVector3, btVector3>> bodyBoxes;  // scratch of ScanTriggers
    std::vector<Collider*> pending;                          // to rebuild and re-attach
    // structureDirty means colliders are pending or a body is dirty; orderDirty means bodies needs
    // sorting by depth; aabbsStale means the step moved bodies after Bullet computed their bounds.
    bool structureDirty = false;
    bool orderDirty = false;
    bool aabbsStale = false;
    // These two refuse a Step made from inside a step or its callbacks. stepping also keeps a
    // query made during the step from pushing Transforms into a world that is being simulated.
    bool stepping = false;
    bool dispatching = false;
    // Transform::watchedClock() when we last looked at, or wrote, the Transforms we follow.
    uint64_t seenClock = ~0ull;

    // contacts and touches hold the pairs of the last scan, the Now lists those being gathered.
    // They are swapped rather than copied, so their memory is reused.
    std::vector<Pair> contacts, contactsNow, touches, touchesNow;
    // events come from the scan just made, departures from colliders that left while touching, and
    // batch is what Dispatch is delivering.
    std::vector<Event> events, departures, batch;

    PhysicsWorldImpl(PhysicsWorld& o, World& w) : owner(o), world(w) {
        // This hook is a Bullet global, not a setting of one world. Several physics worlds can
        // coexist because they install the same function.
        gContactAddedCallback = &CombineMaterials;
        dynamics.setGravity(ToBt(gravity));
        // Static objects are placed by hand when their Transform moves.
        dynamics.setForceUpdateAllAabbs(false);
        // Push penetration out with split impulses only, so deep contacts of a
        // fast ball do not add bounce energy.
        dynamics.getSolverInfo().m_splitImpulse = 1;
        dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    }

    ~PhysicsWorldImpl() {
        // Components may outlive this world, so their links to it are cut here; otherwise a later
        // disable would reach into freed memory. The Bullet objects leave while dynamics still
        // exists.
        for (Rigidbody* rb : bodies) {
            if (rb->inWorld_) dynamics.removeRigidBody(rb->body_.get());
            rb->inWorld_ = false;
            rb->world_ = nullptr;
        }
        for (Collider* c : colliders) {
            if (c->inWorld_) dynamics.removeCollisionObject(c->object_.get());
            c->inWorld_ = false;
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->queued_ = false;
        }
        // Letting go of kept objects may destroy components: they see no world now.
        events.clear();
        departures.clear();
        batch.clear();
    }

    // ---- registration -------------------------------------------------------

    void Queue(Collider* c) {
        // No Bullet work happens here, so many changes between two steps cost one rebuild. queued_
        // keeps a collider from entering pending twice.
        structureDirty = true;
        if (c->queued_) return;
        c->queued_ = true;
        pending.push_back(c);
    }

    void Register(Rigidbody* rb) {
        if (rb->world_ == &owner) return;
        rb->world_ = &owner;
        // Paired with RemoveWatch in Unregister; the two must stay balanced.
        rb->transform().AddWatch();
        if (!rb->compound_) rb->compound_ = std::make_unique<btCompoundShape>();
        // The Bullet body is made once and kept while the component is disabled, so registering
        // again reuses it. It has no motion state, because poses are copied by hand in Teleport
        // and WriteBack.
        if (!rb->body_) {
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rb->compound_.get());
            rb->body_ = std::make_unique<btRigidBody>(info);
            rb->body_->setUserPointer(rb);
            rb->body_->setUserIndex(kKindBody);
        }
        // The component holds the velocities while it is unregistered; handing them back lets a
        // body that was disabled carry on with the speed it had.
        rb->body_->setLinearVelocity(ToBt(rb->velocity_));
        rb->body_->setAngularVelocity(ToBt(rb->angularVelocity_));
        bodies.push_back(rb);
        rb->dirty_ = true;
        structureDirty = orderDirty = true;
        // Colliders below it that were static or on a parent's body now join it.
        for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>())
            if (c->world_ == &owner) Queue(c);
    }

    void Unregister(Rigidbody* rb) {
        if (rb->world_ != &owner) return;
        // Saved for a later Register, and so that the component can still answer for its velocity.
        rb->velocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
        RemoveFromWorld(rb);
        // A copy, because Detach erases from both lists as it goes.
        std::vector<Collider*> attached = rb->solids_;
        attached.insert(attached.end(), rb->triggers_.begin(), rb->triggers_.end());
        for (Collider* c : attached) {
            Detach(c);
            // Queued again so that ApplyStructure finds them a new home: the next registered body
            // further up, or none, which makes them static. This body is passed over because its
            // world_ is null by then.
            Queue(c);
        }
        ClearCompound(rb);
        rb->body_->setCollisionShape(rb->compound_.get());
        EraseValue(bodies, rb);
        rb->transform().RemoveWatch();
        rb->world_ = nullptr;
        rb->dirty_ = false;
    }

    void Register(Collider* c) {
        if (c->world_ == &owner) return;
        c->world_ = &owner;
        c->transform().AddWatch();
        colliders.push_back(c);
        Queue(c);
    }

    void Unregister(Collider* c) {
        if (c->world_ != &owner) return;
        // Must come before Detach, which clears the body that the exit events record and that
        // decides who can hear them.
        QueueDepartures(c);
        Detach(c);
        EraseValue(colliders, c);
        if (c->queued_) {
            EraseValue(pending, c);
            c->queued_ = false;
        }
        c->transform().RemoveWatch();
        c->world_ = nullptr;
    }

    // Walks from the collider's own object towards the root and takes the first body registered
    // here. A disabled body is passed over, so its colliders go to a body above it or become
    // static.
    Rigidbody* FindBody(const Collider* c) const {
        for (const GameObject* g = &c->gameObject(); g; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == &owner) return rb;
        return nullptr;
    }

    // ---- building -------------------------------------------------------------

    void RemoveFromWorld(Rigidbody* rb) {
        if (!rb->inWorld_) return;
        dynamics.removeRigidBody(rb->body_.get());
        rb->inWorld_ = false;
    }

    static void ClearCompound(Rigidbody* rb) {
        btCompoundShape& s = *rb->compound_;
        // Taking the last child leaves the indices of the others alone. The shapes themselves are
        // not freed: the colliders own them.
        while (s.getNumChildShapes() > 0)
            s.removeChildShapeByIndex(s.getNumChildShapes() - 1);
    }

    void Detach(Collider* c) {
        if (Rigidbody* rb = c->body_) {
            // Out of the world first: the body may still point at this shape.
            RemoveFromWorld(rb);
            // The whole compound is emptied although one collider leaves. The others stay in
            // solids_, and marking the body dirty makes RebuildBody add them back.
            ClearCompound(rb);
            rb->body_->setCollisionShape(rb->compound_.get());
            EraseValue(rb->solids_, c);
            EraseValue(rb->triggers_, c);
            rb->dirty_ = true;
            structureDirty = true;
            c->body_ = nullptr;
        }
        // Not an alternative to the branch above: a trigger riding a body is in that body's list
        // and also has an object of its own in the world.
        if (c->inWorld_) {
            dynamics.removeCollisionObject(c->object_.get());
            c->inWorld_ = false;
        }
        freeColliders.erase(std::remove_if(freeColliders.begin(), freeColliders.end(),
                                           [c](const FreeEntry& e) { return e.collider == c; }),
                            freeColliders.end());
        EraseValue(triggers, c);
    }

    static Vector3 CenterWorld(const Collider* c) { return c->transform().TransformPoint(c->center_); }

    void BuildShape(Collider* c) {
        // The scale is baked into the shape and remembered, so a later poll can tell a change of
        // scale, which needs a new shape, from a plain move. The old shape is freed here, so the
        // collider must have been detached first.
        c->scale_ = c->transform().lossyScale();
        c->shape_.reset(c->CreateShape(c->scale_));
        c->shape_->setUserPointer(c);
    }

    void PlaceFree(Collider* c) {
        const Transform& tr = c->transform();
        c->object_->setWorldTransform(btTransform(ToBt(tr.rotation()), ToBt(tr.TransformPoint(c->center_))));
        // The bounds are updated by hand because forced updates of all bounds are switched off and
        // these objects sleep.
        if (c->inWorld_) dynamics.updateSingleAabb(c->object_.get());
    }

    // Puts a built collider into one of three forms. A solid with a body becomes part of that
    // body's compound; a solid without one gets its own static object; a trigger gets its own
    // object either way, kinematic when it rides a body. The shape must exist and the collider
    // must be detached.
    void Attach(Collider* c, Rigidbody* rb) {
        c->body_ = rb;
        c->parentAtSync_ = c->gameObject().parent();
        if (rb) {
            (c->isTrigger_ ? rb->triggers_ : rb->solids_).push_back(c);
            // The body stays out of the world until RebuildBody has given it a shape made from the
            // new list.
            RemoveFromWorld(rb);
            rb->dirty_ = true;
        }
        if (rb && !c->isTrigger_) return;
        if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c->object_;
        o.setCollisionShape(c->shape_.get());
        o.setUserPointer(c);
        if (c->isTrigger_) {
            o.setUserIndex(kKindTrigger);
            o.setCollisionFlags(
                btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
            triggers.push_back(c);
        } else {
            o.setUserIndex(kKindStatic);
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        }
        // Placed by hand; asleep so Bullet neither refreshes their bounds nor
        // keeps sleeping bodies' pairs with them alive.
        o.forceActivationState(ISLAND_SLEEPING);
        if (!rb) {
            PlaceFree(c);
            const Transform& tr = c->transform();
            // The stamp is taken right after placing, so the next poll does not mistake this
            // placement for a move.
            freeColliders.push_back({c, &tr, tr.hierarchyStamp(), tr.parent() == nullptr});
        }
        if (c->isTrigger_)
            dynamics.addCollisionObject(&o, kGroupTrigger, 0);
        else
            dynamics.addCollisionObject(&o, kGroupStatic, kGroupDynamic);
        c->inWorld_ = true;
        if (!rb) dynamics.updateSingleAabb(&o);
    }

    void ApplyFactors(Rigidbody* rb) {
        // A factor of 0 cancels forces and impulses along an axis. Freezing position z gives the
        // linear factor (1, 1, 0), and a velocity of (2, 0, 3) becomes (2, 0, 0).
        const auto k = rb->constraints_;
        using RC = RigidbodyConstraints;
        rb->body_->setLinearFactor(btVector3(HasAny(k, RC::FreezePositionX) ? 0.f : 1.f,
                                             HasAny(k, RC::FreezePositionY) ? 0.f : 1.f,
                                             HasAny(k, RC::FreezePositionZ) ? 0.f : 1.f));
        rb->body_->setAngularFactor(btVector3(HasAny(k, RC::FreezeRotationX) ? 0.f : 1.f,
                                              HasAny(k, RC::FreezeRotationY) ? 0.f : 1.f,
                                              HasAny(k, RC::FreezeRotationZ) ? 0.f : 1.f));
        // Frozen axes keep no speed either.
        rb->body_->setLinearVelocity(rb->body_->getLinearVelocity() * rb->body_->getLinearFactor());
        rb->body_->setAngularVelocity(rb->body_->getAngularVelocity() * rb->body_->getAngularFactor());
    }

    void ApplyGravity(Rigidbody* rb) {
        btRigidBody& b = *rb->body_;
        // The flag keeps a later world-wide setGravity from overwriting a body that opted out; the
        // explicit zero removes the gravity it was given before.
        if (rb->useGravity_) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(ToBt(gravity));
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }

    void PlaceTriggers(Rigidbody* rb) {
        if (rb->triggers_.empty()) return;
        const btTransform& bt = rb->body_->getWorldTransform();
        for (Collider* t : rb->triggers_) {
            // The stored pose is relative to the centre of mass, which is the origin of the Bullet
            // body, so the two transforms simply multiply.
            t->object_->setWorldTransform(bt * btTransform(ToBt(t->relRotation_), ToBt(t->relPosition_)));
            if (t->inWorld_) dynamics.updateSingleAabb(t->object_.get());
        }
    }

    void RebuildBody(Rigidbody* rb) {
        // The body is out of the world while its shape, mass and flags change, and the add at the
        // end files it under the right group. The shapes of its colliders must already be built,
        // which is why ApplyStructure finishes the pending list first.
        RemoveFromWorld(rb);
        ClearCompound(rb);
        btRigidBody& b = *rb->body_;
        Transform& tr = rb->transform();
        const Vector3 pos = tr.position();
        const Quaternion rot = tr.rotation();
        // For a unit quaternion the conjugate is the inverse, so inv turns world offsets into the
        // body's own axes.
        const Quaternion inv = glm::conjugate(rot);
        rb->scale_ = tr.lossyScale();
        // Recorded along with the scale so that PollBody does not take the pose read here for a
        // new move.
        rb->stamp_ = tr.hierarchyStamp();

        // Centre of mass: the solids' centres weighed by their volumes.
        Vector3 com = pos;
        if (!rb->solids_.empty()) {
            // Two solids of volume 1 and 3 at x = 0 and x = 4 put the centre at x = 3. If the
            // volumes add up to nothing, the plain average, x = 2, is used rather than dividing by
            // zero.
            Vector3 acc(0), plain(0);
            float total = 0;
            for (Collider* c : rb->solids_) {
                const Vector3 cw = CenterWorld(c);
                const float w = std::max(c->Volume(c->scale_), 0.0f);
                acc += cw * w;
                plain += cw;
                total += w;
            }
            com = total > 1e-12f ? acc / total : plain / static_cast<float>(rb->solids_.size());
        }
        // The offset from the object's origin to the centre of mass, in the body's rotated but
        // unscaled axes. Bullet places a body by its centre of mass, so poses going in add rot *
        // comLocal_ and WriteBack takes it off again.
        rb->comLocal_ = inv * (com - pos);
        auto relate = [&](Collider* c) {
            c->relPosition_ = inv * (CenterWorld(c) - com);
            c->relRotation_ = glm::normalize(inv * c->transform().rotation());
            // Later compared in PollBody; a difference means this collider, or a parent between it
            // and the body, has moved since the shape was made.
            c->stamp_ = ChainStamp(c->transform(), tr);
        };
        for (Collider* c : rb->solids_)
            relate(c);
        for (Collider* c : rb->triggers_)
            relate(c);

        // One collider at the centre of mass goes in directly: no compound layer.
        btCollisionShape* shape = rb->compound_.get();
        // The absolute value is needed because q and -q are the same rotation, so w near -1 also
        // means unrotated.
        if (rb->solids_.size() == 1 && glm::length(rb->solids_[0]->relPosition_) < 1e-6f &&
            std::abs(rb->solids_[0]->relRotation_.w) > 1.0f - 1e-7f) {
            shape = rb->solids_[0]->shape_.get();
        } else {
            // Children go in by the order of solids_, so a child index in a contact or ray hit is
            // also an index into solids_. ColliderOf depends on this.
            for (Collider* c : rb->solids_)
                rb->compound_->addChildShape(btTransform(ToBt(c->relRotation_), ToBt(c->relPosition_)),
                                             c->shape_.get());
        }
        b.setCollisionShape(shape);

        int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (rb->isKinematic_) {
            b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body has zero mass, so impacts cannot push it, and it is kept from
            // falling asleep so that Bullet goes on deriving its velocity from the poses it is
            // given.
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // A ball of radius 0.5 has inertia 0.4 * mass * 0.25, which is the 0.1 * mass of the
            // fallback below. Bullet reads a zero component as infinite inertia, and the body
            // would not turn about that axis.
            btVector3 inertia(0, 0, 0);
            if (!rb->solids_.empty()) shape->calculateLocalInertia(rb->mass_, inertia);
            // No solids, or a degenerate one: inertia of a half-unit ball.
            if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
                inertia = btVector3(1, 1, 1) * (0.1f * rb->mass_);
            b.setMassProps(rb->mass_, inertia);
            // A body that was kinematic must be forced out of this state, because activate alone
            // does not leave DISABLE_DEACTIVATION and the body could not fall asleep again.
            if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
            b.activate(true);
        }
        b.setSleepingThresholds(kSleepLinear, kSleepAngular);
        ApplyFactors(rb);
        ApplyGravity(rb);

        // A threshold of 0 switches continuous detection off. It is cleared first, so a body
        // changed to discrete or kinematic does not keep its old values.
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
        if (rb->detection_ != CollisionDetectionMode::Discrete && !rb->isKinematic_ && !rb->solids_.empty()) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            // Unless the body says otherwise: swept a little inside its thinnest side, so a body
            // sliding along a surface does not catch on it, once it moves half of that a step.
            const float r = std::min({half.x(), half.y(), half.z()});
            const float threshold = rb->ccdMotionThreshold_ > 0 ? rb->ccdMotionThreshold_ : 0.5f * r;
            const float radius = rb->ccdSweptSphereRadius_ > 0 ? rb->ccdSweptSphereRadius_ : 0.9f * r;
            if (threshold > 0 && radius > 0) {
                b.setCcdMotionThreshold(threshold);
                b.setCcdSweptSphereRadius(radius);
            }
        }

        const btTransform t(ToBt(rot), ToBt(pos + rot * rb->comLocal_));
        b.setWorldTransform(t);
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms. Setting both alike makes the placement a jump, not a very fast move that
        // would fling whatever it touches.
        b.setInterpolationWorldTransform(t);
        b.updateInertiaTensor();
        // No step has dt 0, so this makes PrepareBody work out the damping again.
        rb->dampingDt_ = 0;
        rb->depth_ = Depth(rb->gameObject());
        if (rb->isKinematic_)
            dynamics.addRigidBody(&b, kGroupKinematic, kGroupDynamic);
        else
            dynamics.addRigidBody(&b, kGroupDynamic, kGroupDynamic | kGroupStatic | kGroupKinematic);
        // addRigidBody hands every body the world's gravity.
        ApplyGravity(rb);
        rb->inWorld_ = true;
        PlaceTriggers(rb);
        rb->dirty_ = false;
    }

    void ApplyStructure() {
        // Detach and Attach mark things dirty again while the list is handled, so rounds go on
        // until one leaves the flag clear. Swapping pending out first lets new entries gather for
        // the next round.
        while (structureDirty) {
            structureDirty = false;
            std::vector<Collider*> list;
            list.swap(pending);
            for (Collider* c : list) {
                c->queued_ = false;
                if (c->world_ != &owner) continue;
                Detach(c);
                BuildShape(c);
                // The body is looked up afresh, so re-parenting, or enabling a body further up,
                // takes effect here.
                Attach(c, FindBody(c));
            }
            for (Rigidbody* rb : bodies)
                if (rb->dirty_) RebuildBody(rb);
        }
        if (orderDirty) {
            orderDirty = false;
            for (Rigidbody* rb : bodies)
                rb->depth_ = Depth(rb->gameObject());
            // Parents come first because PullTransforms writes in this order: writing a parent
            // moves its children's Transforms, and the child body's own pose must land afterwards.
            // Equal depths keep the order they had.
            std::stable_sort(bodies.begin(), bodies.end(),
                             [](const Rigidbody* x, const Rigidbody* y) { return x->depth_ < y->depth_; });
        }
    }

    // ---- per step -------------------------------------------------------------

    void Teleport(Rigidbody* rb, const Vector3& pos, const Quaternion& rot) {
        // Moves the body at once, without giving it speed: the interpolation transform jumps as
        // well, and the current velocities are left alone. A sleeping dynamic body is woken, since
        // it may no longer rest on anything.
        btRigidBody& b = *rb->body_;
        const btTransform t(ToBt(rot), ToBt(pos + rot * rb->comLocal_));
        b.setWorldTransform(t);
        b.setInterpolationWorldTransform(t);
        b.updateInertiaTensor();
        if (!rb->isKinematic_) b.activate(true);
        if (rb->inWorld_) dynamics.updateSingleAabb(&b);
        PlaceTriggers(rb);
    }

    // Game code moved Transforms we follow: catch up. With dt 0 (a query) nothing else changes.
    void PushTransforms(float dt) {
        // Nothing we follow changed since we last looked or wrote: skip the poll.
        if (Transform::watchedClock() != seenClock) {
            for (FreeEntry& e : freeColliders)
                PollStatic(e);
            for (Rigidbody* rb : bodies)
                PollBody(rb);
        }
        // Requested moves are consumed by a real step; a query passes 0 and leaves them waiting.
        if (dt > 0)
            for (Rigidbody* rb : bodies)
                PrepareBody(rb, dt);
        // Polling may have queued colliders or marked bodies dirty, and these have to be rebuilt
        // before anything is simulated or tested.
        ApplyStructure();
        seenClock = Transform::watchedClock();
    }

    void PollStatic(FreeEntry& e) {
        // Without a parent, nothing but the object's own changes can move it, so the walk up the
        // hierarchy is saved.
        if (e.root && e.transform->changeStamp() == e.stamp) return;
        const uint64_t s = e.transform->hierarchyStamp();
        if (s == e.stamp) return;
        e.stamp = s;
        e.root = e.transform->parent() == nullptr;
        Collider* c = e.collider;
        // Done while the last scan's contacts still tell which bodies were resting on this
        // collider.
        WakeTouching(c);
        // A new parent may mean a new body, and a new scale needs a new shape, so both take the
        // full rebuild. Otherwise moving the object is enough. Neither path changes freeColliders,
        // which the caller is walking.
        if (c->gameObject().parent() != c->parentAtSync_ || e.transform->lossyScale() != c->scale_)
            Queue(c);
        else
            PlaceFree(c);
    }

    // Bullet leaves a body asleep when what it rests on moves or goes away.
    void WakeTouching(const Collider* c) {
        for (const Pair& p : contacts) {
            if (p.a != c && p.b != c) continue;
            const Collider* other = p.a == c ? p.b : p.a;
            if (other->body_ && !other->body_->isKinematic_) other->body_->body_->activate(true);
        }
    }

    void PollBody(Rigidbody* rb) {
        Transform& tr = rb->transform();
        const uint64_t s = tr.hierarchyStamp();
        if (s != rb->stamp_) {
            rb->stamp_ = s;
            // A change of scale makes the shapes of all the body's colliders wrong, so they are
            // queued with it. The rebuild also picks up the new pose, so no teleport is needed in
            // that case.
            if (tr.lossyScale() != rb->scale_) {
                for (Collider* c : rb->solids_)
                    Queue(c);
                for (Collider* c : rb->triggers_)
                    Queue(c);
                rb->dirty_ = true;
                structureDirty = true;
            } else {
                Teleport(rb, tr.position(), tr.rotation());
            }
        }
        // Child colliders moved against the body: rebuild its shape.
        auto moved = [&](Collider* c) {
            if (&c->gameObject() != &rb->gameObject() && ChainStamp(c->transform(), tr) != c->stamp_)
                Queue(c);
        };
        for (Collider* c : rb->solids_)
            moved(c);
        for (Collider* c : rb->triggers_)
            moved(c);
    }

    void PrepareBody(Rigidbody* rb, float dt) {
        if (rb->movePending_ || rb->rotatePending_) {
            btRigidBody& b = *rb->body_;
            // Whichever half was not asked for keeps the body's present value, so a move alone
            // does not turn the body, nor a rotation alone shift it.
            const Quaternion rot =
                rb->rotatePending_ ? rb->moveRotation_ : ToGlm(b.getWorldTransform().getRotation());
            const Vector3 pos = rb->movePending_ ? rb->movePosition_ : rb->position();
            // The interpolation transform stays at the old pose, so a target 0.1 away with dt 0.02
            // makes Bullet see a speed of 5. The pending flags stay set to tell PullTransforms
            // that there is a pose to write back.
            if (rb->isKinematic_) {
                // Only the target: Bullet derives the velocity that pushes others.
                b.setWorldTransform(btTransform(ToBt(rot), ToBt(pos + rot * rb->comLocal_)));
            } else {
                Teleport(rb, pos, rot);
                rb->movePending_ = rb->rotatePending_ = false;
            }
        }
        if (!rb->isKinematic_) {
            // The damping depends on the step length and costs a power, so it is kept until dt
            // changes or RebuildBody resets the mark.
            if (rb->dampingDt_ != dt) {
                rb->dampingDt_ = dt;
                rb->body_->setDamping(DampingFor(rb->drag_, dt), DampingFor(rb->angularDrag_, dt));
            }
            // Kept because the solver changes the velocity on impact, while
            // Collision::relativeVelocity must report the speed before it.
            rb->stepStartVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        }
    }

    void WriteBack(Rigidbody* rb) {
        const btTransform& t = rb->body_->getWorldTransform();
        const Quaternion rot = ToGlm(t.getRotation());
        Transform& tr = rb->transform();
        tr.SetPosition(ToGlm(t.getOrigin()) - rot * rb->comLocal_);
        tr.SetRotation(rot);
        // Read after the writes, so the next PollBody does not see this pose as a move by game
        // code and teleport the body to where it already is.
        rb->stamp_ = tr.hierarchyStamp();
    }

    void PullTransforms() {
        for (Rigidbody* rb : bodies) {
            btRigidBody& b = *rb->body_;
            if (rb->isKinematic_) {
                // A kinematic body that was given no target keeps its Transform untouched; game
                // code is what moves it.
                if (rb->movePending_ || rb->rotatePending_) {
                    rb->movePending_ = rb->rotatePending_ = false;
                    WriteBack(rb);
                    PlaceTriggers(rb);
                }
                // Bullet derives a kinematic velocity during the step, so it is read afterwards,
                // in time for the events built by the scans.
                rb->stepStartVelocity_ = ToGlm(b.getLinearVelocity());
                continue;
            }
            // A sleeping body has not moved, so writing its Transform would just raise stamps for
            // nothing.
            if (!b.isActive()) continue;
            const btVector3 w = b.getAngularVelocity();
            const float wl = w.length();
            // Shortens the spin without turning its axis: a length of 10 with a limit of 7 is
            // scaled by 0.7.
            if (wl > rb->maxAngularVelocity_) b.setAngularVelocity(w * (rb->maxAngularVelocity_ / wl));
            WriteBack(rb);
            PlaceTriggers(rb);
        }
        // Our own writes are not moves to follow.
        seenClock = Transform::watchedClock();
        // The bodies have moved since Bullet computed their bounds. Refreshing is left to
        // RefreshAabbs, so a step with no triggers and no queries does not pay for it.
        aabbsStale = true;
    }

    void RefreshAabbs() {
        if (!aabbsStale) return;
        aabbsStale = false;
        for (Rigidbody* rb : bodies)
            if (rb->inWorld_ && rb->body_->isActive()) dynamics.updateSingleAabb(rb->body_.get());
    }

    Collider* ColliderOf(const btCollisionObject* o, int index) const {
        switch (o->getUserIndex()) {
            case kKindStatic:
            case kKindTrigger:
                return static_cast<Collider*>(o->getUserPointer());
            case kKindBody: {
                // An index outside the list, such as the -1 of a body whose single collider went
                // in without a compound, falls back to the first solid. A body with no solids
                // gives null.
                const auto& s = static_cast<Rigidbody*>(o->getUserPointer())->solids_;
                if (s.empty()) return nullptr;
                if (index >= 0 && index < static_cast<int>(s.size())) return s[static_cast<size_t>(index)];
                return s[0];
            }
            default:
                return nullptr;
        }
    }

    static Pair MakePair(Collider* x, Collider* y, const btPersistentManifold* m) {
        return std::less<>()(x, y) ? Pair{x, y, m} : Pair{y, x, m};
    }

    // Diff needs sorted lists without repeats, and one pair may be reported more than once. Of
    // equal pairs one stays, whichever manifold it carries.
    static void SortUnique(std::vector<Pair>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                v.end());
    }

    void ScanContacts() {
        contactsNow.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int np = m->getNumContacts();
            // A manifold without points belongs to a pair that is near but not in contact.
            if (np == 0) continue;
            const btManifoldPoint& first = m->getContactPoint(0);
            Collider* a = ColliderOf(m->getBody0(), first.m_index0);
            Collider* b = ColliderOf(m->getBody1(), first.m_index1);
            if (!a || !b || a == b) continue;
            // Points that persist keep the values they were made with: refresh
            // them so a material changed at run time holds from the next step.
            const float friction = AverageFriction(a, b), bounce = AverageBounciness(a, b);
            const float rolling = AverageRollingFriction(a, b);
            bool touching = false;
            for (int j = 0; j < np; ++j) {
                btManifoldPoint& p = m->getContactPoint(j);
                p.m_combinedFriction = friction;
                p.m_combinedRestitution = bounce;
                p.m_combinedRollingFriction = rolling;
                // Bullet keeps points with a small gap between the surfaces. One at 0.015 still
                // gets the refreshed materials but does not count as touching; one at 0.01 or
                // deeper does.
                touching = touching || p.getDistance() <= kContactOffset;
            }
            if (touching) contactsNow.push_back(MakePair(a, b, m));
        }
        SortUnique(contactsNow);
        Diff(contacts, contactsNow, EventKind::CollisionEnter, EventKind::CollisionExit);
        // What touches now is what the next scan compares against.
        contacts.swap(contactsNow);
    }

    struct TriggerProbe : btCollisionWorld::ContactResultCallback {
        PhysicsWorldImpl& self;
        Collider* trigger;
        TriggerProbe(PhysicsWorldImpl& s, Collider* t) : self(s), trigger(t) {}
        // Takes the place of Bullet's group and mask test, which would refuse triggers because
        // their mask is 0. Objects of unknown kind are left out.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == trigger->object_.get()) return false;
            const int kind = o->getUserIndex();
            const Rigidbody* otherBody = nullptr;
            if (kind == kKindBody)
                otherBody = static_cast<const Rigidbody*>(o->getUserPointer());
            else if (kind == kKindTrigger)
                otherBody = static_cast<const Collider*>(o->getUserPointer())->body_;
            else if (kind != kKindStatic)
                return false;
            // One side needs a body; a body never triggers itself.
            if (!trigger->body_) return otherBody != nullptr;
            // For a trigger riding a body, static scenery passes as well, since its null body
            // differs from this one; the body's own shape and its other triggers do not.
            return otherBody != trigger->body_;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Triggers need a real overlap or an exact touch; the 0.01 allowance for solid
            // contacts does not apply.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the trigger on either side, so it is recognised by its object, and
            // the shape on the other side names the collider.
            const btCollisionObjectWrapper* other =
                w0->getCollisionObject() == trigger->object_.get() ? w1 : w0;
            Collider* c = ShapeOwner(other);
            if (c && c != trigger) self.touchesNow.push_back(MakePair(trigger, c, nullptr));
            return 0;
        }
    };

    void ScanTriggers() {
        touchesNow.clear();
        if (!triggers.empty()) {
            // The boxes gathered below are read from the broadphase, so they must first catch up
            // with where the step left the bodies.
            RefreshAabbs();
            // A trigger without a body only ever touches bodies, and bodies are few while a
            // static trigger's box may span a whole tile of static colliders: skip the contact
            // test (and its broadphase walk) when no body's box reaches it.
            bodyBoxes.clear();
            auto addBox = [this](const btCollisionObject* o) {
                if (const btBroadphaseProxy* p = o->getBroadphaseHandle())
                    bodyBoxes.push_back({p->m_aabbMin, p->m_aabbMax});
            };
            for (Rigidbody* rb : bodies)
                if (rb->inWorld_) addBox(rb->body_.get());
            for (Collider* t : triggers)
                if (t->inWorld_ && t->body_) addBox(t->object_.get());
            // The trigger's box from where it stands now, as the contact test would take it.
            auto reachedByABody = [this](const btCollisionObject* o) {
                btVector3 lo, hi;
                o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
                // Boxes of triggers riding bodies are in the list too, so two triggers can meet
                // when just one of them has a body.
                for (const auto& [blo, bhi] : bodyBoxes)
                    if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) return true;
                return false;
            };
            for (Collider* t : triggers) {
                if (!t->inWorld_) continue;
                if (!t->body_ && !reachedByABody(t->object_.get())) continue;
                TriggerProbe probe(*this, t);
                dynamics.contactTest(t->object_.get(), probe);
            }
            // Two triggers that overlap may find each other from both sides, giving the same pair
            // twice.
            SortUnique(touchesNow);
        }
        // Runs even when no triggers are left, so pairs still held from the last scan get their
        // exit.
        Diff(touches, touchesNow, EventKind::TriggerEnter, EventKind::TriggerExit);
        touches.swap(touchesNow);
    }

    Side MakeSide(Collider* c, bool atStepStart) const {
        Side s;
        s.collider = c;
        s.object = &c->gameObject();
        s.body = c->body_;
        if (s.body) {
            s.bodyObject = &s.body->gameObject();
            // An enter event reports the speed before the impact and an exit the speed now. A side
            // without a body keeps zero.
            s.velocity = atStepStart ? s.body->stepStartVelocity_ : s.body->velocity();
        }
        return s;
    }

    // Locking gives null for an object already being destroyed, where shared_from_this would
    // throw.
    static std::shared_ptr<Object> Keep(Object* o) { return o ? o->weak_from_this().lock() : nullptr; }

    Event MakeEvent(EventKind kind, Collider* a, Collider* b) const {
        Event ev;
        ev.kind = kind;
        const bool enter = kind == EventKind::CollisionEnter;
        ev.a = MakeSide(a, enter);
        ev.b = MakeSide(b, enter);
        ev.keep = {Keep(a),
                   Keep(b),
                   Keep(ev.a.object),
                   Keep(ev.b.object),
                   Keep(ev.a.bodyObject),
                   Keep(ev.b.bodyObject)};
        return ev;
    }

    void AddContacts(Event& ev, const btPersistentManifold* m) const {
        // Side a was chosen by address, while Bullet has its own order of bodies. When they
        // disagree the normal is turned round, so stored normals run from b towards a in both
        // cases.
        const bool flip = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) != ev.a.collider;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kContactOffset) continue;
            ContactPoint cp;
            // The two surfaces each have their own point, apart by the separation; the midpoint
            // treats both sides alike.
            cp.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            cp.normal = ToGlm(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            ev.contacts.push_back(cp);
        }
    }

    void Diff(const std::vector<Pair>& before, const std::vector<Pair>& now, EventKind enter,
              EventKind exit) {
        // Walks two sorted lists side by side. With P and Q before and Q and R now, P gets an
        // exit, Q is passed over and R gets an enter. Both lists must have been through
        // SortUnique, or a lasting touch could show up as an exit and an enter.
        size_t i = 0, j = 0;
        while (i < before.size() || j < now.size()) {
            if (j == now.size() || (i < before.size() && before[i] < now[j])) {
                if (Heard(before[i].a) || Heard(before[i].b))
                    events.push_back(MakeEvent(exit, before[i].a, before[i].b));
                ++i;
            } else if (i == before.size() || now[j] < before[i]) {
                // Building an event locks references and copies contacts, so it is skipped when
                // neither side has a behaviour. The pair is still tracked by the caller.
                if (Heard(now[j].a) || Heard(now[j].b)) {
                    Event ev = MakeEvent(enter, now[j].a, now[j].b);
                    if (now[j].manifold) AddContacts(ev, now[j].manifold);
                    events.push_back(std::move(ev));
                }
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    }

    // A collider leaves while touching: its partners hear an exit at the next
    // dispatch; the leaver hears nothing.
    void QueueDepartures(Collider* c) {
        // Has to run before the scan below erases the pairs it looks through.
        WakeTouching(c);
        auto scan = [&](std::vector<Pair>& pairs, EventKind kind) {
            for (auto it = pairs.begin(); it != pairs.end();) {
                if (it->a != c && it->b != c) {
                    ++it;
                    continue;
                }
                Collider* other = it->a == c ? it->b : it->a;
                // Erased here, so the next Diff does not report the same exit a second time.
                it = pairs.erase(it);
                // Mid-destruction (no owner left) there is nothing safe to hand out.
                if (!Heard(other) || !c->weak_from_this().lock()) continue;
                Event ev = MakeEvent(kind, c, other);
                ev.toA = false;
                departures.push_back(std::move(ev));
            }
        };
        scan(contacts, EventKind::CollisionExit);
        scan(touches, EventKind::TriggerExit);
    }

    static bool HasBehaviour(const GameObject* go) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<const Behaviour*>(c.get())) return true;
        return false;
    }

    // Whether anything would hear an event about this collider: most static
    // scenery has no behaviours, and its events are not worth building.
    static bool Heard(const Collider* c) {
        // A touch is heard on the collider's own object or on that of its body, matching where
        // ForReceivers delivers.
        return HasBehaviour(&c->gameObject()) || (c->body_ && HasBehaviour(&c->body_->gameObject()));
    }

    template <class F>
    static void ForBehaviours(GameObject* go, F&& fn) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
        // A snapshot: callbacks may add or remove components.
        const auto comps = go->components();
        // The copied list keeps the components in memory, and the destroyed mark is read again
        // before each call because an earlier handler may have destroyed a later one.
        for (const auto& c : comps)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed()) fn(*b);
    }

    template <class F>
    static void ForReceivers(const Side& s, F&& fn) {
        ForBehaviours(s.object, fn);
        // When the collider sits on the body's own object the two are the same, and its behaviours
        // must not be called twice.
        if (s.bodyObject && s.bodyObject != s.object) ForBehaviours(s.bodyObject, fn);
    }

    static void Deliver(const Event& ev, const Side& me, const Side& other, bool meIsA) {
        // Checked at delivery, so a collider destroyed by an earlier callback of the same batch
        // hears nothing more.
        if (me.collider->IsDestroyed()) return;
        if (!HasBehaviour(me.object) && !(me.bodyObject != me.object && HasBehaviour(me.bodyObject))) return;
        switch (ev.kind) {
            case EventKind::TriggerEnter:
                ForReceivers(me, [&](Behaviour& b) { b.OnTriggerEnter(*other.collider); });
                return;
            case EventKind::TriggerExit:
                ForReceivers(me, [&](Behaviour& b) { b.OnTriggerExit(*other.collider); });
                return;
            case EventKind::CollisionEnter:
            case EventKind::CollisionExit:
                break;
        }
        Collision col;
        col.collider = other.collider;
        col.rigidbody = other.body;
        col.gameObject = other.body ? other.bodyObject : other.object;
        // Seen from the receiver: something at rest hit by a ball moving at (0, -5, 0) hears (0,
        // -5, 0), and the ball hears (0, 5, 0).
        col.relativeVelocity = other.velocity - me.velocity;
        col.contacts.reserve(ev.contacts.size());
        for (ContactPoint cp : ev.contacts) {
            // The stored normals run from b towards a, so side b gets them reversed; both sides
            // then see a normal that points from the other towards themselves.
            if (!meIsA) cp.normal = -cp.normal;
            cp.thisCollider = me.collider;
            cp.otherCollider = other.collider;
            col.contacts.push_back(cp);
        }
        const bool enter = ev.kind == EventKind::CollisionEnter;
        ForReceivers(me, [&](Behaviour& b) {
            Collision copy = col;  // a handler may scribble on its argument
            enter ? b.OnCollisionEnter(copy) : b.OnCollisionExit(copy);
        });
    }

    void Dispatch() {
        if (events.empty() && departures.empty()) return;
        dispatching = true;
        // Departures queued by the callbacks below wait for the next step.
        batch.swap(departures);
        // These follow the departures, so exits of colliders that left before or during the step
        // are told before what the scans found.
        for (auto& ev : events)
            batch.push_back(std::move(ev));
        events.clear();
        for (const Event& ev : batch) {
            if (ev.toA) Deliver(ev, ev.a, ev.b, true);
            if (ev.toB) Deliver(ev, ev.b, ev.a, false);
        }
        // Lets go of the references the events held, which may be the last ones to objects
        // destroyed by a callback.
        batch.clear();
        dispatching = false;
    }

    void Step(float dt) {
        // The negated comparison turns NaN away along with zero and negative steps.
        if (!(dt > 0) || !std::isfinite(dt)) return;
        if (stepping || dispatching) {
            Log::Warning("physics: Step called from inside a physics callback; ignored");
            return;
        }
        stepping = true;
        // Comes before the poll, so newly registered components already have shapes and bodies
        // when their Transforms are checked.
        ApplyStructure();
        PushTransforms(dt);
        // One substep of exactly dt: World::Step has already cut time into fixed steps, so Bullet
        // must neither split nor hold back any of it.
        dynamics.stepSimulation(dt, 1, dt);
        // Poses are written before the scans, because it also moves the triggers that ride bodies,
        // and ScanTriggers tests them where they stand.
        PullTransforms();
        ScanContacts();
        ScanTriggers();
        // Cleared before the callbacks, so a query made in one sees Transforms moved by the
        // handlers before it. dispatching still blocks a nested Step.
        stepping = false;
        Dispatch();
    }

    void PrepareQuery() {
        ApplyStructure();
        // Transforms moved since the last step are taken in, so a query sees the scene as game
        // code left it without simulating anything.
        if (!stepping) PushTransforms(0);
        RefreshAabbs();
    }

    bool Passes(const Collider* c, int layerMask, bool hitTriggers) const {
        if (c->isTrigger_ && !hitTriggers) return false;
        const int layer = c->gameObject().layer;
        // Layers outside 0 to 31 have no bit in the mask and do not match; the range test also
        // keeps the shift defined. Layer 8 needs the bit 256.
        return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
    }
};

// ---- PhysicsWorld -------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<PhysicsWorldImpl>(*this, world)) {}
// Defined here, where PhysicsWorldImpl is a complete type, as deleting it requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!bullet::Finite(g)) {
        Log::Warning("physics: gravity must be finite; kept the old value");
        return;
    }
    impl_->gravity = g;
    impl_->dynamics.setGravity(ToBt(g));
    // Each body is told separately so that those without gravity stay at zero, and dynamic ones
    // are woken because a sleeping body would not react to the change.
    for (Rigidbody* rb : impl_->bodies) {
        impl_->ApplyGravity(rb);
        if (!rb->isKinematic_) rb->body_->activate(true);
    }
}

void PhysicsWorld::Register(Rigidbody* rb) {
    impl_->Register(rb);
}
void PhysicsWorld::Unregister(Rigidbody* rb) {
    impl_->Unregister(rb);
}
void PhysicsWorld::Register(Collider* c) {
    impl_->Register(c);
}
void PhysicsWorld::Unregister(Collider* c) {
    impl_->Unregister(c);
}

void PhysicsWorld::Invalidate(Collider* c) {
    // A collider not registered here is ignored: Register queues it anyway, and its shape is built
    // from its values at that time.
    if (c->world_ == this) impl_->Queue(c);
}

void PhysicsWorld::Invalidate(Rigidbody* rb) {
    if (rb->world_ != this) return;
    rb->dirty_ = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::ApplyChanges() {
    impl_->ApplyStructure();
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

namespace {

// An explicit choice in the call wins; UseGlobal follows the world's queriesHitTriggers, and the
// remaining value leaves triggers out.
bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    // A radius of 0 is allowed and asks what lies at a point; negative, NaN or infinite input
    // finds nothing.
    if (!(radius >= 0) || !std::isfinite(radius) || !bullet::Finite(center)) return out;
    impl_->PrepareQuery();
    struct Probe : btCollisionWorld::ContactResultCallback {
        const PhysicsWorldImpl& impl;
        const btCollisionObject* self;
        std::vector<Collider*>& out;
        int mask;
        bool triggers;
        Probe(const PhysicsWorldImpl& i, const btCollisionObject* s, std::vector<Collider*>& o, int m, bool t)
            : impl(i), self(s), out(o), mask(m), triggers(t) {}
        // Replaces Bullet's group and mask test, which would keep triggers out. The layer is left
        // to Passes, since the colliders of one body may be on different layers.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->getUserIndex() != kKindNone && (triggers || o->getUserIndex() != kKindTrigger);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            Collider* c = ShapeOwner(w0->getCollisionObject() == self ? w1 : w0);
            // A collider can yield several contact points but is listed once.
            if (c && impl.Passes(c, mask, triggers) && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
            return 0;
        }
    };
    // The floor on the radius keeps a query of radius 0 from using an empty shape. The sphere and
    // its object live on the stack and are not added to the world.
    btSphereShape sphere(std::max(radius, 1e-5f));
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&sphere);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Probe probe(*impl_, &probeObject, out, layerMask, HitsTriggers(*this, q));
    impl_->dynamics.contactTest(&probeObject, probe);
    return out;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction q) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !bullet::Finite(origin) || !bullet::Finite(direction) || !(maxDistance > 0))
        return false;
    // Bullet needs a finite end point, so an unlimited ray is cut at a million units.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    impl_->PrepareQuery();
    // The direction may have any usable length; normalising it keeps maxDistance and the reported
    // distance in world units.
    const Vector3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    struct Ray : btCollisionWorld::ClosestRayResultCallback {
        const PhysicsWorldImpl& impl;
        int mask;
        bool triggers;
        Collider* collider = nullptr;
        Ray(const btVector3& f, const btVector3& t, const PhysicsWorldImpl& i, int m, bool tr)
            : ClosestRayResultCallback(f, t), impl(i), mask(m), triggers(tr) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->getUserIndex() != kKindNone && (triggers || o->getUserIndex() != kKindTrigger);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound Bullet puts the index of the child it hit into m_triangleIndex;
            // without shape information -1 selects the body's first solid.
            Collider* c = impl.ColliderOf(r.m_collisionObject,
                                          r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            // Returning the present fraction leaves the ray as long as it was, so a collider that
            // is filtered out does not hide one behind it.
            if (!c || !impl.Passes(c, mask, triggers)) return m_closestHitFraction;
            // Bullet reports hits nearer than the best so far, so the last collider accepted is
            // the closest, in step with the fraction the base class records.
            collider = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    Ray ray(from, to, *impl_, layerMask, HitsTriggers(*this, q));
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    if (hit) {
        hit->point = ToGlm(ray.m_hitPointWorld);
        hit->normal = ToGlm(ray.m_hitNormalWorld.normalized());
        // The fraction is of the whole ray: 0.25 along a reach of 40 is a distance of 10.
        hit->distance = ray.m_closestHitFraction * reach;
        hit->collider = ray.collider;
    }
    return true;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    // A hit on a part of a body names the body's Transform, not that of the child object holding
    // the collider.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return &collider->transform();
}

Transform* Collision::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
