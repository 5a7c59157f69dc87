/*
 * Maps a rect's authored anchors into the safe area. Awake records them once and every Fit starts
 * from that record, so repeated fits do not compound.
 */
#include "platform/ui/SafeAreaFitter.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace ostrel {

void SafeAreaFitter::Awake() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        Log::Error("SafeAreaFitter on " + GetName() + " needs a RectTransform");
        return;
    }
    _anchorMin = rt->anchorMin();
    _anchorMax = rt->anchorMax();
    _captured = true;
    Fit();
}

void SafeAreaFitter::OnEnable() {
    Fit();
}

void SafeAreaFitter::Update() {
    const Screen::Area area = Screen::SafeArea();
    if (area.x != _fitted.x || area.y != _fitted.y || area.width != _fitted.width ||
        area.height != _fitted.height)
        Fit();
}

void SafeAreaFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // OnEnable may get here without a capture; the default anchors 0 and 1 would then overwrite
    // the authored ones.
    if (!_captured || !rt) return;
    const Screen::Area area = Screen::SafeArea();
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    _fitted = area;
    const glm::vec2 lo = glm::vec2(area.x, area.y) / screen;
    const glm::vec2 span = glm::vec2(area.width, area.height) / screen;
    // On a screen 1000 wide with a safe area 800 wide from x = 100, anchor 0.25 becomes 0.1 + 0.25
    // * 0.8 = 0.3.
    const glm::vec2 min = lo + _anchorMin * span, max = lo + _anchorMax * span;
    if (rt->anchorMin() != min) rt->SetAnchorMin(min);
    if (rt->anchorMax() != max) rt->SetAnchorMax(max);
}

} // namespace ostrel
