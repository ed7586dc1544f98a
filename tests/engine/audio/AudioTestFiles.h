#pragma once
// A throwaway sound folder for one test, inside the test's scratch folder and removed with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ScratchFolder.h"

namespace engine {

class AudioTestFiles : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        folder = root / "sounds";
        Clear();
    }

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    /// An empty sound folder again, for the next case of a table.
    void Clear() const {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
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
