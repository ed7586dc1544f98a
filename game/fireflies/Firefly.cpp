#include "game/fireflies/Firefly.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Chain.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/anim/Move.h"
#include "game/anim/Scale.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/RayBlaster.h"
#include "game/core/Layers.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyActor.h"
#include "game/fireflies/FirefliesController.h"
#include "game/enemy/HealthBar.h"
#include "game/fireflies/SwarmLeader.h"
#include "game/hero/Hero.h"
#include "game/skills/Skills.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Made with the program: the first revenge of a run allocates nothing.
const std::vector<std::string> RevengeTargets{"Enemy"};
constexpr std::size_t RetiredRoom = 16;
constexpr float TransitionSeconds = 0.2f;
/// Successive fireflies bob this many seconds apart.
constexpr float BobSpacing = 0.4f;
/// Share of the way to its place on the circle a circling firefly covers each frame.
constexpr float CirclingPull = 0.3f;
/// Half-width and half-height of the circling ellipse at distance multiplier 1.
constexpr float CircleRadiusX = 4;
constexpr float CircleRadiusY = 2;
/// A circle about the origin means "about the leader", this far below its position.
constexpr Vec3 BelowLeader{0, -1, 0};
/// The first charge may come this share of an interval after parking.
constexpr float FirstChargeDone = 0.8f;
constexpr engine::Color ChargeRayColor{1, 0.92f, 0.016f, 1};
constexpr float ChargeRayDuration = 0.1f;
constexpr float ChargeRaySize = 0.5f;
constexpr float RevengeRadius = 50;
constexpr float RevengeRampUp = 0.15f;
constexpr float RevengeFadeAway = 0.5f;
/// The farewell flight: up by FarewellRise, scattered within FarewellScatter, over one second.
constexpr float FarewellScatter = 8;
constexpr float FarewellRise = 8;
constexpr float FarewellFlightSeconds = 1;
constexpr float FarewellScale = 0.5f;

/// Goes from 0 up to length and back as t grows (t may be negative).
float PingPong(float t, float length) {
    const float period = 2 * length;
    const float wrapped = t - std::floor(t / period) * period;
    return length - std::fabs(wrapped - length);
}

/// A point drawn evenly from the disc of radius 1.
Vec3 RandomInsideUnitCircle() {
    const float radius = std::sqrt(engine::Random::Value());
    const float angle = engine::Random::Value() * 2 * engine::Pi;
    return {radius * engine::PortableMath::Cos(angle), radius * engine::PortableMath::Sin(angle),
            0};
}

Vec3 Approach(Vec3 from, Vec3 to, float fraction) {
    return from + (to - from) * fraction;
}
}  // namespace

Firefly::Firefly() = default;
Firefly::~Firefly() = default;

Firefly* Firefly::Create(engine::Entity* parent) {
    engine::Scene* scene = engine::Scene::Current();
    while (!retired.empty()) {
        Firefly* fly = retired.front().Get();
        retired.erase(retired.begin());
        // One left over from another scene, or destroyed since, is no use here.
        if (!fly || !scene || &fly->GetScene() != scene) continue;
        fly->GetEntity().SetParent(parent, false);
        fly->LookAsMade();
        return fly;
    }
    return BaseResource<Firefly>::Create(parent);
}

void Firefly::Retire() {
    GetEntity().SetActive(false);
    retired.emplace_back(this);
}

void Firefly::LookAsMade() {
    engine::Entity& e = GetEntity();
    e.SetLocalPosition({});
    e.SetLocalRotation(0);
    e.SetLocalScale(madeLooks.Scale);
    if (Sr) {
        Sr->Color = madeLooks.Color;
        Sr->MaterialColor = madeLooks.MaterialColor;
        Sr->SortingLayer = madeLooks.SortingLayer;
        Sr->SortingOrder = madeLooks.SortingOrder;
        Sr->Visible = madeLooks.Visible;
        Sr->FlipX = madeLooks.FlipX;
        Sr->FlipY = madeLooks.FlipY;
    }
    leader = nullptr;
    distance = 5;
    followSpeed = 0.1f;
    rotationAngleOffset = 0;
    chargeThrottle = Zindles::Throttle{ChargeInterval, Zindles::Throttle::Type::Unscaled};
    behaviour = Behaviour::None;
    onTransition = nullptr;
    leaving = false;
    target = {};
    moveSpeed = 0;
    anglesPerSecond = 0;
    distanceMultiplier = 1;
    chargeTarget.Reset();
    e.SetActive(true);
    // A new one takes its place in the bobbing when it starts; this one has started long ago.
    TakeBobSlot();
}

