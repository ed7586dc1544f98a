#pragma once
// Skills: the catalogue of eighteen skills, the point balance and purchases, kept in
// "skillzers.dat". Gameplay asks a skill whether it is Enabled (bought, and not in the tutorial).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"
#include "game/persistence/DataSaver.h"

class Skills : public MonoSingleton<Skills> {
public:
    class Skill {
    public:
        Skill(std::string title, std::string description)
            : Title(std::move(title)), Description(std::move(description)) {}
        std::string Title;
        std::string Description;
        bool Bought() const { return bought; }
        void SetBought(bool value) { bought = value; }
        /// Bought, and the tutorial is not running.
        bool Enabled() const;
        void SetEnabled(bool value) { bought = value; }
        bool Disabled() const { return !Enabled(); }

    private:
        bool bought = false;
    };

    struct SavedSkills {
        static constexpr const char* RecordName = "SavedSkills";
        int Points = 0;
        std::vector<std::string> BoughtSkills;
        template <class V>
        void Visit(V& v) {
            v("Points", Points);
            v("BoughtSkills", BoughtSkills);
        }
    };

    // the catalogue, in declaration order
    static Skill Steal, DoubleStealS, DoubleStealL, MoreKunaisS, MoreKunaisL, MoreFireflies, Dodge,
        Tornado, Dive, FireflyLink, FireflyRevenge, FireflyCharge, ComboBuff, CloneBuff,
        PiercerBuff, FlyerBuff, SprayBuff, LongerBuff;
    /// Every skill by key (the field's name), in declaration order.
    static const std::vector<std::pair<std::string, Skill*>>& AllSkills();
    static Skill* Find(const std::string& key);

    /// Every skill counts as bought at load (a setting, normally off).
    bool ForceActive = false;
    engine::Event<> OnChange;

    int Points() const { return points; }
    bool BuySkill(const std::string& key, int cost);
    void AddSkillPoints(int amount);
    /// Loads the record from "skillzers.dat" (done on creation).
    void Load();
    /// Makes the named skills (or all of them) the bought ones, in memory only: the file is not
    /// touched, and points stay as they are. Unknown keys are reported and skipped.
    void OverrideBought(const std::vector<std::string>& keys, bool all);

    void Awake() override;

private:
    /// Writes the current points, and `boughtKey` if given, over the record on file.
    bool SaveChange(const std::string* boughtKey);

    DataSaver<SavedSkills> skillSaver{"skillzers.dat"};
    int points = 0;
};
