#include "game/skills/Skills.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneReset.h"
#include "game/core/GameplayManager.h"

// The catalogue, in the order the skill menu and the save file know it.
Skills::Skill Skills::Steal{"Thief", "Steal kunais from enemies when dashing through them."};
Skills::Skill Skills::DoubleStealS{
    "Greedy Hands", "A 50% chance to steal more kunais when dashing through enemies."};
Skills::Skill Skills::DoubleStealL{"Master Hands",
                                   "Always steal more kunais when dashing through enemies."};
Skills::Skill Skills::MoreKunaisS{"Kunai Lover", "Carry up to 10 kunais."};
Skills::Skill Skills::MoreKunaisL{"Kunai Hoarder", "Carry up to 15 kunais."};
Skills::Skill Skills::MoreFireflies{"Lord of Flies",
                                    "Increase the number of fireflies that follow you, up to 3."};
Skills::Skill Skills::Dodge{
    "Can't Touch This", "Swipe sideways to dodge enemy attacks. You can dodge twice in the air."};
Skills::Skill Skills::Tornado{
    "Tornado Jump", "After all dashes are exhausted, swipe up to create a tornado area damage."};
Skills::Skill Skills::Dive{"Dragon Dive",
                           "After all dashes are exhausted, swipe down to dive with explosive "
                           "damage, stronger with each firefly."};
Skills::Skill Skills::FireflyLink{
    "Firefly Link Strike",
    "Cause the Fireflies to execute a link attack between them after a dash."};
Skills::Skill Skills::FireflyRevenge{
    "Firefly Revenge", "Upon taking a hit, your Firefly will incur a huge damage to the enemy."};
Skills::Skill Skills::FireflyCharge{
    "Firefly Charge", "Your Fireflies will continuously attack enemies when they're close."};
Skills::Skill Skills::ComboBuff{"Buff Summoner",
                                "A kill combo has a chance of summoning buffs. Chances increase "
                                "with higher combos."};
Skills::Skill Skills::CloneBuff{"Shadow Clone",
                                "Unlock a buff that gives you clone who mimics your movements and "
                                "attacks for a long while."};
Skills::Skill Skills::PiercerBuff{
    "Piercer", "Unlock a buff that allows you to pierce through any shields for a time."};
Skills::Skill Skills::FlyerBuff{"Light as a Feather",
                                "Unlock a buff that gives you unlimited dashes for a time."};
Skills::Skill Skills::SprayBuff{"Spray & Pray",
                                "Unlock a buff that gives you unlimited kunais for a time."};
Skills::Skill Skills::LongerBuff{"Buff Longtime", "Increase buff duration by 50%."};

bool Skills::Skill::Enabled() const {
    // Nothing the player bought works during the tutorial: it teaches the bare moves.
    const bool tutorial = GameplayManager::Inst && GameplayManager::Inst->TutorialMode;
    return bought && !tutorial;
}

namespace {
// What counts as bought comes from the save file each scene loads, never from the last scene.
const engine::SceneReset boughtReset{[] {
    for (auto& [key, skill] : Skills::AllSkills()) skill->SetBought(false);
}};
}  // namespace

const std::vector<std::pair<std::string, Skills::Skill*>>& Skills::AllSkills() {
    static const std::vector<std::pair<std::string, Skill*>> all{
        {"Steal", &Steal},
        {"DoubleStealS", &DoubleStealS},
        {"DoubleStealL", &DoubleStealL},
        {"MoreKunaisS", &MoreKunaisS},
        {"MoreKunaisL", &MoreKunaisL},
        {"MoreFireflies", &MoreFireflies},
        {"Dodge", &Dodge},
        {"Tornado", &Tornado},
        {"Dive", &Dive},
        {"FireflyLink", &FireflyLink},
        {"FireflyRevenge", &FireflyRevenge},
        {"FireflyCharge", &FireflyCharge},
        {"ComboBuff", &ComboBuff},
        {"CloneBuff", &CloneBuff},
        {"PiercerBuff", &PiercerBuff},
        {"FlyerBuff", &FlyerBuff},
        {"SprayBuff", &SprayBuff},
        {"LongerBuff", &LongerBuff},
    };
    return all;
}

Skills::Skill* Skills::Find(const std::string& key) {
    for (const auto& [name, skill] : AllSkills())
        if (name == key) return skill;
    return nullptr;
}

void Skills::Awake() {
    MonoSingleton::Awake();
    Load();
}

void Skills::Load() {
    const SavedSkills saved = skillSaver.Load(SavedSkills{});
    points = saved.Points;
    const auto& owned = saved.BoughtSkills;
    for (const auto& [key, skill] : AllSkills())
        skill->SetBought(ForceActive || std::find(owned.begin(), owned.end(), key) != owned.end());
    // Points count only once the tutorial's purchase of Steal has been made.
    if (!Steal.Bought()) points = 0;
}

void Skills::OverrideBought(const std::vector<std::string>& keys, bool all) {
    for (const auto& [key, skill] : AllSkills()) skill->SetBought(all);
    if (all) return;
    for (const std::string& key : keys) {
        if (Skill* skill = Find(key))
            skill->SetBought(true);
        else
            engine::Log::Error("Skills: no skill named ", key);
    }
}

bool Skills::SaveChange(const std::string* boughtKey) {
    // Read the file again rather than trusting memory, so every purchase made so far survives.
    SavedSkills record = skillSaver.Load(SavedSkills{});
    if (boughtKey) record.BoughtSkills.push_back(*boughtKey);
    record.Points = points;
    return skillSaver.Save(std::move(record));
}

bool Skills::BuySkill(const std::string& key, int cost) {
    if (points < cost) return false;
    points -= cost;
    if (!SaveChange(&key)) {
        // The purchase is not on file: keep the points, or the next save would record them
        // spent on a skill the file never hears of.
        points += cost;
        engine::Log::Error("Skills: could not record the purchase of ", key);
        return false;
    }
    OnChange.Raise();
    return true;
}

void Skills::AddSkillPoints(int amount) {
    if (amount <= 0) return;
    // Saturate: a wrapped sum would be saved as a negative balance and the points lost for good.
    points = points > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                               : points + amount;
    // On a failed save the points stay in memory and go to the file with the next save.
    if (!SaveChange(nullptr)) {
        engine::Log::Error("Skills: could not record ", amount, " new skill points");
        return;
    }
    OnChange.Raise();
}
