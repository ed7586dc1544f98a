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
    keysOnFile = saved.BoughtSkills;
    boughtSince.clear();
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

void Skills::AddOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

Skills::SavedSkills Skills::RecordToSave() const {
    // Read the file again rather than trusting memory, so every purchase made so far survives,
    // whoever made it; an unreadable file reads as the defaults, so what it held when last read
    // is added back, and then this run's purchases. Skills forced on from the command line are
    // in neither list and never reach the file.
    SavedSkills record = skillSaver.Load(SavedSkills{});
    std::vector<std::string> keys;
    for (const std::string& key : record.BoughtSkills) AddOnce(keys, key);
    for (const std::string& key : keysOnFile) AddOnce(keys, key);
    for (const std::string& key : boughtSince) AddOnce(keys, key);
    record.BoughtSkills = std::move(keys);
    record.Points = points;
    return record;
}

bool Skills::SaveChange() {
    SavedSkills record = RecordToSave();
    std::vector<std::string> keys = record.BoughtSkills;
    lastSaveFailed = !skillSaver.Save(std::move(record));
    if (!lastSaveFailed) keysOnFile = std::move(keys);
    return !lastSaveFailed;
}

bool Skills::BuySkill(const std::string& key, int cost) {
    if (points < cost) return false;
    points -= cost;
    AddOnce(boughtSince, key);
    if (!SaveChange()) {
        // The purchase holds for this run and goes to the file with the next save that works.
        // The menu still hears of the change, so it shows what the player has in hand.
        engine::Log::Error("Skills: could not record the purchase of ", key,
                           "; it holds until the next save");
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
    if (!SaveChange()) {
        engine::Log::Error("Skills: could not record ", amount, " new skill points");
        return;
    }
    OnChange.Raise();
}
