// Fuzz target: a play-through's detail CSV of arbitrary bytes, as the report merges it. Reading either
// gives records that write back to a file reading the same, and that summarise without trouble, or one
// located error; it never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/SimulationRecord.h"

namespace {

bool Same(const ostrel::SimulationRecord& a, const ostrel::SimulationRecord& b) {
    return a.seed == b.seed && a.level == b.level && a.attempts == b.attempts &&
           a.unitsBought == b.unitsBought && a.survivors == b.survivors && a.stalled == b.stalled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ostrel::SimulationDetailCsv;
    std::vector<ostrel::SimulationRecord> records;
    std::string error = SimulationDetailCsv::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                                   "fuzz.csv", records);
    if (!error.empty()) {
        if (error.rfind("fuzz.csv", 0) != 0) std::abort(); // every refusal names its file
        return 0;
    }
    std::vector<ostrel::SimulationRecord> again;
    if (!SimulationDetailCsv::Parse(SimulationDetailCsv::Format(records), "again.csv", again).empty())
        std::abort();
    if (again.size() != records.size()) std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (!Same(records[i], again[i])) std::abort();
    if (ostrel::BalanceReport::CheckDuplicates(records).empty()) {
        std::vector<ostrel::LevelSummary> levels = ostrel::BalanceReport::Summarise(records);
        (void)ostrel::BalanceReport::SummaryCsv(levels);
        (void)ostrel::BalanceReport::MarkdownTable(levels, records);
    }
    return 0;
}
