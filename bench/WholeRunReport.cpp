/*
 * Gathers lines from anywhere in the process into one list and prints them together.
 */
#include "WholeRunReport.h"

#include <vector>

namespace bench {

namespace {
// Built on first use, so it is ready whoever calls first.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void WholeRunReport::Add(std::string line) {
    Lines().push_back(std::move(line));
}

void WholeRunReport::Print(std::FILE* out) {
    if (Lines().empty()) return;
    std::fprintf(out, "\nWhole runs\n----------\n");
    for (const std::string& line : Lines()) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace bench
