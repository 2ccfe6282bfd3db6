/*
 * Collects named figures in one list that lives for the whole run, then prints them as a table.
 * Rows and columns are found by linear search and appended when new, so the print order is that of
 * first recording, and a replaced figure keeps its place.
 */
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

void RecordThree(const std::string& row, double ours, double peer, double floor) {
    Record(row, "ours", ours);
    Record(row, "peer", peer);
    Record(row, "floor", floor);
    // Above 1 means ours is the larger figure: ours 300 against a peer of 150 prints 2.00.
    Record(row, "ours/peer", ours / peer);
    Record(row, "ours/floor", ours / floor);
}

void PrintSummary(const std::string& note) {
    std::printf("\nHUD summary (medians; ours/peer and ours/floor are ratios)\n");
    if (!note.empty()) {
        std::printf("%s\n", note.c_str());
    }
    for (const Row& row : Rows()) {
        // Pads names to 44 characters; a longer one is printed whole and shifts its figures right.
        std::printf("%-44s", row.name.c_str());
        for (const auto& figure : row.figures) {
            std::printf("  %s %.2f", figure.first.c_str(), figure.second);
        }
        std::printf("\n");
    }
}
