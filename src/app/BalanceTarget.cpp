/*
 * Reads a difficulty target from JSON and holds the records of play-through runs against it. Read
 * and Parse check the text strictly and replace the caller's target only when all of it is good.
 * JudgeLevels then sums the records per level, JudgeBands folds those sums into the bands, and
 * Markdown prints both as tables with a closing sentence. The verdicts point into this target's
 * list of bands, so the target must outlive them with its bands unchanged, and JudgeBands must be
 * given levels judged by the same target.
 */
#include "app/BalanceTarget.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace ostrel {

using json = nlohmann::json;

namespace {

// One decimal: 0.256 becomes "25.6 %".
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

// Decimals appear only where needed: 0.25 and 0.5 become "25-50 %".
std::string Range(double lo, double hi) {
    char text[48];
    std::snprintf(text, sizeof text, "%g-%g %%", lo * 100, hi * 100);
    return text;
}

// Reads a required field. A missing field, a text, a fraction, a negative number or one above
// 1000000 fails with the place in why and leaves out as it was. The upper limit also keeps the
// cast to int in range. A number written as 3.0 is a fraction to the JSON library and fails too.
bool Whole(const json& j, const char* name, int& out, std::string& why, const std::string& at) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > 1000000) {
        why = at + "/" + name + ": expected a whole number from 0";
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

// Refuses an object that holds a field not in the list, so a misspelt optional field is reported
// instead of being quietly ignored.
bool OnlyKeys(const json& j, std::initializer_list<const char*> keys, std::string& why,
              const std::string& at) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
            why = at + "/" + it.key() + ": unknown field \"" + it.key() + "\"";
            return false;
        }
    return true;
}

// Fills target as it goes and stops at the first mistake, so on failure the target is left half
// filled; Parse hands it a fresh one for that reason. The returned text starts with the path of
// the faulty value, such as "/bands/2/to".
std::string ParseInto(const json& root, BalanceTarget& target) {
    std::string why;
    if (!root.is_object()) return "/: expected an object";
    // A "comment" is accepted but not read, which leaves room for notes in a format that has none.
    if (!OnlyKeys(root, {"bands", "levels", "comment"}, why, "")) return why;
    auto bands = root.find("bands");
    if (bands == root.end() || !bands->is_array() || bands->empty())
        return "/bands: expected a list of bands";
    for (size_t i = 0; i < bands->size(); ++i) {
        const json& b = (*bands)[i];
        const std::string at = "/bands/" + std::to_string(i);
        if (!b.is_object()) return at + ": expected a band";
        if (!OnlyKeys(b, {"name", "from", "to", "lostShare", "maxAttempts"}, why, at)) return why;
        TargetBand band;
        if (auto name = b.find("name"); name != b.end()) {
            if (!name->is_string()) return at + "/name: expected a text";
            band.name = name->get<std::string>();
        }
        // The chain stops at the first bad field, so why describes that one.
        if (!Whole(b, "from", band.from, why, at) || !Whole(b, "to", band.to, why, at) ||
            !Whole(b, "maxAttempts", band.maxAttempts, why, at))
            return why;
        if (band.to < band.from) return at + "/to: the band ends before it starts";
        // Bands must rise and may not share a level: after 1-5, a band from 5 is refused and one
        // from 6 or 8 is accepted. Gaps are allowed, and a level has at most one band.
        if (!target.bands.empty() && band.from <= target.bands.back().to)
            return at + "/from: the band starts inside the one before";
        auto share = b.find("lostShare");
        if (share == b.end() || !share->is_array() || share->size() != 2 || !(*share)[0].is_number() ||
            !(*share)[1].is_number())
            return at + "/lostShare: expected [least, most], shares from 0 to 1";
        band.lostMin = (*share)[0].get<double>();
        band.lostMax = (*share)[1].get<double>();
        // The most must stay strictly below 1, because the chart turns a share s into s / (1 - s).
        if (!(band.lostMin >= 0 && band.lostMin <= band.lostMax && band.lostMax < 1))
            return at + "/lostShare: expected [least, most] with 0 <= least <= most < 1";
        target.bands.push_back(band);
    }
    // The list is optional and gives single levels a limit of their own. A level outside the bands
    // is accepted, and so is a repeated one, of which AllowedAttempts uses the first. The "why" is
    // accepted but not read.
    if (auto levels = root.find("levels"); levels != root.end()) {
        if (!levels->is_array()) return "/levels: expected a list of levels";
        for (size_t i = 0; i < levels->size(); ++i) {
            const json& l = (*levels)[i];
            const std::string at = "/levels/" + std::to_string(i);
            if (!l.is_object()) return at + ": expected a level";
            if (!OnlyKeys(l, {"level", "maxAttempts", "why"}, why, at)) return why;
            TargetLevel level;
            if (!Whole(l, "level", level.level, why, at) ||
                !Whole(l, "maxAttempts", level.maxAttempts, why, at))
                return why;
            target.levels.push_back(level);
        }
    }
    return {};
}

} // namespace

