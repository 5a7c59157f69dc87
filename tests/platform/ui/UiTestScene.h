#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ostrel::test {

/// A live screen-space canvas with a raycaster, on a screen of the given size.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, int width = 540,
                          int height = 960) {
    Screen::SetSize(width, height);
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasRaycaster>();
    return canvas;
}

/// A live rect under `parent`, anchored at one point (its centre pivot at `anchoredPosition`).
inline RectTransform* MakeRect(Component* parent, const std::string& name, glm::vec2 anchoredPosition,
                               glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

/// A live image (a raycast target) on a new rect under `parent`.
inline Image* MakeImage(Component* parent, const std::string& name, glm::vec2 anchoredPosition,
                        glm::vec2 size) {
    return MakeRect(parent, name, anchoredPosition, size)->gameObject()->AddComponent<Image>();
}

} // namespace ostrel::test
