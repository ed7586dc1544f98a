#include "game/powerups/PowerupIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/core/ActorState.h"
#include "game/powerups/PowerupHandler.h"

namespace {
/// Sums of frame steps drift by a few millionths: a one-second buff ends on its fourth look.
constexpr double ClockSlack = 1e-4;
}  // namespace

PowerupIndicator& PowerupIndicator::SetType(std::string_view type) {
    Type.assign(type);
    return *this;
}

PowerupIndicator& PowerupIndicator::SetLogo(const engine::Sprite* logo) {
    if (Logo) Logo->Sprite = logo;
    return *this;
}

PowerupIndicator& PowerupIndicator::SetDuration(float duration) {
    Duration = duration;
    return *this;
}

PowerupIndicator& PowerupIndicator::SetEndingEvent(std::function<void()> action) {
    onFinish = std::move(action);
    return *this;
}

void PowerupIndicator::Execute() {
    ClearDeferral();
    if (finished || !IsActiveAndEnabled()) return;
    Dim(false);
    StopRoutine(timer);
    timer = StartRoutine(CountDown());
}

void PowerupIndicator::ExecuteUponState(ActorState* state) {
    if (!state) {
        Execute();
        return;
    }
    ClearDeferral();
    Dim(true);
    deferredState = state;
    deferral = state->Event.SubscribeScoped([this] { Execute(); });
}

void PowerupIndicator::Cancel() {
    StopRoutine(timer);
    FinishGracefully();
}

void PowerupIndicator::FinishGracefully() {
    // Ending twice (the run stops while the time runs out) must not undo a buff twice.
    if (finished) return;
    finished = true;
    StopRoutine(timer);
    // Taken out first: the ending event may start another buff of this kind on this indicator.
    std::function<void()> ending = std::move(onFinish);
    onFinish = nullptr;
    if (ending) ending();
    ClearDeferral();
    Disable();
}

float PowerupIndicator::TimeLeft() const {
    if (!Running()) return finished ? 0.0f : Duration;
    const double elapsed = engine::Time::NowPrecise() - startTime;
    return std::max(0.0f, Duration - static_cast<float>(elapsed));
}

void PowerupIndicator::OnEnable() {
    finished = false;
    SetFill(1);
    Dim(false);
    NoteRowChange();
}

void PowerupIndicator::NoteRowChange() const {
    // Only an indicator of the row: one idle in the pool stands in no row.
    if (PowerupHandler* row = PowerupHandler::Inst; row && GetEntity().Parent() == row->EntityPtr())
        row->RowChanged();
}

void PowerupIndicator::Dim(bool waiting) {
    // A buff waiting for its move shows a faint bar: its time has not begun.
    if (Progress) Progress->Color = Progress->Color.WithAlpha(waiting ? WaitingAlpha : 1.0f);
}

void PowerupIndicator::OnDisable() {
    // Given back some other way (its row switched off): nothing may start it later.
    ClearDeferral();
    NoteRowChange();
}

engine::Routine PowerupIndicator::CountDown() {
    startTime = engine::Time::NowPrecise();
    for (;;) {
        co_await engine::WaitSeconds(CheckInterval);
        const double elapsed = engine::Time::NowPrecise() - startTime + ClockSlack;
        // A length of zero or less, or not a number, ends at the first look.
        const double f = Duration > 0 ? elapsed / Duration : 1.0;
        SetFill(static_cast<float>(1.0 - f));
        if (!(f < 1)) break;
    }
    timer = {};  // this routine is ending: nothing left to stop
    FinishGracefully();
}

void PowerupIndicator::ClearDeferral() {
    deferral.Release();
    deferredState = nullptr;
}

void PowerupIndicator::SetFill(float fill) {
    if (Progress) Progress->FillAmount = std::clamp(fill, 0.0f, 1.0f);
}
