/*
 * Turns amounts into short label text and does small sums on numbers, angles and random points.
 * FormatNumber picks the unit and leaves the commas to GroupThousands, and MoneyCounter sends each
 * frame's amount through FormatNumber. GetStringNumber reads from a shared table that is built on
 * first use. RandomNavSphere looks for a navmesh and keeps its plain random point when it finds
 * none.
 */
#include "presentation/MathUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"

namespace ostrel {

std::string MathUtils::GroupThousands(int64_t num) {
    // Work on the magnitude as unsigned so the most negative value prints too.
    bool negative = num < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    std::string digits = std::to_string(magnitude);
    std::string out;
    // Length of the short first group, 0 when the digits fill whole groups. For 1234567 it is 1,
    // so commas go in before indexes 1 and 4, giving 1,234,567.
    int lead = static_cast<int>(digits.size()) % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Division drops the remainder, so 19,999 becomes 19K. The checks must run from the largest
// threshold down. The branches that group are those whose quotient can reach four digits:
// 1,234,567 gives 1,234K, while 12,345,678 gives 12M. Negatives fail every threshold and reach the
// last line.
std::string MathUtils::FormatNumber(int64_t num) {
    if (num >= 100000000) return GroupThousands(num / 1000000) + "M";
    if (num >= 10000000) return std::to_string(num / 1000000) + "M";
    if (num >= 100000) return GroupThousands(num / 1000) + "K";
    if (num >= 10000) return std::to_string(num / 1000) + "K";
    return GroupThousands(num);
}

std::string MathUtils::FormatNumber(int32_t num) {
    return FormatNumber(static_cast<int64_t>(num));
}

// With a duration of 0 or less the loop is skipped and just the end amount is shown. Counting from
// 100 to 200 over 2 seconds, the label reads 125 at half a second.
Routine MathUtils::MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue,
                                std::function<void(const std::string&)> setLabel, float duration,
                                std::string preString) {
    float timer = 0;
    while (timer < duration) {
        float t = std::clamp(timer / duration, 0.0f, 1.0f);
        float a = static_cast<float>(startMoneyValue), b = static_cast<float>(endMoneyValue);
        int64_t value = static_cast<int64_t>(a + (b - a) * t);
        if (setLabel) setLabel(preString + FormatNumber(value));
        co_await NextFrame();
        timer += Time::deltaTime();
    }
    // Taken from the integer itself, because the loop ends before showing t = 1 and its floats
    // round large amounts.
    if (setLabel) setLabel(preString + FormatNumber(endMoneyValue));
}

// Entry i must hold the text of i, since GetStringNumber uses the number as the index.
const std::vector<std::string>& MathUtils::STRING_NUMBERS() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        t.reserve(1000);
        for (int i = 0; i < 1000; ++i)
            t.push_back(std::to_string(i));
        return t;
    }();
    return table;
}

std::string MathUtils::GetStringNumber(int i) {
    if (i >= 0 && i < 1000) return STRING_NUMBERS()[i];
    return std::to_string(i);
}

std::string MathUtils::ToRoman(int number, std::string* error) {
    // As unsigned, a negative number becomes huge, so one comparison rejects both ends of the
    // range.
    if (static_cast<unsigned>(number) >= 4000u) {
        if (error) *error = ROMAN_RANGE_ERROR;
        return {};
    }
    static const std::pair<int, const char*> table[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    // Takes the largest value that still fits, so the table must stay in descending order, with
    // pairs such as CM ahead of D. 1994 gives M, CM, XC, IV.
    for (const auto& [value, letters] : table)
        while (number >= value) {
            out += letters;
            number -= value;
        }
    return out;
}

glm::vec2 MathUtils::PosAtCircle(glm::vec2 center, float radius, float angle) {
    float a = angle * 0.017453292f;
    return {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
}

// The input range must not be empty, as its length is the divisor. Mapping 5 from 0..10 onto
// 100..200 gives 150.
float MathUtils::Map(float x, float inMin, float inMax, float outMin, float outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

// An angle outside the limits is first moved by one full turn, since it may be the same direction
// written differently: 350 within -30..30 becomes -10 and is kept. If it is still outside, the
// limit nearer around the circle wins, so 100 becomes -260 and ends at 30.
float MathUtils::ClampAngle(float angle, float min, float max) {
    auto outside = [&](float a) { return a < min || a > max; };
    bool shifted = false;
    if (min < 0 && max > 0 && outside(angle)) {
        angle -= 360;
        shifted = true;
    } else if (min > 0 && outside(angle)) {
        angle += 360;
        shifted = true;
    }
    if (shifted && outside(angle)) {
        auto delta = [](float a, float b) {
            // Shortest signed turn from a to b, above -180 and up to 180: from 350 to 10 it is 20,
            // not -340.
            float d = std::fmod(b - a, 360.0f);
            if (d < 0) d += 360;
            return d > 180 ? d - 360 : d;
        };
        return std::fabs(delta(angle, min)) < std::fabs(delta(angle, max)) ? min : max;
    }
    return std::clamp(angle, min, max);
}

int MathUtils::Mod(int x, int m) {
    if (m == 0) {
        Log::Error("MathUtils.Mod called with m = 0");
        return 0;
    }
    // ((x % m) + m) % m without the sum, which overflows near the ends of the int range: the remainder
    // keeps the dividend's sign, and one step of m brings it to the divisor's side. INT_MIN % -1
    // overflows too, and every number is a multiple of -1.
    if (m == -1) return 0;
    int r = x % m;
    // -7 by 3 leaves -1, which becomes 2; 7 by -3 leaves 1, which becomes -2.
    if (r != 0 && (r < 0) != (m < 0)) r += m;
    return r;
}

double MathUtils::DateTimeToUnixTimestamp(const DateTime& dateTime) {
    const int64_t ticks = dateTime.ticks - DateTime::UnixEpochTicks;
    // Whole seconds and the rest apart, so that no tick is lost to the double's precision.
    return static_cast<double>(ticks / DateTime::TicksPerSecond) +
           static_cast<double>(ticks % DateTime::TicksPerSecond) / DateTime::TicksPerSecond;
}

glm::vec3 MathUtils::RandomNavSphere(glm::vec3 origin, float dist, int layermask) {
    const glm::vec3 point = origin + Random::insideUnitSphere() * dist;
    // Asking must not bring the navigation service into being, hence FindService.
    const Engine* engine = Engine::TryCurrent();
    const NavigationSystem* navigation = engine ? engine->FindService<NavigationSystem>() : nullptr;
    const NavMesh* mesh = navigation ? navigation->navMesh() : nullptr;
    if (!mesh) return point;
    // The cast turns -1 into a mask with all 32 bits set.
    const auto hit = mesh->SamplePosition(point, dist, static_cast<std::uint32_t>(layermask));
    return hit ? hit->position : point;
}

glm::vec3 MathUtils::RandomWanderPoint(const glm::vec3& pos, float radius) {
    glm::vec3 u = Random::insideUnitSphere();
    return {pos.x + u.x * radius, pos.y, pos.z + u.z * radius};
}

} // namespace ostrel
