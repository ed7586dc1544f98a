#pragma once
// TutorialManager: runs the tutorial's lessons on the tutorial platform. While the tutorial runs
// the hero ignores the touch input; the manager takes the holds and taps instead and hands them
// to the current lesson, which freezes the game at each step, shows an instruction and lets a
// gesture through to the hero only when it lands near the lesson's marker. The guide points along
// the platform tell the lesson where the hero has got to.
//
// The manager lives and dies with its platform: when the platform is recycled it is destroyed,
// never reused, so the next tutorial run starts again at Starter on a fresh platform.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tutorial/AttemptingToDashAtShieldEnemy.h"
#include "game/tutorial/DashingInstruction.h"
#include "game/tutorial/EscapingEnemyRange.h"
#include "game/tutorial/FinishedInstructions.h"
#include "game/tutorial/KunaiCounterInfo.h"
#include "game/tutorial/KunaiPractice.h"
#include "game/tutorial/SkillUsage.h"
#include "game/tutorial/Starter.h"
#include "game/tutorial/TutorialFinished.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine
class Hero;
class Info;
class MonoCache;

class TutorialManager : public engine::Component {
public:
    /// Seconds an instruction takes to fade in.
    static constexpr float InstructionFade = 0.6f;
    /// A gesture counts on a marker when it lands closer than this, in world units.
    static constexpr float NearDistance = 2;
    /// What the hero starts the tutorial with.
    static constexpr int Lives = 2;
    static constexpr int Kunai = 5;

    TutorialManager();
    ~TutorialManager() override;

    // settings: parts of the tutorial platform (markers are shown only while a lesson wants them)
    /// The instruction shown now.
    engine::Handle<Info> Instructions;
    engine::Entity* FirstKunaiTarget = nullptr;
    /// The three holds of the dashing lesson, in order.
    std::vector<engine::Entity*> DashTargets;
    engine::Entity* BadDash = nullptr;
    engine::Entity* RecoveryDash = nullptr;
    engine::Entity* TapFinisher = nullptr;
    /// A screen-wide blocker put over the menus during the skill lesson.
    engine::Template* BlockingMask = nullptr;
    /// The lessons' enemies: a kind and where it stands, from the platform's left end. They are
    /// taken from the pool when the tutorial starts and given back with the platform.
    struct Crew {
        engine::Template* Kind = nullptr;
        engine::Vec2 At;
    };
    std::vector<Crew> Enemies;

    /// The current lesson.
    TutorialState* State = nullptr;

    // the lessons, in the order they come
    tutorial::Starter Starter;
    tutorial::KunaiPractice KunaiPractice;
    tutorial::KunaiCounterInfo KunaiCounterInfo;
    tutorial::DashingInstruction DashingInstruction;
    tutorial::AttemptingToDashAtShieldEnemy AttemptingToDashAtShieldEnemy;
    tutorial::EscapingEnemyRange EscapingEnemyRange;
    tutorial::FinishedInstructions FinishedInstructions;
    tutorial::SkillUsage SkillUsage;
    tutorial::TutorialFinished TutorialFinished;

    // the gestures and guide points, routed to the current lesson
    void DashEvent(engine::Vec2 touch);
    void ThrowEvent(engine::Vec2 touch);
    /// The hero ran into guide point `index`; each counts once.
    void GuideReached(int index);

    // for the lessons
    /// Shows `text` as the instruction, in place of any shown before.
    void ShowInstructions(std::string_view text);
    void DismissInstructions();
    /// The game stands still while a lesson waits for the player, and runs again on its answer.
    static void Freeze();
    static void Unfreeze();
    /// Whether a gesture at `touch` lands on the marker.
    static bool Near(const engine::Entity* marker, engine::Vec2 touch);
    static void Show(engine::Entity* marker, bool shown);
    /// A gesture the lesson lets through: the marker goes, the game runs again.
    void Accept(engine::Entity* marker);
    /// A lesson's one gesture on its shown marker: unless `taken` already, or the marker is not
    /// shown or not touched, it is accepted, `taken` set and the hero that is to act returned.
    Hero* Take(engine::Entity* marker, engine::Vec2 touch, bool& taken);
    /// Gives the hero back a kunai that missed, so a lesson can always be tried again.
    static void GiveKunaiBack();

    /// The marker the current lesson shows (where it wants its gesture), or null.
    engine::Entity* ShownMarker() const;

    /// The current lesson's name, or empty before the first.
    const char* LessonName() const { return State ? State->Name() : ""; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void HideMarkers();
    void PlaceEnemies();
    void PutEnemiesAway();
    /// A tutorial run lost before its end leaves no lesson waiting and no frozen game behind.
    void PlayEnded();

    engine::Handle<Info> leaving;  // the last instruction, fading out
    std::vector<engine::Subscription> inputSubscriptions;  // OnHold, OnClick
    engine::Subscription playEnd;
    std::vector<engine::Handle<MonoCache>> placed;
    std::uint32_t guidesReached = 0;
    bool started = false;
};
