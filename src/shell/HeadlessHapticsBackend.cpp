/*
 * Turns each haptic request into a HapticRecord instead of an impulse. The four request methods
 * fill in just the fields their kind uses, leave the others at their defaults and pass the record
 * to Write, which stamps the time and appends it. Count scans that same list, so clearing the
 * records also resets its answers.
 */
#include "shell/HeadlessHapticsBackend.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace ostrel {

void HeadlessHapticsBackend::PlayPreset(HapticPreset preset, bool fallbackVibration, bool gamepadRumble) {
    HapticRecord r;
    r.kind = HapticRecordKind::Preset;
    r.preset = preset;
    r.fallbackVibration = fallbackVibration;
    r.gamepadRumble = gamepadRumble;
    Write(r);
}

void HeadlessHapticsBackend::PlayTransient(float intensity, float sharpness) {
    HapticRecord r;
    r.kind = HapticRecordKind::Transient;
    r.intensity = intensity;
    r.sharpness = sharpness;
    Write(r);
}

void HeadlessHapticsBackend::PlayContinuous(float intensity, float sharpness, float duration,
                                            HapticPreset fallback, bool fullStrength) {
    HapticRecord r;
    r.kind = HapticRecordKind::Continuous;
    // The fallback shares the preset field, so a reader must check kind before taking preset as
    // the requested impulse.
    r.preset = fallback;
    r.intensity = intensity;
    r.sharpness = sharpness;
    r.duration = duration;
    r.fullStrength = fullStrength;
    Write(r);
}

void HeadlessHapticsBackend::StopContinuous() {
    HapticRecord r;
    r.kind = HapticRecordKind::StopContinuous;
    Write(r);
}

size_t HeadlessHapticsBackend::Count(HapticRecordKind kind) const {
    return static_cast<size_t>(std::count_if(_records.begin(), _records.end(),
                                             [kind](const HapticRecord& r) { return r.kind == kind; }));
}

void HeadlessHapticsBackend::Write(HapticRecord record) {
    record.time = Time::timeAsDouble();
    _records.push_back(record);
}

} // namespace ostrel
