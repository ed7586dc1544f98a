// Kills a saving game, over and over, and checks that no progress is lost.
//
//   velmora_killed_saves DIR KILLS [FILE...]
//
// For each save file (all four unless named: cacher.dat, skillzers.dat, preferences.txt,
// leaderboards.json) a child process saves the way the game does, one change after another
// (a level won, points awarded, a skill bought, a setting changed, a score reported), and is
// sent SIGKILL at a random moment, KILLS times. After every kill a fresh process loads the file
// the way the game does at start-up; it must hold the record as it was before the save under
// way or as that save made it: never the defaults, never anything else. The next child goes on
// from what was loaded, starting up as the game does (leftover temporary files removed).
//
// The saver tells the checker what the file may hold through a page both share: the record it
// last saved and, while a save is under way, the one it is saving. Exit status 0 when every
// load was right, 1 when one was not (printed), 2 on wrong arguments.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/Preferences.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/Skills.h"
#include "game/world/Level.h"

namespace {

// ---- what saver and checker share ----------------------------------------------------------

constexpr std::size_t SlotBytes = 16384;

/// Two records and which of them is on file. The saver writes the record it is about to save
/// into the other slot, raises `saving`, saves, then flips `onFile`: a kill at any point leaves
/// the page saying exactly which records the file may hold.
struct Shared {
    char slots[2][SlotBytes];
    std::atomic<int> onFile;
    std::atomic<int> saving;
    std::atomic<long long> saves;
};

Shared* shared = nullptr;

void Put(int slot, const std::string& record) {
    const std::size_t n = std::min(record.size(), SlotBytes - 1);
    std::memcpy(shared->slots[slot], record.data(), n);
    shared->slots[slot][n] = '\0';
}

std::string Slot(int slot) {
    return shared->slots[slot];
}

/// One save as the page tells it: `after` is what the file holds once `save` has run.
void Saving(const std::string& after, const std::function<void()>& save) {
    const int next = 1 - shared->onFile.load();
    Put(next, after);
    shared->saving.store(1);
    save();
    shared->onFile.store(next);
    shared->saving.store(0);
    shared->saves.fetch_add(1);
}

// ---- the save files, each as the game writes and reads it ----------------------------------

/// A save file: how the game loads it (as text to compare), and one change the game saves.
struct SaveFile {
    const char* Name;
    /// Loads the file as the game does at start-up, written as text; "defaults" when the game
    /// would have fallen back to its defaults.
    std::function<std::string()> Load;
    /// A good first file, as the game would have left it.
    std::function<void()> Seed;
    /// Starts up as the game does, then saves change after change until killed.
    std::function<void()> SaveForever;
};

std::string Describe(const Level::SavedGame& saved) {
    return "Level=" + std::to_string(saved.Level);
}

std::string Describe(const Skills::SavedSkills& saved) {
    std::string text = "Points=" + std::to_string(saved.Points) + " Bought=";
    for (const std::string& key : saved.BoughtSkills) text += key + ",";
    return text;
}

std::string Describe(const std::vector<engine::GamesService::Score>& scores) {
    if (scores.empty()) return "defaults";
    std::string text;
    for (const auto& score : scores) text += std::to_string(score.Value) + ",";
    return text;
}

// "cacher.dat": the highest level reached, saved when a level is won. The Level component
// saves through this saver and record, after reading the file again (Level::SaveMax).
SaveFile LevelFile() {
    using Saved = Level::SavedGame;
    static const DataSaver<Saved> saver(Level::SaveFile);
    const auto load = [] {
        const Saved loaded = saver.Load(Saved{-1});
        return loaded.Level == -1 ? std::string("defaults") : Describe(loaded);
    };
    return {Level::SaveFile, load, [] { saver.Save(Saved{1}); },
            [] {
                for (;;) {
                    const Saved onFile = saver.Load(Saved{-1});
                    const Saved won{onFile.Level + 1};
                    Saving(Describe(won), [&] { saver.Save(won); });
                }
            }};
}

// "skillzers.dat": points awarded after a play and skills bought in the menu, through the
// game's own Skills component.
SaveFile SkillFile() {
    using Saved = Skills::SavedSkills;
    static const DataSaver<Saved> saver("skillzers.dat");
    const auto load = [] {
        const Saved loaded = saver.Load(Saved{-1, {"defaults"}});
        return loaded.Points == -1 ? std::string("defaults") : Describe(loaded);
    };
    // The tutorial's purchase of Steal is made: points count from then on.
    const auto seed = [] { saver.Save(Saved{0, {"Steal"}}); };
    const auto saveForever = [] {
        engine::Scene scene;
        engine::Entity* entity = scene.CreateEntity("Skills", nullptr, false);
        Skills* skills = entity->AddComponent<Skills>();
        entity->SetActive(true);
        Saved mine = saver.Load(Saved{});
        for (;;) {
            const auto unbought =
                std::find_if(Skills::AllSkills().begin(), Skills::AllSkills().end(),
                             [](const auto& entry) { return !entry.second->Bought(); });
            if (skills->Points() >= 3 && unbought != Skills::AllSkills().end()) {
                mine.Points -= 1;
                mine.BoughtSkills.push_back(unbought->first);
                // As the skill menu buys: the skill is marked bought, then paid for and saved.
                unbought->second->SetBought(true);
                Saving(Describe(mine), [&] { skills->BuySkill(unbought->first, 1); });
            } else {
                mine.Points += 2;
                Saving(Describe(mine), [&] { skills->AddSkillPoints(2); });
            }
        }
    };
    return {"skillzers.dat", load, seed, saveForever};
}

// "preferences.txt": a setting changed in the options, another one left as it was.
SaveFile PreferencesFile() {
    const auto load = [] {
        if (!engine::Preferences::HasKey("Step")) return std::string("defaults");
        return "Step=" + std::to_string(engine::Preferences::GetInt("Step", -1)) +
               " ClickDash=" + std::to_string(engine::Preferences::GetInt("ClickDash", -1));
    };
    const auto seed = [] {
        engine::Preferences::SetInt("ClickDash", 1);
        engine::Preferences::SetInt("Step", 0);
    };
    const auto saveForever = [] {
        for (int step = engine::Preferences::GetInt("Step", 0) + 1;; ++step) {
            Saving("Step=" + std::to_string(step) + " ClickDash=1",
                   [&] { engine::Preferences::SetInt("Step", step); });
        }
    };
    return {engine::Preferences::FileName, load, seed, saveForever};
}

// "leaderboards.json": an endless-mode score reported at the end of each play, each a new best.
SaveFile LeaderboardFile() {
    constexpr const char* Board = "endless";
    const auto load = [] {
        engine::LocalGamesService service;
        service.SignIn(nullptr);
        return Describe(service.TopScores(Board));
    };
    const auto seed = [] {
        engine::LocalGamesService service;
        service.SignIn(nullptr);
        service.ReportScore(Board, 1);
    };
    const auto saveForever = [] {
        engine::LocalGamesService service;
        service.SignIn(nullptr);
        auto scores = service.TopScores(Board);
        for (;;) {
            const std::int64_t best = scores.empty() ? 0 : scores.front().Value;
            scores.insert(scores.begin(), {service.PlayerName(), best + 1, {}});
            if (scores.size() > engine::LocalGamesService::KeptScores) scores.pop_back();
            Saving(Describe(scores), [&] { service.ReportScore(Board, best + 1); });
        }
    };
    return {engine::LocalGamesService::FileName, load, seed, saveForever};
}

// ---- the rounds ----------------------------------------------------------------------------

/// Runs `body` in a child process as the game's own process would run, returning its status.
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::SetEnabled(false);
        std::_Exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Whether the file loads as a record it may hold now; takes note of which one it was.
bool LoadsAsBeforeOrAfter(const SaveFile& file) {
    return InChild([&] {
        const std::string loaded = file.Load();
        const int onFile = shared->onFile.load();
        if (loaded == Slot(onFile)) return 0;
        if (shared->saving.load() == 1 && loaded == Slot(1 - onFile)) {
            // The save under way had reached the disk: it is the record on file now.
            shared->onFile.store(1 - onFile);
            return 0;
        }
        std::fprintf(stderr, "%s loads as \"%s\", but holds \"%s\"%s%s%s\n", file.Name,
                     loaded.c_str(), Slot(onFile).c_str(),
                     shared->saving.load() == 1 ? " or, its save under way, \"" : "",
                     shared->saving.load() == 1 ? Slot(1 - onFile).c_str() : "",
                     shared->saving.load() == 1 ? "\"" : "");
        return 1;
    }) == 0;
}

struct Tally {
    int kills = 0;
    int midSave = 0;
    int after = 0;  // kills after which the file held the record being saved
    int lost = 0;
};

Tally KillWhileSaving(const SaveFile& file, int kills, std::mt19937& random) {
    Tally tally;
    shared->saving.store(0);
    shared->onFile.store(0);
    shared->saves.store(0);
    // A good file to start from, as the game would have left it: what it loads as is the
    // first record on file.
    InChild([&] {
        file.Seed();
        Put(0, file.Load());
        return 0;
    });
    if (Slot(0) == "defaults") {
        // Without a good file to begin with, a load as the defaults would prove nothing.
        std::fprintf(stderr, "%s: the first save did not load\n", file.Name);
        tally.lost = 1;
        return tally;
    }
    // Most saves take a few milliseconds; the spread makes kills land in start-up, between
    // saves and at every point of a save.
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    for (int i = 0; i < kills; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            engine::Log::SetEnabled(false);
            engine::DataFolder::RemoveLeftovers();
            file.SaveForever();
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ++tally.kills;
        if (shared->saving.load() == 1) ++tally.midSave;
        const int onFile = shared->onFile.load();
        const bool kept = LoadsAsBeforeOrAfter(file);
        if (shared->onFile.load() != onFile) ++tally.after;
        if (!kept) {
            ++tally.lost;
            break;
        }
        shared->saving.store(0);
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: %s DIR KILLS [FILE...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int kills = std::atoi(argv[2]);
    std::vector<SaveFile> files = {LevelFile(), SkillFile(), PreferencesFile(), LeaderboardFile()};
    if (argc > 3) {
        std::vector<SaveFile> chosen;
        for (int i = 3; i < argc; ++i) {
            const auto found = std::find_if(files.begin(), files.end(), [&](const SaveFile& f) {
                return std::strcmp(f.Name, argv[i]) == 0;
            });
            if (found == files.end()) {
                std::fprintf(stderr, "no save file named %s\n", argv[i]);
                return 2;
            }
            chosen.push_back(*found);
        }
        files = chosen;
    }

    void* page = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                        -1, 0);
    if (page == MAP_FAILED) return 2;
    shared = new (page) Shared{};
    std::mt19937 random(std::random_device{}());

    bool allKept = true;
    for (const SaveFile& file : files) {
        // Each file in a folder of its own, as fresh as a new player's.
        const std::filesystem::path folder = dir / file.Name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetPath(folder.string());
        const Tally tally = KillWhileSaving(file, kills, random);
        std::printf("killed saves %s: %d kills (%d in the middle of a save, %d of them after it "
                    "reached the disk), %lld saves made, %d loads lost\n",
                    file.Name, tally.kills, tally.midSave, tally.after, shared->saves.load(),
                    tally.lost);
        allKept = allKept && tally.lost == 0;
    }
    return allKept ? 0 : 1;
}
