/*
 * Holds the log's two switches, joined by "or", and prints messages to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool enabledByGame = true;
bool forcedOn = false;
}  // namespace

void Log::SetEnabled(bool enabled) { enabledByGame = enabled; }
bool Log::Enabled() { return enabledByGame || forcedOn; }
void Log::ForceOn(bool forced) { forcedOn = forced; }

void Log::Write(std::string_view level, const std::string& text) {
    // A string_view need not end in a zero, so its length goes along.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), text.c_str());
}

}  // namespace engine
