/*
 * Turns an event's name and typed values into one compact line of JSON and appends it to a file in
 * the data folder. Both logging overloads end in the same two steps, building the line and handing
 * it to DataFolder, whose result is dropped.
 */
#include "engine/platform/Analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"

namespace engine {

std::string Analytics::Line(std::string_view name, const std::vector<Param>& params) {
    nlohmann::json values = nlohmann::json::object();
    for (const Param& param : params) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // JSON has no NaN or infinity; such a value is recorded as null.
                if constexpr (std::is_same_v<V, double>) {
                    if (!std::isfinite(value)) {
                        values[param.Name] = nullptr;
                        return;
                    }
                }
                // Assigning by key means a name given twice keeps its last value.
                values[param.Name] = value;
            },
            param.Value);
    }
    const nlohmann::json event = {{"event", std::string(name)}, {"params", std::move(values)}};
    // An indent of -1 keeps the dump on one line, and JSON escapes line breaks inside strings;
    // AppendLine refuses text that contains one. With the replace handler, dump does not throw on
    // invalid UTF-8.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::LogEvent(std::string_view name, const std::vector<Param>& params) {
    DataFolder::AppendLine(FileName, Line(name, params));
}

void Analytics::LogEvent(std::string_view name, std::initializer_list<Param> params) {
    LogEvent(name, std::vector<Param>(params));
}

}  // namespace engine
