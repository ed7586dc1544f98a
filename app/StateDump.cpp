#include "app/StateDump.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Time.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"

namespace velmora {

bool StateDump::Open(const std::string& path, std::string& error) {
    out.open(path, std::ios::out | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the dump file";
        return false;
    }
    return true;
}

nlohmann::json StateDump::Snapshot() {
    using nlohmann::json;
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
    if (const Cacher* pool = Cacher::Inst) {
        j["pool"] = {{"templates", pool->TemplateCount()},
                     {"instances", pool->InstanceCount()},
                     {"idle", pool->IdleCount()}};
    }
    json audio = json::array();
    for (std::string_view name : engine::AudioBus::PostedThisFrame()) audio.push_back(name);
    j["audio"] = audio;
    return j;
}

void StateDump::Write(const nlohmann::json& line) {
    out << line.dump() << '\n';
    out.flush();
}

}  // namespace velmora
