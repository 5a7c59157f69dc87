// The end of make bench: one table of every headline figure beside its target, read from the JSON
// files the benchmark programs wrote, and the same figures as one JSON file, so that two commits can be
// compared (--before names the other commit's file and adds its column).
//
//   benchtable TARGETS RESULTS_DIR [--json OUT] [--before OLD]
//
// TARGETS lists the figures (bench/targets.json); RESULTS_DIR holds <program>.json for each benchmark
// program. A figure whose program or benchmark did not run shows "-", one whose run set its "void_if"
// counter shows that counter's name; both count as not met. A figure whose run skipped itself (e.g. the
// window figures without a display) shows "skipped" and counts neither way, nor does a figure without a
// target (shown for what it tells beside the others).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr double MISSING = std::numeric_limits<double>::quiet_NaN();

std::optional<json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    json value = json::parse(in, nullptr, false);
    if (value.is_discarded()) {
        std::cerr << "benchtable: " << path << ": not JSON\n";
        return std::nullopt;
    }
    return value;
}

// Seconds per one of `unit`, for Google Benchmark's time units.
std::optional<double> SecondsPer(const std::string& unit) {
    static const std::map<std::string, double> units{{"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};
    auto found = units.find(unit);
    return found == units.end() ? std::nullopt : std::optional<double>(found->second);
}

// The figure's run in one program's results, or null.
const json* FindRun(const json& figure, const json& results) {
    const std::string name = figure.value("benchmark", "");
    auto runs = results.find("benchmarks");
    if (runs == results.end() || !runs->is_array()) return nullptr;
    for (const json& run : *runs)
        if (run.is_object() && run.value("name", "") == name) return &run;
    return nullptr;
}

// True when the figure names a counter ("void_if", e.g. a play-through's stall) that its run set: the
// figure then says nothing about the target.
bool Voided(const json& figure, const json& results) {
    const json* run = FindRun(figure, results);
    const std::string counter = figure.value("void_if", "");
    return run && !counter.empty() && run->contains(counter) && (*run)[counter].is_number() &&
           (*run)[counter].get<double>() != 0;
}

// Why the figure's run skipped itself, or nothing when it ran.
std::optional<std::string> Skipped(const json& figure, const json& results) {
    const json* run = FindRun(figure, results);
    if (!run || !run->value("error_occurred", false)) return std::nullopt;
    return run->value("error_message", std::string("skipped"));
}

bool HasTarget(const json& figure) {
    return figure.contains("at_least") || figure.contains("at_most");
}

// The figure's value from one program's results, or NaN when it is not there.
double Read(const json& figure, const json& results) {
    if (const json* found = FindRun(figure, results)) {
        const json& run = *found;
        if (run.contains("error_occurred") && run["error_occurred"].get<bool>()) return MISSING;
        if (figure.contains("counter")) {
            const std::string counter = figure["counter"];
            if (!run.contains(counter) || !run[counter].is_number()) return MISSING;
            return run[counter].get<double>();
        }
        const std::string field = figure.value("time", "real_time");
        auto from = SecondsPer(run.value("time_unit", "ns"));
        auto to = SecondsPer(figure.value("unit", "s"));
        if (!from || !to || !run.contains(field) || !run[field].is_number()) return MISSING;
        return run[field].get<double>() * *from / *to;
    }
    return MISSING;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.3g", value);
    return text;
}

std::string Target(const json& figure) {
    if (figure.contains("at_least")) return ">= " + Number(figure["at_least"].get<double>());
    if (figure.contains("at_most")) return "<= " + Number(figure["at_most"].get<double>());
    return "";
}

bool Met(const json& figure, double value) {
    if (figure.contains("at_least") && value < figure["at_least"].get<double>()) return false;
    if (figure.contains("at_most") && value > figure["at_most"].get<double>()) return false;
    return true;
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace

int Run(int argc, char** argv);

int main(int argc, char** argv) {
    // A results or targets file of the wrong shape is one line and exit code 2, not a crash.
    try {
        return Run(argc, argv);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "benchtable: unexpected JSON: " << e.what() << "\n";
        return 2;
    }
}

int Run(int argc, char** argv) {
    CLI::App app{"Print the headline benchmark figures beside their targets"};
    std::string targetsPath, resultsDir, jsonOut, beforePath;
    app.add_option("targets", targetsPath, "The figures and their targets (bench/targets.json)")->required();
    app.add_option("results", resultsDir, "Folder of <program>.json benchmark results")->required();
    app.add_option("--json", jsonOut, "Write the figures to this file");
    app.add_option("--before", beforePath, "Figures of another commit, shown beside these");
    CLI11_PARSE(app, argc, argv);

    std::optional<json> targets = ReadJson(targetsPath);
    if (!targets || !(*targets)["figures"].is_array()) {
        std::cerr << "benchtable: " << targetsPath << ": no \"figures\" list\n";
        return 2;
    }
    std::map<std::string, double> before;
    if (!beforePath.empty()) {
        std::optional<json> old = ReadJson(beforePath);
        if (!old) std::cerr << "benchtable: cannot read " << beforePath << "\n";
        if (old)
            for (const json& f : old->value("figures", json::array()))
                if (f.contains("value") && f["value"].is_number()) before[f.value("name", "")] = f["value"];
    }

    std::map<std::string, std::optional<json>> programs;
    json figures = json::array();
    std::map<std::string, std::string> skipReasons; // by program
    int met = 0, total = 0;
    std::cout << Padded("figure", 52) << Padded("value", 20) << Padded("target", 10)
              << (before.empty() ? "" : Padded("before", 10)) << "unit\n";
    for (const json& figure : (*targets)["figures"]) {
        const std::string program = figure.value("program", "");
        if (!programs.count(program)) programs[program] = ReadJson(resultsDir + "/" + program + ".json");
        const double value = programs[program] ? Read(figure, *programs[program]) : MISSING;
        const bool found = !std::isnan(value);
        const std::string name = figure.value("name", "");
        const bool voided = programs[program] && Voided(figure, *programs[program]);
        const std::optional<std::string> skip =
            programs[program] ? Skipped(figure, *programs[program]) : std::nullopt;
        const bool counted = HasTarget(figure) && !skip;
        const bool ok = found && !voided && Met(figure, value);
        total += counted ? 1 : 0;
        met += counted && ok ? 1 : 0;
        if (skip && !skipReasons.count(program)) skipReasons[program] = *skip;
        std::string shown = skip     ? "skipped"
                            : !found ? "-"
                            : voided ? Number(value) + " (" + figure.value("void_if", "") + ")"
                                     : Number(value);
        auto old = before.find(name);
        std::cout << Padded(name, 52) << Padded(shown + (ok || !counted ? "" : " *"), 20)
                  << Padded(Target(figure), 10)
                  << (before.empty() ? "" : Padded(old == before.end() ? "-" : Number(old->second), 10))
                  << figure.value("unit", "") << "\n";
        json entry = {{"name", name}, {"unit", figure.value("unit", "")}, {"met", ok}};
        if (found) entry["value"] = value;
        if (voided) entry["void"] = figure.value("void_if", "");
        if (skip) entry["skipped"] = *skip;
        figures.push_back(entry);
    }
    std::cout << met << " of " << total << " targets met (* marks the others)";
    for (const auto& [program, reason] : skipReasons)
        std::cout << "; " << program << " " << reason;
    std::cout << "\n";
    if (!jsonOut.empty()) {
        std::ofstream out(jsonOut);
        out << json{{"figures", figures}}.dump(2) << "\n";
        if (!out) {
            std::cerr << "benchtable: cannot write " << jsonOut << "\n";
            return 2;
        }
    }
    return 0;
}