Vec3 Firefly::HoverOffset() const {
    return {0, PingPong(engine::Time::Now() + floatingOffset, 1), 0};
}

Firefly* Firefly::SetDistance(float value) {
    distance = value;
    return this;
}

Firefly* Firefly::SetSpeed(float value) {
    followSpeed = value;
    return this;
}

Firefly* Firefly::SetRotateOffset(float value) {
    rotationAngleOffset = value;
    return this;
}

Firefly* Firefly::SetLeader(const SwarmLeader* value) {
    leader = value;
    return this;
}

const engine::SceneReset Firefly::sceneReset{[] {
    count = 0;
    retired.clear();
    // Room made before play: retiring a flock in a frame then allocates nothing.
    retired.reserve(RetiredRoom);
}};

void Firefly::Awake() {
    if (!Sr) Sr = GetEntity().GetComponent<engine::SpriteRenderer>();
    if (Sr)
        madeLooks = {Sr->Color,        Sr->MaterialColor, Sr->SortingLayer, Sr->SortingOrder,
                     Sr->Visible,      Sr->FlipX,         Sr->FlipY,        GetEntity().LocalScale()};
    else
        madeLooks.Scale = GetEntity().LocalScale();
    BuildTransitions();
}

void Firefly::Start() { TakeBobSlot(); }

void Firefly::TakeBobSlot() {
    floatingOffset = -BobSpacing * static_cast<float>(count);
    ++count;
}

// behaviours ------------------------------------------------------------------------------------

void Firefly::StartFollowing() {
    if (leaving) return;
    if (Sr && leader) Sr->SortingOrder = leader->SortingOrder() + 1;
    ReplaceTransition(ScaleTo(1));
    behaviour = Behaviour::Following;
}

void Firefly::MoveToTarget(Vec3 point, float speed) {
    if (leaving) return;
    ReplaceTransition(ScaleTo(1));
    target = point;
    moveSpeed = speed;
    behaviour = Behaviour::MovingToTarget;
}

void Firefly::StartRotating(float degreesPerSecond, float multiplier, Vec3 point) {
    if (leaving) return;
    ReplaceTransition(ScaleTo(1));
    anglesPerSecond = degreesPerSecond;
    distanceMultiplier = multiplier;
    target = point;
    behaviour = Behaviour::Circling;
}

void Firefly::SetTarget(Vec3 point, float scale) {
    if (leaving) return;
    ReplaceTransition(ScaleTo(scale));
    target = point;
    chargeTarget = FindClosestEnemy(point);
    chargeThrottle.Reset(FirstChargeDone);
    behaviour = Behaviour::Parked;
}

void Firefly::Destroy(float delay, bool sufferedDamage) {
    if (leaving) return;  // one farewell: a second would restart it and delay the end
    leaving = true;
    behaviour = Behaviour::None;
    if (sufferedDamage && Skills::FireflyRevenge.Enabled()) RevengeBlast(GetEntity().Position());

    const Vec3 scatter = RandomInsideUnitCircle() * FarewellScatter + Vec3{0, FarewellRise, 0};
    farewellFlight->Toward(scatter);
    farewellShrink->For(delay);
    farewellFade->For(delay);
    ReplaceTransition(farewell);
}

void Firefly::Update() {
    switch (behaviour) {
        case Behaviour::None:
            break;
        case Behaviour::Following:
            Follow();
            break;
        case Behaviour::MovingToTarget:
            MoveToPoint();
            break;
        case Behaviour::Circling:
            Circle();
            break;
        case Behaviour::Parked:
            Park();
            break;
    }
}

void Firefly::Follow() {
    engine::Entity* body = leader ? leader->Body() : nullptr;
    if (!body) return;
    const Vec2 right = engine::RotateDeg({1, 0}, body->Rotation());
    const float side = leader->FacingRight() ? -distance : distance;
    const Vec3 anchor = body->Position() + Vec3(right * side) + HoverOffset();
    GetEntity().SetPosition(Approach(GetEntity().Position(), anchor, followSpeed));
}

void Firefly::MoveToPoint() {
    GetEntity().SetPosition(Approach(GetEntity().Position(), target + HoverOffset(), moveSpeed));
}

