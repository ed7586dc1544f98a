// "skillzers.dat": the skill points and the skills bought.
#include "fuzz/SaveRecordFuzz.h"
#include "game/skills/Skills.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzSaveRecord<Skills::SavedSkills>(data, size);
}
