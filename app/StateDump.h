#pragma once
// The --dump file: one JSON object per dumped frame, with stable keys that tests and
// scripted checks read (frame, time, play, hero, camera, pool, audio, ...).
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

class StateDump {
public:
    /// Opens (truncates) the file; false with a message when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    /// The state of the frame that has just ended.
    static nlohmann::json Snapshot();
    void Write(const nlohmann::json& line);

private:
    std::ofstream out;
};

}  // namespace velmora
