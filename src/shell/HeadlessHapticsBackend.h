#pragma once
#include <cstddef>
#include <vector>

#include "shell/HapticRecord.h"
#include "shell/HapticsBackend.h"

namespace ostrel {

/// The haptics of tests and simulations: nothing is felt, every request is written down with its
/// parameters and game time.
class HeadlessHapticsBackend : public HapticsBackend {
public:
    void PlayPreset(HapticPreset preset, bool fallbackVibration, bool gamepadRumble) override;
    void PlayTransient(float intensity, float sharpness) override;
    void PlayContinuous(float intensity, float sharpness, float duration, HapticPreset fallback,
                        bool fullStrength) override;
    void StopContinuous() override;

    /// Every request since the start or the last ClearRecords, in order.
    const std::vector<HapticRecord>& records() const { return _records; }
    /// How many requests of one kind were recorded.
    size_t Count(HapticRecordKind kind) const;
    void ClearRecords() { _records.clear(); }

private:
    void Write(HapticRecord record);

    std::vector<HapticRecord> _records;
};

} // namespace ostrel
