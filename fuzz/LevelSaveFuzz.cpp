// "cacher.dat": the highest level reached.
#include "fuzz/SaveRecordFuzz.h"
#include "game/world/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzSaveRecord<Level::SavedGame>(data, size);
}
