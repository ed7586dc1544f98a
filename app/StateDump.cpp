/*
 * Gathers the state of the running game into one JSON object and writes such objects to a file,
 * one per line. Snapshot reads the clock, the game's singletons and the current scene, with
 * helpers for enemies, menus, powerups and the tutorial; it is static and needs no open file. Open
 * must succeed before Write is called. What does not exist at the moment is either left out,
 * written as null or written as an empty value, depending on the key, so a reader has to allow for
 * all three.
 */
#include "app/StateDump.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Time.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/combat/ComboCounter.h"
#include "game/combat/Projectiles.h"
#include "game/combat/ShadowClone.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyActor.h"
#include "game/enemy/HealthBar.h"
#include "game/fireflies/FirefliesController.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/Hero.h"
#include "game/input/ClickSettings.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/VictoryBanner.h"
#include "game/menus/VictoryMenu.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/PowerupHandler.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/SkillMenu.h"
#include "game/skills/Skills.h"
#include "game/settings/Settings.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/Popup.h"
#include "game/world/Level.h"

namespace velmora {

// Meant to be called once per object: opening a stream that is already open sets its fail bit,
// which ends in the same false and message. On success error is left untouched.
bool StateDump::Open(const std::string& path, std::string& error) {
    out.open(path, std::ios::out | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the dump file";
        return false;
    }
    return true;
}

namespace {

/// The active enemies, spores and cages: what kind each is (its template), where, how hurt and
/// in which state.
nlohmann::json Enemies() {
    // Made an array explicitly, since a default json value is null; without a scene or any enemy
    // the result is [].
    nlohmann::json list = nlohmann::json::array();
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene) return list;
    std::vector<EnemyActor*> found;
    for (engine::Entity* root : scene->Roots()) root->GetComponentsInChildren(found);
    for (const EnemyActor* actor : found) {
        if (!actor->IsActiveAndEnabled()) continue;
        const engine::Entity& e = actor->GetEntity();
        // An actor with no source template is reported under its entity name instead.
        const engine::Template* kind = e.SourceTemplate();
        // Null for actors that are not enemy::Enemy. Those report shielder as false, and their
        // health bar is looked up among the children, as it is for a fighter whose own HealthBar
        // is unset. With no bar at all, both health values are 0.
        const auto* fighter = dynamic_cast<const enemy::Enemy*>(actor);
        const HealthBar* health = fighter && fighter->HealthBar
                                      ? fighter->HealthBar
                                      : e.GetComponentInChildren<HealthBar>();
        const ActorState* state = actor->GetState();
        const engine::Vec3 p = e.Position();
        list.push_back({{"kind", kind ? kind->Path() : e.Name()},
                        {"shielder", fighter && fighter->Shielder},
                        {"x", p.x},
                        {"y", p.y},
                        {"health", health ? health->Health : 0},
                        {"initialHealth", health ? health->InitialHealth : 0},
                        {"state", state ? state->Name() : ""}});
    }
    return list;
}

/// The lesson the tutorial is at: its platform's manager is the one in the scene while it lives
/// (empty without one).
std::string TutorialLesson() {
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene) return {};
    for (engine::Entity* root : scene->Roots())
        if (const TutorialManager* manager = root->GetComponentInChildren<TutorialManager>())
            return manager->LessonName();
    return {};
}

/// The screen that takes input, the open popup and the victory tally.
void Menus(nlohmann::json& j) {
    // Without a scene the three keys are missing altogether; with one they are present, and popup
    // or victory is null when there is nothing to show.
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    j["screen"] = MenuScreens::Current(*scene);
    if (const Popup* popup = MenuScreens::OpenPopup(*scene))
        j["popup"] = {{"prompt", popup->Prompt ? popup->Prompt->Text : std::string()},
                      {"buttons", MenuScreens::Buttons(*popup)}};
    else
        j["popup"] = nullptr;
    // The instance may exist while the menu is not up, so Active decides as well. A missing banner
    // gives an empty string, not null.
    const VictoryMenu* victory = VictoryMenu::Inst;
    if (victory && victory->Active) {
        const VictoryBanner* banner = victory->Banner.Get();
        j["victory"] = {{"banner", banner ? std::string(banner->Text()) : std::string()},
                        {"lines", victory->Lines()},
                        {"total", victory->Total()}};
    } else {
        j["victory"] = nullptr;
    }
}

/// The running buffs, in the HUD row's order, with their time left; a buff still waiting for
/// its move to start its time shows its whole length.
nlohmann::json Powerups() {
    nlohmann::json list = nlohmann::json::array();
    const PowerupHandler* row = PowerupHandler::Inst;
    if (!row) return list;
    for (const PowerupIndicator* buff : row->Running())
        list.push_back(
            {{"type", buff->Type}, {"timeLeft", buff->TimeLeft()}, {"deferred", buff->Deferred()}});
    return list;
}

}  // namespace