void Firefly::Circle() {
    Vec3 centre = target;
    if (target == Vec3{}) {
        engine::Entity* body = leader ? leader->Body() : nullptr;
        if (!body) return;
        centre = body->Position() + BelowLeader;
    }
    const float a = (engine::Time::Now() * anglesPerSecond + rotationAngleOffset) * engine::Deg2Rad;
    const Vec3 onEllipse{CircleRadiusX * engine::PortableMath::Cos(a),
                         CircleRadiusY * engine::PortableMath::Sin(a), 0};
    const Vec3 goal = centre + onEllipse * distanceMultiplier + HoverOffset();
    const Vec3 now = Approach(GetEntity().Position(), goal, CirclingPull);
    GetEntity().SetPosition(now);
    // In front of the leader on the lower half of the circle, behind it on the upper half.
    if (Sr && leader) Sr->SortingOrder = leader->SortingOrder() + (now.y < centre.y ? 1 : -1);
}

void Firefly::Park() {
    GetEntity().SetPosition(target + HoverOffset());
    // An enemy put away is back in the pool: when it comes out again it is a new foe somewhere
    // else on the course, not the one this firefly found beside it.
    if (EnemyActor* enemy = chargeTarget.Get(); enemy && !enemy->IsActiveAndEnabled())
        chargeTarget.Reset();
    if (!StrikeChargeTarget()) return;
    EnemyActor* enemy = chargeTarget.Get();
    ShowChargeRay(GetEntity().Position(), enemy->GetEntity().Position());
    if (HasNoHealthLeft(*enemy)) chargeTarget = FindClosestEnemy(target);
}

bool Firefly::StrikeChargeTarget() {
    if (!Skills::FireflyCharge.Enabled()) return false;
    EnemyActor* enemy = chargeTarget.Get();
    if (!enemy) return false;
    if (!chargeThrottle.IsReady()) return false;
    if (!enemy->IsActiveAndEnabled()) return false;
    return enemy->TakeDamage(Hero::Damage::FireflyCharge, DamageType::FireflyCharge,
                             DamageSpot::Overall);
}

EnemyActor* Firefly::FindClosestEnemy(Vec3 point) {
    engine::Collider* hit = engine::Physics::OverlapCircle(
        point.xy(), static_cast<float>(ChargeDistance), Layer::MaskOf(Layer::Enemy));
    return hit ? hit->GetEntity().GetComponentInParent<EnemyActor>() : nullptr;
}

// transitions -----------------------------------------------------------------------------------

void Firefly::ReplaceTransition(std::shared_ptr<Zindles::Macro> next) {
    Zindles::Extensions::ReplaceAction(*this, onTransition, std::move(next));
}

std::shared_ptr<Zindles::Macro> Firefly::ScaleTo(float scale) {
    if (scale == 1) return toFullSize;
    // A parked firefly always shrinks to the same size; only another size builds anew.
    if (toParkedSize->Target.x != scale) toParkedSize = Zindles::Scale::To(scale, TransitionSeconds);
    return toParkedSize;
}

void Firefly::BuildTransitions() {
    toFullSize = Zindles::Scale::To(1, TransitionSeconds);
    toParkedSize = Zindles::Scale::To(FirefliesController::ParkedScale, TransitionSeconds);
    // Where it flies and how long it fades are set by each Destroy.
    farewellFlight = Zindles::Move::By({}, FarewellFlightSeconds);
    farewellShrink = Zindles::Scale::To(FarewellScale, 0);
    farewellFade = Zindles::Fade::To(0, 0);
    engine::Handle<Firefly> self = this;
    farewell = Zindles::Chain::Sequence({
        Zindles::Chain::Spawn({farewellFlight, farewellShrink, farewellFade}),
        [self] {
            if (Firefly* fly = self.Get()) fly->Retire();
        },
    });
}

// combat effects --------------------------------------------------------------------------------

void Firefly::ShowChargeRay(Vec3 from, Vec3 to) {
    RayBlaster::Create(from.xy(), to.xy(), ChargeRayColor, ChargeRayDuration, ChargeRaySize);
}

void Firefly::RevengeBlast(Vec3 at) {
    BombBlaster* blast = BombBlaster::Create(at.xy(), Hero::Damage::FireflyRevenge,
                                             DamageType::FireflyRevenge, RevengeTargets);
    if (blast) blast->SetRadius(RevengeRadius)->Execute(RevengeRampUp, RevengeFadeAway);
}

bool Firefly::HasNoHealthLeft(const EnemyActor& enemy) {
    // Only fighting enemies have health; spores and cages are never finished off by a charge.
    const auto* fighter = dynamic_cast<const enemy::Enemy*>(&enemy);
    return fighter && fighter->HealthBar && !fighter->HealthBar->HasHealthLeft();
}
