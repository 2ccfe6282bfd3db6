#include "summary.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct Row {
    std::string name;
    std::vector<std::pair<std::string, double>> figures;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

} // namespace

void Record(const std::string& row, const std::string& column, double value) {
    for (Row& existing : Rows()) {
        if (existing.name != row) {
            continue;
        }
        // A benchmark that is run again (to find its iteration count) leaves its last figures.
        for (auto& figure : existing.figures) {
            if (figure.first == column) {
                figure.second = value;
                return;
            }
        }
        existing.figures.emplace_back(column, value);
        return;
    }
    Rows().push_back({row, {{column, value}}});
}

void PrintSummary(const std::string& note) {
    std::printf("\nHUD summary (medians; ratios are ours / the peer's)\n");
    if (!note.empty()) {
        std::printf("%s\n", note.c_str());
    }
    for (const Row& row : Rows()) {
        std::printf("%-44s", row.name.c_str());
        for (const auto& figure : row.figures) {
            std::printf("  %s %.2f", figure.first.c_str(), figure.second);
        }
        std::printf("\n");
    }
}
