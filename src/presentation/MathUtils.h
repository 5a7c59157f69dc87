#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace ostrel {

/// Short forms of large numbers, Roman numerals and small geometry and random helpers. Numbers are
/// written in the invariant format: a comma groups thousands, a hyphen-minus marks negatives.
class MathUtils {
public:
    /// Short text of a number: "9,999", "12K", "9,999K", "12M", "2,147M"; negatives in full.
    static std::string FormatNumber(int32_t num);
    static std::string FormatNumber(int64_t num);
    /// Digits grouped in thousands with commas ("#,0").
    static std::string GroupThousands(int64_t num);

    /// A routine that counts a label from one amount to another over `duration` seconds of game time,
    /// showing `preString` + FormatNumber(value) every frame and the end value last. The caller
    /// starts it; `setLabel` receives each text.
    static Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue,
                                std::function<void(const std::string&)> setLabel, float duration,
                                std::string preString);

    /// The decimal text of i; 0..999 come from a table made once (negatives and 1000 up are formatted).
    static std::string GetStringNumber(int i);

    /// Roman numeral of 0..3999 (0 gives the empty text). Outside that range the result is empty and
    /// `error`, when given, receives the argument error's text.
    static std::string ToRoman(int number, std::string* error = nullptr);
    static constexpr const char* ROMAN_RANGE_ERROR = "insert value betwheen 1 and 3999";

    /// The point at `angle` degrees on a circle.
    static glm::vec2 PosAtCircle(glm::vec2 center, float radius, float angle);
    /// Linear re-mapping of x from one range onto another, unclamped.
    static float Map(float x, float inMin, float inMax, float outMin, float outMax);
    /// An angle in degrees clamped to [min, max] with wrap-around.
    static float ClampAngle(float angle, float min, float max);
    /// ((x % m) + m) % m, computed without overflow: the non-negative remainder of x by m for m > 0 (a
    /// remainder of m's sign for m < 0); 0 with a log line for m = 0.
    static int Mod(int x, int m);
    /// Seconds from 00:00:00 on 1 January 1970 to `dateTime`, counted on its ticks (its kind is not
    /// converted).
    static double DateTimeToUnixTimestamp(const DateTime& dateTime);
    /// Shuffles in place with the shared random source.
    template <class T> static void Shuffle(std::vector<T>& list);
    /// A random navigable point near `origin`: the scene navmesh's point nearest to origin + u * dist
    /// (u inside the unit sphere), searched within `dist` on the areas whose bits are set in
    /// `layermask` (-1: every area). Without a navmesh, or with no such point, origin + u * dist itself.
    static glm::vec3 RandomNavSphere(glm::vec3 origin, float dist, int layermask);
    /// A random point near `pos` on its height: pos + (u.x, 0, u.z) * radius, u inside the unit sphere.
    static glm::vec3 RandomWanderPoint(const glm::vec3& pos, float radius);

private:
    static const std::vector<std::string>& STRING_NUMBERS();
};

template <class T> void MathUtils::Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        T kept = std::move(list[i]);
        int j = Random::Range(i, count);
        list[i] = std::move(list[j]);
        list[j] = std::move(kept);
    }
}

} // namespace ostrel
