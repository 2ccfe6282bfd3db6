#pragma once
// zrhud-validate: the HUD's robustness cases, in the manner of clap-validator. Each case is
// named, says in one line what it checks, and draws everything random from one seed that it
// prints, so that any failure can be replayed exactly.

#include <cstdint>
#include <string>
#include <vector>

namespace validator {

// A short budget runs in the normal test suite within seconds; a long one in scripts/validate.
enum class Budget { Short, Long };

struct Run {
    std::uint64_t seed;
    Budget budget;
    // A count for each budget.
    int Count(int shortCount, int longCount) const {
        return budget == Budget::Short ? shortCount : longCount;
    }
};

// What a case found: one line per failure, and the figures it measured.
class Report {
public:
    void Fail(const std::string& line);
    void Figure(const std::string& line);
    bool Passed() const { return mFailures == 0; }
    int Failures() const { return mFailures; }

private:
    int mFailures = 0;
};

struct Case {
    const char* name;
    const char* description;
    void (*run)(const Run& run, Report& report);
};

// Every case, in the order they run.
const std::vector<Case>& Cases();

} // namespace validator
