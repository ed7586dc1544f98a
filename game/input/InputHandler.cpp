#include "game/input/InputHandler.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/MainCam.h"
#include "game/core/GameplayManager.h"

namespace {
constexpr float SensitivityFactor = 1.25f;
constexpr float HoldSeconds = 0.12f;
constexpr float FlickScreenFraction = 0.04f;
}  // namespace

// a finger

float InputHandler::InputTouch::Sensitivity() {
    return SensitivityFactor;
}

float InputHandler::InputTouch::FlickDistance() {
    // Read each time, so a resized window keeps the flick at the same share of its height.
    return static_cast<float>(engine::Screen::Height()) * FlickScreenFraction * Sensitivity();
}

float InputHandler::InputTouch::HoldTime() {
    return Sensitivity() * HoldSeconds;
}

InputHandler::InputTouch::InputTouch(int fingerId, InputHandler& owner, engine::Vec2 start)
    : holdTimer(HoldTime(), Zindles::Throttle::Type::Unscaled),
      id(fingerId),
      parent(&owner),
      startPosition(start) {
    holdTimer.Reset(0);
}

bool InputHandler::InputTouch::Update(engine::Vec2 position, bool endedOrCancelled) {
    // Held long enough: a hold, wherever the finger has wandered and whatever it does now.
    if (holdTimer.IsReady()) {
        parent->OnHold.Raise(GetTouchPosition(position));
        return true;
    }
    const engine::Vec2 travel = position - startPosition;
    if (travel.Length() > FlickDistance()) {
        const engine::Vec2 from = GetTouchPosition(startPosition);
        // A swipe at exactly 45 degrees counts as sideways.
        if (std::fabs(travel.y) > std::fabs(travel.x)) {
            auto& flick = startPosition.y < position.y ? parent->OnFlickUp : parent->OnFlickDown;
            flick.Raise(from, travel);
        } else {
            auto& flick = startPosition.x < position.x ? parent->OnFlickRight : parent->OnFlickLeft;
            flick.Raise(from, travel);
        }
        return true;
    }
    // Lifted, or taken over by the system, before it became anything else: a tap.
    if (endedOrCancelled) {
        parent->OnClick.Raise(GetTouchPosition(position));
        return true;
    }
    return false;
}

// the handler

engine::Vec2 InputHandler::GetTouchPosition(engine::Vec3 mousePos) {
    const engine::Camera* camera =
        MainCam::Get() != nullptr ? MainCam::Get() : engine::Camera::Main();
    if (camera == nullptr) {
        engine::Log::Error("InputHandler: no camera to place a touch with");
        return mousePos.xy();
    }
    const float cameraZ = camera->GetEntity().Position().z;
    return camera->ScreenToWorldPoint(engine::Vec3{mousePos.x, mousePos.y, mousePos.z - cameraZ})
        .xy();
}

void InputHandler::Start() {
    GameplayManager* play = GameplayManager::Inst;
    if (play != nullptr) {
        startSubscription = play->OnStart.SubscribeScoped([this] { GetEntity().SetActive(true); });
        preStartSubscription =
            play->OnPreStart.SubscribeScoped([this] { GetEntity().SetActive(false); });
    } else {
        engine::Log::Error("InputHandler: no play controller to switch the input with");
    }
    // A finger is a finger, not also a mouse click.
    engine::Input::SetSimulateMouseWithTouches(false);
    // No gestures until a play starts; one that started before this first frame keeps them.
    const bool playStarted = play != nullptr && play->GameInProgress && !play->PrepPhase;
    if (!playStarted) GetEntity().SetActive(false);
}

void InputHandler::OnDestroy() {
    startSubscription.Release();
    preStartSubscription.Release();
    MonoSingleton::OnDestroy();
}

void InputHandler::OnEnable() {
    // A finger that was down while the input was off produces nothing.
    for (Slot& slot : InputTouches) slot.reset();
}

void InputHandler::Update() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // A gesture's listener may switch the input off (the pause menu): the rest waits.
        if (!IsActiveAndEnabled()) return;
        if (IgnoreMouse && touch.FingerId == engine::Input::MouseFingerId) continue;
        if (touch.Phase == engine::TouchPhase::Began) {
            Began(touch.FingerId, touch.Position);
        } else if (Slot* slot = Find(touch.FingerId)) {
            const bool over = touch.Phase == engine::TouchPhase::Ended ||
                              touch.Phase == engine::TouchPhase::Canceled;
            Track(*slot, touch.Position, over);
        }
    }
    ForgetVanished();
}

int InputHandler::TrackedCount() const {
    int n = 0;
    for (const Slot& slot : InputTouches) n += slot.has_value() ? 1 : 0;
    return n;
}

void InputHandler::Began(int fingerId, engine::Vec2 position) {
    Slot* slot = Find(fingerId);
    if (slot == nullptr) slot = FreeSlot();
    if (slot == nullptr) return;  // more fingers than the platform reports: never happens
    slot->emplace(fingerId, *this, position);
    OnStart.Raise(GetTouchPosition(position));
}

void InputHandler::Track(Slot& slot, engine::Vec2 position, bool endedOrCancelled) {
    // The finger is forgotten before its gesture is raised, so a listener sees it gone; one
    // still waiting is put back.
    InputTouch touch = *slot;
    slot.reset();
    if (!touch.Update(position, endedOrCancelled)) slot = touch;
}

InputHandler::Slot* InputHandler::Find(int fingerId) {
    for (Slot& slot : InputTouches)
        if (slot && slot->Id() == fingerId) return &slot;
    return nullptr;
}

InputHandler::Slot* InputHandler::FreeSlot() {
    for (Slot& slot : InputTouches)
        if (!slot) return &slot;
    return nullptr;
}

void InputHandler::ForgetVanished() {
    const auto touches = engine::Input::Touches();
    for (Slot& slot : InputTouches) {
        if (!slot) continue;
        bool reported = false;
        for (const engine::Touch& touch : touches)
            reported = reported || touch.FingerId == slot->Id();
        if (!reported) slot.reset();
    }
}