nlohmann::json StateDump::Snapshot() {
    using nlohmann::json;
    // Starts as null and becomes an object at the first key. The sections guarded by an if are
    // left out when their source is missing; enemies, tutorial, projectiles, settings and audio
    // are written in every snapshot.
    json j;
    j["frame"] = engine::Time::Frame();
    j["time"] = engine::Time::Now();
    j["realtime"] = engine::Time::RealTime();
    j["timeScale"] = engine::Time::Scale();
    if (const GameplayManager* gm = GameplayManager::Inst) {
        j["play"] = {{"inProgress", gm->GameInProgress}, {"prep", gm->PrepPhase},
                     {"succeeded", gm->Succeeded},       {"infinity", gm->InfinityMode},
                     {"tutorial", gm->TutorialMode}};
    }
    // Fireflies and dashes are read through HealthAndDashes, so a hero without it is left out
    // whole. A missing body only gives zero velocity, and a missing autopilot state an empty name.
    if (const Hero* hero = Hero::Inst; hero && hero->HealthAndDashes) {
        const engine::Vec3 p = hero->GetEntity().Position();
        const engine::Vec2 v = hero->Rb ? hero->Rb->Velocity() : engine::Vec2{};
        const AutoPilotState* pilot = hero->AutoPilot.Current();
        const AttackAttempts& dashes = hero->HealthAndDashes->Dashes();
        j["hero"] = {{"state", hero->CurrentState()->Name()},
                     {"autopilot", pilot ? pilot->Name() : ""},
                     {"x", p.x},
                     {"y", p.y},
                     {"vx", v.x},
                     {"vy", v.y},
                     {"facingRight", hero->FacingRight()},
                     {"fireflies", hero->HealthAndDashes->FireflyCount()},
                     {"dashes", dashes.Remaining()},
                     {"dashesMax", dashes.Max},
                     {"kunai", hero->ThrowingAttempts.Remaining()},
                     {"kunaiMax", hero->ThrowingAttempts.Max},
                     {"charged", hero->EnergyIndicator && hero->EnergyIndicator->ActiveSelf()},
                     {"dodges", hero->DodgeAttempts.Remaining()},
                     {"tornadoes", hero->TornadoAttempts.Remaining()}};
        const ShadowClone* clone = ShadowClone::Active();
        // Has to come after the assignment to j["hero"] above, which replaces the whole object and
        // would drop clone and powerups if they were added first. The delay is 0 while no clone is
        // active.
        j["hero"]["clone"] = {{"active", clone != nullptr},
                              {"delay", clone ? ShadowClone::FrameDelay : 0}};
        j["hero"]["powerups"] = Powerups();
    }
    if (const engine::Camera* cam = engine::Camera::Main()) {
        const engine::Vec3 c = cam->GetEntity().Position();
        j["camera"] = {{"x", c.x}, {"y", c.y}};
    }
    if (const Skills* skills = Skills::Inst) {
        // An explicit array, so that having bought nothing reads as [] and not null.
        json bought = json::array();
        for (const auto& [key, skill] : Skills::AllSkills())
            if (skill->Bought()) bought.push_back(key);
        j["skills"] = {{"points", skills->Points()},
                       {"bought", bought},
                       {"selected", SkillMenu::SelectedKey()}};
    }
    if (const Cacher* pool = Cacher::Inst) {
        j["pool"] = {{"templates", pool->TemplateCount()},
                     {"instances", pool->InstanceCount()},
                     {"idle", pool->IdleCount()}};
    }
    if (const ComboCounter* combo = ComboCounter::Inst)
        j["combo"] = {{"kills", combo->KillCount}, {"finished", combo->FinishedCombos()}};
    j["projectiles"] = Projectiles::InFlight();
    // the level and its goal
    if (const Level* level = Level::Inst)
        j["level"] = {{"current", level->Current}, {"max", level->Max}};
    if (const goals::GoalViewer* viewer = goals::GoalViewer::Inst) {
        // The goal key appears when the report has its Any flag set, while stats below needs just
        // the viewer: a frame can have stats and no goal.
        if (const goals::GoalViewer::Report goal = viewer->PlayReport(); goal.Any)
            j["goal"] = {{"kind", goal.Kind},   {"text", goal.Text},
                         {"count", goal.Count}, {"target", goal.Target},
                         {"complete", goal.Complete}};
        j["stats"] = {{"hits", viewer->Stats().Hits}, {"kills", viewer->Stats().Kills}};
    }
    j["enemies"] = Enemies();
    j["tutorial"] = TutorialLesson();
    Menus(j);
    // The preferences in force, by their stored names.
    json settings = json::object();
    // The object above is made explicitly so that an empty set of preferences still gives {}. Each
    // name becomes a key, so a repeated name would keep its last value.
    for (const auto& [name, value] : Settings::InForce()) settings[name] = value;
    j["settings"] = settings;
    json audio = json::array();
    // Each view is copied into a string owned by the json, so the snapshot stays valid after the
    // bus moves on to the next frame.
    for (std::string_view name : engine::AudioBus::PostedThisFrame()) audio.push_back(name);
    j["audio"] = audio;
    return j;
}

// dump() without an indent escapes line breaks inside strings, which keeps one object on one line.
// By default it throws on strings that are not valid UTF-8. The flush after each line hands it to
// the system at once, so lines already written survive a crash of the game.
void StateDump::Write(const nlohmann::json& line) {
    out << line.dump() << '\n';
    out.flush();
}

}  // namespace velmora
