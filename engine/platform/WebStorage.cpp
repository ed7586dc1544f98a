#include "engine/platform/WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
bool refused = false;
}  // namespace

void WebStorage::Persist() {
#ifdef __EMSCRIPTEN__
    // The page's glue copies memory into IndexedDB and reports a refusal back through
    // velmora_storage_refused.
    EM_ASM({
        if (Module.velmoraPersist) Module.velmoraPersist();
    });
#endif
}

bool WebStorage::Refused() {
    return refused;
}

void WebStorage::MarkRefused() {
    refused = true;
}

void WebStorage::Reset() {
    refused = false;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_storage_refused() {
    engine::WebStorage::MarkRefused();
}
#endif
