/*
 * Merges the detail CSVs into one list of records, settles the target to judge them by, then
 * writes the summary, the Markdown report and the chart and prints the same table. Input and
 * target are read and checked before the output folder is touched, so bad input leaves an earlier
 * report there as it was. The readers and the chart writer answer with an error string, empty for
 * success, which a refusal turns into one line and the return value 2.
 */
#include "app/ReportCommand.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include "app/BalanceChart.h"
#include "app/BalanceReport.h"
#include "app/BalanceTarget.h"
#include "app/GameContent.h"
#include "app/SimulationRecord.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

int Refuse(const std::string& why) {
    std::cerr << "ostrel report: " << why << "\n";
    return 2;
}

// One test after the flush is enough: a failed open or write leaves the stream in a failed state
// that lasts until then.
bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int ReportCommand::Run(const std::vector<fs::path>& files, const fs::path& outDir, bool quiet,
                       const std::optional<fs::path>& targetFile, const std::optional<fs::path>& contentDir) {
    if (files.empty()) return Refuse("no detail CSV given");
    std::vector<SimulationRecord> records;
    for (const fs::path& file : files) {
        std::string error = SimulationDetailCsv::Read(file, records);
        if (!error.empty()) return Refuse(error);
    }
    // Runs on the merged list, after the loop, so that it sees the records of different files
    // together.
    if (std::string error = BalanceReport::CheckDuplicates(records); !error.empty()) return Refuse(error);
    if (records.empty()) return Refuse("the files hold no level");
    std::error_code ec;
    std::optional<BalanceTarget> target;
    fs::path targetPath;
    // A target named by the caller wins over the content folder's own; with neither, targetPath
    // stays empty and the report has no target part.
    if (targetFile) {
        targetPath = *targetFile;
    } else if (fs::path content = FindContentDir(contentDir); !content.empty()) {
        if (fs::is_regular_file(content / BalanceTarget::CONTENT_PATH, ec))
            targetPath = content / BalanceTarget::CONTENT_PATH;
    }
    if (!targetPath.empty()) {
        target.emplace();
        if (std::string error = BalanceTarget::Read(targetPath, *target); !error.empty())
            return Refuse(error);
    }
    // The error code is not read here: the folder test below decides, and it also accepts a folder
    // that already existed.
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) return Refuse("--out " + outDir.string() + " is not a folder");

    std::vector<LevelSummary> levels = BalanceReport::Summarise(records);
    std::string table = BalanceReport::MarkdownTable(levels, records);
    std::string judged = target ? target->Markdown(records) : std::string();
    std::string markdown = "# Balance report\n\n![Attempts per level](" +
                           std::string(BalanceReport::CHART_BASE) + ".svg)\n\n" + table;
    if (target) markdown += "\n## Against the target (" + targetPath.filename().string() + ")\n\n" + judged;
    if (!WriteFile(outDir / BalanceReport::SUMMARY_FILE, BalanceReport::SummaryCsv(levels)) ||
        !WriteFile(outDir / BalanceReport::MARKDOWN_FILE, markdown))
        return Refuse("cannot write into " + outDir.string());
    if (std::string error =
            BalanceChart::Write(levels, outDir / BalanceReport::CHART_BASE, target ? &*target : nullptr);
        !error.empty())
        return Refuse(error);
    if (!quiet) std::cout << table << (target ? "\nAgainst " + targetPath.string() + ":\n\n" + judged : "");
    return 0;
}

} // namespace ostrel
