/*
 * Collects logic and render times frame by frame and reduces them to a mean and a 99th percentile.
 * Add grows both vectors together, so one index means the same frame in each, which total relies
 * on.
 */
#include "platform/backend/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace ostrel {

void FrameStats::Add(double logicSeconds, double renderSeconds) {
    _logic.push_back(logicSeconds);
    _render.push_back(renderSeconds);
}

FrameStats::Summary FrameStats::total() const {
    std::vector<double> sum(_logic.size());
    // Added per frame before summarising, because the percentile of the sums is not the sum of the
    // two percentiles.
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = _logic[i] + _render[i];
    return Summarize(std::move(sum));
}

FrameStats::Summary FrameStats::Summarize(std::vector<double> samples) {
    Summary s;
    if (samples.empty()) return s;
    s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    // The rank counts from 1: 50 samples give ceil(49.5) = 50, so index 49, the largest. The clamp
    // keeps the rank inside the vector.
    size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
    s.p99 = samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
    return s;
}

std::string FrameStats::Report() const {
    auto line = [](const char* what, Summary s) {
        char text[96];
        std::snprintf(text, sizeof text, "%-7s mean %7.2f ms   p99 %7.2f ms\n", what, s.mean * 1000,
                      s.p99 * 1000);
        return std::string(text);
    };
    return line("logic", logic()) + line("render", render()) + line("frame", total());
}

} // namespace ostrel
