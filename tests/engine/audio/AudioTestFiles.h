#pragma once
// A throwaway sound folder for one test, removed again when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

class AudioTestFiles {
public:
    AudioTestFiles() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) / "velmora-audio" /
                 (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~AudioTestFiles() { std::filesystem::remove_all(folder); }

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    /// A small bank: two short sounds, a variant event, an action, and music for two states.
    void WriteSmallBank() const {
        Write("sounds.json", R"({
          "sounds": {
            "beep": {"voices": [{"wave": "square", "from": 660, "length": 0.1}]},
            "boop": {"voices": [{"wave": "sine", "from": 330, "length": 0.1}]},
            "calm": {"voices": [{"wave": "triangle", "notes": ["A3", "C4"], "beat": 0.5}]},
            "drive": {"voices": [{"wave": "saw", "notes": ["A2", "E3"], "beat": 0.5}]},
            "drums": {"voices": [{"wave": "noise", "notes": [[4000, 1], ["-", 1]], "beat": 0.5}]}
          },
          "events": {
            "either": {"play": ["beep", "boop"]},
            "hush": {"do": "stop_music"},
            "begin": {"do": "start_music"}
          }
        })");
        Write("music.json", R"({
          "music": {"group": "GameState", "states": {
            "Rest": {"loop": "calm"},
            "Run": {"loop": "drive", "layer": "drums", "parameter": "EnemyCount", "full": 4},
            "Chase": {"loop": "drive", "layer": "drums", "parameter": "EnemyCount", "full": 2}
          }}
        })");
    }

private:
    std::filesystem::path folder;
};

}  // namespace engine
