// The preferences file, fed anything. What the game relies on: reading never throws; a file is
// read whole or not at all; what was read is written back in a form that reads the same, under
// names the game could have stored.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = engine::Preferences::Parse(text);
    for (const auto& [name, value] : values)
        fuzz::Require(engine::Preferences::IsValidName(name), "every setting read has a valid name");
    const auto written = engine::Preferences::Format(values);
    fuzz::Require(engine::Preferences::Parse(written) == values,
                  "the settings read are written back as the same settings");
    fuzz::Require(engine::Preferences::Format(engine::Preferences::Parse(written)) == written,
                  "a file the game wrote is written again unchanged");
    return 0;
}