// Gives "1-5", or "1-5 (early)" when the band is named "early".
std::string TargetBand::Label() const {
    return name.empty() ? std::to_string(from) + "-" + std::to_string(to)
                        : std::to_string(from) + "-" + std::to_string(to) + " (" + name + ")";
}

// Lists what is wrong with a level, joined by commas, such as "share high, stall". The result is
// empty for a level without a band and "ok" when nothing is wrong; Markdown compares against that
// exact word.
std::string LevelVerdict::Marks() const {
    if (!band) return "";
    std::string marks;
    auto add = [&](const char* m) { marks += (marks.empty() ? "" : ", ") + std::string(m); };
    if (ShareLow()) add("share low");
    if (ShareHigh()) add("share high");
    if (AttemptsOver()) add("attempts");
    if (stalls) add("stall");
    return marks.empty() ? "ok" : marks;
}

std::string BalanceTarget::Read(const std::filesystem::path& file, BalanceTarget& target) {
    // An empty file opens normally and is then refused by Parse as not JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), target);
}

std::string BalanceTarget::Parse(const std::string& text, const std::string& file, BalanceTarget& target) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value
    // instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return file + ": /: not JSON";
    // Parsing into a fresh target keeps the caller's old one whole when the new text is refused.
    BalanceTarget parsed;
    std::string why = ParseInto(root, parsed);
    if (!why.empty()) return file + ": " + why;
    target = std::move(parsed);
    return {};
}

// Both ends belong to the band. Returns null for a level in a gap or outside the bands; the
// pointer holds until the list of bands changes.
const TargetBand* BalanceTarget::BandOf(int level) const {
    for (const TargetBand& band : bands)
        if (level >= band.from && level <= band.to) return &band;
    return nullptr;
}

// A level's own limit comes before its band's, whether it is higher or lower. -1 means that
// neither sets one.
int BalanceTarget::AllowedAttempts(int level) const {
    for (const TargetLevel& own : levels)
        if (own.level == level) return own.maxAttempts;
    const TargetBand* band = BandOf(level);
    return band ? band->maxAttempts : -1;
}

std::vector<LevelVerdict> BalanceTarget::JudgeLevels(const std::vector<SimulationRecord>& records) const {
    // The map is ordered, so the verdicts come out by rising level whatever the order of the
    // records.
    std::map<int, LevelVerdict> byLevel;
    for (const SimulationRecord& r : records) {
        LevelVerdict& v = byLevel[r.level];
        v.level = r.level;
        v.lost += r.attempts;
        // The attempts are the lost battles, and a won run adds the battle it won. Two wins after
        // 3 and 1 losses and a stall after 10 give 14 lost of 4 + 2 + 10 = 16 battles.
        v.battles += r.attempts + (r.stalled ? 0 : 1);
        v.worstAttempts = std::max(v.worstAttempts, r.attempts);
        if (r.stalled) ++v.stalls;
    }
    std::vector<LevelVerdict> verdicts;
    for (auto& [level, v] : byLevel) {
        v.band = BandOf(level);
        v.allowedAttempts = AllowedAttempts(level);
        verdicts.push_back(v);
    }
    return verdicts;
}

