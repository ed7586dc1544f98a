#pragma once
// The real game, headless, started in a test's own data folder and stepped frame by frame by
// the test itself (for what a dump cannot show: components, the scene, the course).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"

namespace apptest {

class LiveGame {
public:
    /// Parses `velmora --headless --mute --data-dir DIR` followed by `args` and starts the game;
    /// an empty string when it runs, else what went wrong.
    std::string Start(const std::string& dataDir, const std::vector<const char*>& args) {
        std::vector<const char*> argv = {"velmora", "--headless", "--mute", "--data-dir",
                                         dataDir.c_str()};
        argv.insert(argv.end(), args.begin(), args.end());
        if (std::string e = options.Parse(static_cast<int>(argv.size()), argv.data()); !e.empty())
            return e;
        runner = std::make_unique<velmora::GameRunner>(options);
        if (!ProvingProgram.empty()) runner->SetProvingProgram(ProvingProgram);
        if (std::string e = runner->Prepare(); !e.empty()) return e;
        std::string error;
        return runner->Start(error) ? "" : error;
    }
    velmora::GameRunner& Runner() { return *runner; }
    /// Proves endless scores in a process of its own, as the desktop game does (else at the next
    /// launch, as the page does).
    std::string ProvingProgram;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame(1.0 / 60);
    }

private:
    velmora::Options options;  // the runner keeps a reference to it
    std::unique_ptr<velmora::GameRunner> runner;
};

}  // namespace apptest
