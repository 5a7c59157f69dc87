#include "progression/SubtractiveRandom.h"

#include <cstdlib>

namespace ostrel {

namespace {
// The generator's arithmetic wraps around at 32 bits (a large seed makes the state negative); doing it
// on unsigned values keeps it exact without signed overflow.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
} // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    int32_t magnitude = seed == INT32_MIN ? MBIG : std::abs(seed);
    int32_t mj = WrappingSub(MSEED, magnitude);
    _s[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        _s[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = _s[ii];
    }
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i) {
            _s[i] = WrappingSub(_s[i], _s[1 + (i + 30) % 55]);
            if (_s[i] < 0) _s[i] += MBIG;
        }
    _inext = 0;
    _inextp = 21;
}

int32_t SubtractiveRandom::NextValue() {
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    int32_t r = WrappingSub(_s[_inext], _s[_inextp]);
    if (r == MBIG) --r;
    if (r < 0) r += MBIG;
    _s[_inext] = r;
    return r;
}

int32_t SubtractiveRandom::Range(int32_t a, int32_t b) {
    double sample = NextValue() * (1.0 / MBIG);
    return a + static_cast<int32_t>(sample * (static_cast<double>(b) - a));
}

} // namespace ostrel