// Makes one verdict per band, in the bands' order, even for a band that no record reached; that
// one keeps zero levels and no worst level. Levels without a band count nowhere.
std::vector<BandVerdict> BalanceTarget::JudgeBands(const std::vector<LevelVerdict>& levels) const {
    std::vector<BandVerdict> verdicts;
    for (const TargetBand& band : bands) {
        BandVerdict b;
        b.band = &band;
        int worstOver = 0;
        for (const LevelVerdict& v : levels) {
            // Compares addresses, not contents, so levels judged by a copy of this target would
            // match nothing.
            if (v.band != &band) continue;
            ++b.levels;
            b.battles += v.battles;
            b.lost += v.lost;
            b.stalls += v.stalls;
            if (v.AttemptsOver()) ++b.attemptMisses;
            // The worst level is the one furthest over its own limit, not the one with the most
            // attempts: 6 against 4 is worse than 9 against 10. The first level is always taken,
            // as the difference may be negative, and a tie keeps the earlier one.
            const int over = v.worstAttempts - v.allowedAttempts;
            if (b.worstLevel < 0 || over > worstOver) {
                worstOver = over;
                b.worstLevel = v.level;
                b.worstAttempts = v.worstAttempts;
            }
        }
        verdicts.push_back(b);
    }
    return verdicts;
}

std::string BalanceTarget::Markdown(const std::vector<SimulationRecord>& records) const {
    const std::vector<LevelVerdict> levels = JudgeLevels(records);
    const std::vector<BandVerdict> bandVerdicts = JudgeBands(levels);
    std::string text =
        "| Levels | Battles | Lost | Lost share | Target share | Worst level (attempts / most) | "
        "Levels over | Stalls | Verdict |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---|\n";
    int misses = 0;
    for (const BandVerdict& b : bandVerdicts) {
        const std::string worst = b.worstLevel < 0 ? "-"
                                                   : std::to_string(b.worstLevel) + " (" +
                                                         std::to_string(b.worstAttempts) + " / " +
                                                         std::to_string(AllowedAttempts(b.worstLevel)) + ")";
        // A band without levels is neither met nor missed and does not count as a miss.
        std::string verdict = b.levels == 0 ? "no levels" : b.Met() ? "met" : "MISSED";
        if (b.levels > 0 && !b.Met()) ++misses;
        text += "| " + b.band->Label() + " | " + std::to_string(b.battles) + " | " + std::to_string(b.lost) +
                " | " + Percent(b.Share()) + " | " + Range(b.band->lostMin, b.band->lostMax) + " | " + worst +
                " | " + std::to_string(b.attemptMisses) + " | " + std::to_string(b.stalls) + " | " + verdict +
                " |\n";
    }
    // The empty line in front ends the first table, or Markdown would read on in it.
    text += "\n| Level | Band | Battles | Lost | Lost share | Target share | Worst attempts | Most allowed | "
            "Marks |\n|---:|---|---:|---:|---:|---:|---:|---:|---|\n";
    int marked = 0;
    for (const LevelVerdict& v : levels) {
        // Must come before the code below, which follows the band pointer. Such a level is still
        // listed, with dashes for the target, but is not counted as marked.
        if (!v.band) {
            text += "| " + std::to_string(v.level) + " | none | " + std::to_string(v.battles) + " | " +
                    std::to_string(v.lost) + " | " + Percent(v.Share()) + " | - | " +
                    std::to_string(v.worstAttempts) + " | - | |\n";
            continue;
        }
        const std::string marks = v.Marks();
        if (marks != "ok") ++marked;
        text += "| " + std::to_string(v.level) + " | " + v.band->Label() + " | " + std::to_string(v.battles) +
                " | " + std::to_string(v.lost) + " | " + Percent(v.Share()) + " | " +
                Range(v.band->lostMin, v.band->lostMax) + " | " + std::to_string(v.worstAttempts) + " | " +
                std::to_string(v.allowedAttempts) + " | " + (marks == "ok" ? "ok" : "**" + marks + "**") +
                " |\n";
    }
    // Whether the target is met depends on the bands alone; the marked levels are counted beside
    // it. It can read "1 band misses the target; 2 levels are marked".
    text += "\n" +
            (misses == 0
                 ? std::string("Target met")
                 : std::to_string(misses) + (misses == 1 ? " band misses" : " bands miss") + " the target") +
            "; " + std::to_string(marked) + (marked == 1 ? " level is" : " levels are") +
            " marked (a level's own share is marked when it leaves its band's).\n";
    return text;
}

} // namespace ostrel
