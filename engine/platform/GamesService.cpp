/*
 * Owns the one installed service, built lazily on first request; Install destroys the previous
 * one, so references from Current must not outlive it.
 */
#include "engine/platform/GamesService.h"

#include "engine/platform/LocalGamesService.h"

namespace engine {
namespace {
std::unique_ptr<GamesService> installed;
}  // namespace

GamesService& GamesService::Current() {
    if (!installed) installed = std::make_unique<LocalGamesService>();
    return *installed;
}

void GamesService::Install(std::unique_ptr<GamesService> service) {
    installed = std::move(service);
}

}  // namespace engine
