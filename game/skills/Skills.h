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
    /// Spends the points on the skill. True when the points covered it: the purchase then holds
    /// in memory even if the file could not take it (see LastSaveFailed).
    bool BuySkill(const std::string& key, int cost);
    /// Whether the last purchase or award failed to reach the file; the next save carries it.
    bool LastSaveFailed() const { return lastSaveFailed; }
    void AddSkillPoints(int amount);
    /// Loads the record from "skillzers.dat" (done on creation).
    void Load();
    /// Makes the named skills (or all of them) the bought ones, in memory only: the file is not
    /// touched, and points stay as they are. Unknown keys are reported and skipped.
    void OverrideBought(const std::vector<std::string>& keys, bool all);

    void Awake() override;

private:
    /// Writes the current points and every purchase known (on file or made since) to the file.
    bool SaveChange();
    /// The record to save: the skills on file now, those the file held when last read (an
    /// unreadable file must not wipe them) and those bought since, never the forced ones.
    SavedSkills RecordToSave() const;
    static void AddOnce(std::vector<std::string>& keys, const std::string& key);

    DataSaver<SavedSkills> skillSaver{"skillzers.dat"};
    int points = 0;
    std::vector<std::string> keysOnFile;  // as last read
    std::vector<std::string> boughtSince; // purchases of this run, saved or not
    bool lastSaveFailed = false;
};
