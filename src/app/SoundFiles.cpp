/*
 * Brings the clip assets of the loaded content in line with WAV files on disk. A clip takes its
 * samples from a synthesiser when it names no file or overwriting is asked for, and otherwise from
 * its existing WAV file; the sample count and rate then give the length that goes into the asset's
 * JSON together with the file name. A fault in one clip goes into the report and the loop moves
 * on, so a single run lists the faults of the whole content.
 */
#include "app/SoundFiles.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameContent.h"
#include "battle/UnitSoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/FileReader.h"
#include "shell/AudioManager.h"
#include "shell/SoundSynth.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

const std::string kFxAssets = "assets/" + AudioManager::FX_FOLDER;
const std::string kUnitAssets = "assets/Sounds/Units/";
const std::string kMusicAssets = "assets/Sounds/Music/";

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // text is never scanned.
    return text.rfind(prefix, 0) == 0;
}

// The synthesised sound of a clip asset, by its folder and name; empty when no synthesiser knows it.
std::vector<float> Synthesise(const std::string& path, const AudioClip& clip, int& rate) {
    // The part after the last slash: "assets/Sounds/Units/Bow" gives "Bow". Without a slash, npos
    // + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (StartsWith(path, kFxAssets)) {
        int value = 0;
        if (!DescribeEnum(FxType{}).Parse(name, value)) return {};
        rate = SoundSynth::SAMPLE_RATE;
        return SoundSynth::Make(static_cast<FxType>(value));
    }
    if (StartsWith(path, kUnitAssets)) {
        rate = UnitSoundSynth::SAMPLE_RATE;
        // The length the asset states now is an input to the synthesiser, so it matters here
        // before Make rewrites it.
        return UnitSoundSynth::Make(name, clip.length());
    }
    if (StartsWith(path, kMusicAssets)) {
        rate = SoundSynth::SAMPLE_RATE;
        return SoundSynth::MakeMusic(clip.length());
    }
    return {};
}

// Seconds as short as they can be written and still read back as the same float length.
double Readable(double seconds) {
    // 0.5 s stays 0.5, while a third of a second rounds to 0.333, which is a different float, so
    // the full double is written instead.
    const double millis = std::round(seconds * 1000) / 1000;
    return static_cast<float>(millis) == static_cast<float>(seconds) ? millis : seconds;
}

bool ReadJson(const fs::path& file, nlohmann::ordered_json& json, std::string& error) {
    std::string text, why;
    if (!FileReader::Read(file, FileReader::MAX_TEXT_BYTES, text, why)) {
        error = file.string() + ": cannot be read: " + why;
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error line.
    json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    return true;
}

bool WriteJson(const fs::path& file, const nlohmann::ordered_json& json, std::string& error) {
    // The text goes to a neighbour such as "Bow.json.tmp" and is then renamed over the asset, so
    // the asset is not truncated while the text is being written. The inner block closes the
    // stream before the rename.
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(2) << "\n";
        if (!out) {
            error = temporary.string() + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) error = file.string() + ": " + ec.message();
    return !ec;
}

} // namespace

SoundFiles::Report SoundFiles::Make(Engine& engine, const fs::path& contentDir, bool overwrite) {
    Report report;
    for (AudioClip* clip : engine.resources().FindAll<AudioClip>()) {
        const std::string path = engine.resources().PathOf(clip);
        const fs::path asset = contentDir / (path + ".json");
        std::string file = clip->file();
        std::vector<int16_t> pcm;
        int rate = 0;
        std::string error;
        if (file.empty() || overwrite) {
            std::vector<float> samples = Synthesise(path, *clip, rate);
            // A clip that names a file but has no synthesiser goes on, even with overwrite, so
            // that its length is still checked.
            if (samples.empty() && file.empty()) continue; // no synthesiser: a recording is named by hand
            if (file.empty()) file = path + ".wav";
            const fs::path wav = contentDir / file;
            // Without overwrite, a WAV already lying at the default path is kept, and the asset is
            // pointed at it below.
            if (!samples.empty() && (overwrite || !fs::exists(wav))) {
                pcm = AudioClip::FromSamples(path, std::move(samples), rate)->ToPcm16();
                if (!WavFile::Write(wav, pcm, rate, error)) {
                    report.errors.push_back(error);
                    continue;
                }
                report.written.push_back(file);
            }
        }
        // Empty samples mean nothing was synthesised in this pass, so both the samples and the
        // rate come from the file.
        if (pcm.empty() && !WavFile::Read(contentDir / file, pcm, rate, error)) {
            report.errors.push_back(asset.string() + ": /file: " + error);
            continue;
        }
        // The length a clip of these samples reports, written so that it reads back as the same float.
        const double seconds = static_cast<double>(pcm.size()) / rate;
        nlohmann::ordered_json json;
        if (!ReadJson(asset, json, error)) {
            report.errors.push_back(error);
            continue;
        }
        const bool sameFile = json.value("file", std::string()) == file;
        // Lengths are compared as floats, so a shorter spelling of the same float does not count
        // as a change.
        const bool sameLength =
            json.contains("length") && json["length"].is_number() &&
            static_cast<float>(json["length"].get<double>()) == static_cast<float>(seconds);
        // An asset that already agrees is not rewritten, so a repeated run leaves it untouched and
        // out of the report.
        if (sameFile && sameLength) continue;
        if (!sameLength) json["length"] = Readable(seconds);
        json["file"] = file;
        if (!WriteJson(asset, json, error)) {
            report.errors.push_back(error);
            continue;
        }
        report.updated.push_back(path);
    }
    return report;
}

int SoundFiles::Run(const fs::path& contentDir, bool overwrite) {
    Engine engine;
    std::string problems = LoadGameContent(engine, contentDir);
    // Content with errors stops the command before any sound or asset is written.
    if (!problems.empty()) {
        std::cerr << "ostrel make-sounds: the content in " << contentDir.string() << " has errors:\n"
                  << problems;
        return 2;
    }
    Report report = Make(engine, contentDir, overwrite);
    for (const std::string& file : report.written)
        std::cout << "wrote " << file << "\n";
    for (const std::string& path : report.updated)
        std::cout << "updated " << path << ".json\n";
    for (const std::string& error : report.errors)
        std::cerr << "ostrel make-sounds: " << error << "\n";
    std::cout << report.written.size() << " sound files written, " << report.updated.size()
              << " clip assets updated\n";
    // One failed clip is enough for exit code 2, although the other clips' files have been written
    // by then.
    return report.errors.empty() ? 0 : 2;
}

} // namespace ostrel
