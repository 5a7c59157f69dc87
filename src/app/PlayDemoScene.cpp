/*
 * Builds a showcase scene entirely in code: camera, light and meadow, squads standing on both
 * sides, three arrows and a screen interface. Build registers the demo's handlers and shared
 * assets, plans which squad stands on which slot, creates the squads and arrows, and passes them
 * to the interface last, because the battle button there switches all of them between standing and
 * fighting. Objects are put together by small helpers that create a child, add one component and
 * return it for further setup. The assets go to the current engine's resources, so an engine must
 * exist before Build is called.
 */
#include "app/PlayDemoScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/DemoButton.h"
#include "app/DemoProjectile.h"
#include "app/DemoSquad.h"
#include "app/DemoUnit.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Billboard.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ostrel {

namespace {

constexpr Color PLAYER_TINT{0.24f, 0.48f, 1.0f, 1};
constexpr Color ENEMY_TINT{0.91f, 0.25f, 0.23f, 1};
constexpr Color PLAYER_BAR{0.298f, 0.851f, 0.392f, 1}; // #4CD964
constexpr Color ENEMY_BAR{1.0f, 0.231f, 0.188f, 1};    // #FF3B30
// World x of the left, centre and right slot columns, shared by both sides so that the squads face
// each other in straight lanes.
constexpr float COLUMNS[3] = {-2.4f, 0, 2.4f};
// Distance between neighbouring units of a squad. Three abreast stand at -0.65, 0 and 0.65, which
// keeps them on a slot tile 2.2 wide.
constexpr float SPACING = 0.65f;

// What stands on one slot. A null kind marks an empty slot, and then the unit count is not read.
struct SquadPlan {
    const char* kind;
    int units;
};

// --- Assets -------------------------------------------------------------------------------------------

Sprite* AddSprite(const std::string& path, const std::string& texture) {
    // Ownership moves to the engine's resources, and callers keep only a plain pointer to the
    // sprite.
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    return static_cast<Sprite*>(Engine::Current().resources().AddAsset(path, std::move(sprite)));
}

// One controller serves the units of both sides. Death is the one state that does not loop, so a
// fallen unit does not get up and fall again.
AnimatorController* AddController() {
    auto c = std::make_unique<AnimatorController>();
    auto state = [](const char* name, float length, bool loop) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        return s;
    };
    c->states = {state("Idle", 2.2f, true), state("Run", 0.6f, true), state("Attack", 1.0f, true),
                 state("Victory", 0.8f, true), state("Death", 1.0f, false)};
    // Index 2 is Attack, so a change in the order of the list above would move the hit to another
    // state. Attack lasts 1.0, which puts the hit halfway through the swing.
    c->states[2].events.push_back({0.5f, "AnimOnHit"});
    c->defaultState = "Idle";
    return static_cast<AnimatorController*>(
        Engine::Current().resources().AddAsset("assets/demo/UnitAnimator", std::move(c)));
}

// --- Objects ------------------------------------------------------------------------------------------

GameObject* Child(Transform* parent, const std::string& name, glm::vec3 localPosition = {0, 0, 0}) {
    // The parent is set before the position, so `localPosition` is measured from the parent. With
    // a null parent the object stays at the top of the scene and the same numbers are world
    // coordinates.
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

MeshRenderer* Mesh(GameObject* go, const std::string& mesh, Color color, bool shadows = true) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    r->castShadows = shadows;
    return r;
}

// Where the two anchors differ on an axis, the rectangle spans that part of its parent and `size`
// is added to the span; where they are equal, `size` is the full extent. The top bar, anchored
// from 0 to 1 across with size {0, 96}, is thus as wide as the canvas and 96 high.
RectTransform* Rect(Transform* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* go = Child(parent, name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Stretch(Transform* parent, const std::string& name) {
    return Rect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Images ignore the pointer unless `target` is set. Only the two button backgrounds set it, and
// TextOn switches it off for labels, so a press on a button's text or coin still reaches the
// button.
Image* ImageOn(RectTransform* rt, Color color, Sprite* sprite = nullptr, bool target = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->sprite = sprite;
    image->raycastTarget = target;
    return image;
}

Text* TextOn(RectTransform* rt, const std::string& text, int size,
             TextAnchor alignment = TextAnchor::MiddleCenter, const std::string& font = "Bold") {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = alignment;
    t->font = font;
    t->raycastTarget = false;
    return t;
}

// A unit: its animator on the root, the model below it, a health bar above, sparks in front.
Animator* Unit(Transform* squad, const std::string& kind, bool player, glm::vec3 local,
               AnimatorController* anim, float health) {
    // The root carries the animator and the unit script, while the model, sparks and health bar
    // are children and move with it. The kind also names the mesh, so "Guard" loads "unit/Guard"
    // and a new kind needs a mesh of that name.
    GameObject* root = Child(squad, kind, local);
    auto* animator = root->AddComponent<Animator>();
    animator->controller = anim;
    GameObject* model = Child(root->transform(), "Model");
    Mesh(model, "unit/" + kind, player ? PLAYER_TINT : ENEMY_TINT);

    GameObject* sparks = Child(root->transform(), "Hit", {0, 1.0f, 0.55f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->Stop(false, true); // it started playing as it was added; strikes emit its sparks
    ps->playOnAwake = false;
    ps->loop = false;
    ps->emissionRate = 0;
    ps->startLifetime = 0.35f;
    ps->startSize = 0.22f;
    ps->startSpeed = 2.2f;
    ps->startColor = {1, 0.9f, 0.5f, 1};
    auto* unit = root->AddComponent<DemoUnit>();
    unit->sparks = ps;

    // The golem gets its bar one unit higher than the other kinds.
    const float top = kind == "EarthGolem" ? 3.0f : 2.0f;
    GameObject* bar = Child(root->transform(), "HealthBar");
    auto* barRect = bar->AddComponent<RectTransform>();
    // A canvas starts as a screen-space one and covers the screen at once: place it once it is not.
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    barRect->SetAnchorMin({0.5f, 0.5f});
    barRect->SetAnchorMax({0.5f, 0.5f});
    barRect->SetSizeDelta({0.8f, 0.1f});
    barRect->SetLocalPosition({0, top, 0});
    bar->AddComponent<Billboard>();
    ImageOn(Stretch(bar->transform(), "Background"), {0.1f, 0.1f, 0.12f, 0.85f});
    Image* fill = ImageOn(Stretch(bar->transform(), "Foreground"), player ? PLAYER_BAR : ENEMY_BAR);
    // The bar is drawn as a filled image, so `health`, a share from 0 to 1, sets how much of the
    // dark background the colour covers.
    fill->type = ImageType::Filled;
    fill->SetFillAmount(health);
    return animator;
}

DemoSquad* Squad(const SquadPlan& plan, glm::vec3 slot, bool player, AnimatorController* anim,
                 int& unitCount) {
    GameObject* go = Child(nullptr, std::string(plan.kind) + "Squad", slot);
    // The enemy stands at positive z and looks back at the player. Turning the whole squad also
    // turns its formation, so row 0 is the row nearest the opponent on both sides.
    if (!player) go->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* squad = go->AddComponent<DemoSquad>();
    squad->home = slot;
    // The place to fight from, 2 units towards the middle: a player squad at z -3 advances to -1,
    // an enemy squad at 3 to 1.
    squad->front = slot + glm::vec3(0, 0, player ? 2.0f : -2.0f);
    squad->playerSide = player;
    // Rounds up to whole rows of three: 4 units make 2 rows, 9 make 3 and a single unit 1.
    const int n = plan.units, rows = (n + 2) / 3;
    for (int i = 0; i < n; ++i) {
        // The last row may be short and is centred on its own count. With 5 units the second row
        // holds 2, which stand at x -0.325 and 0.325, while the full row in front stands at -0.65,
        // 0 and 0.65.
        int row = i / 3, column = i % 3, inRow = std::min(3, n - row * 3);
        glm::vec3 local((static_cast<float>(column) - (inRow - 1) * 0.5f) * SPACING, 0,
                        -(static_cast<float>(row) - (rows - 1) * 0.5f) * SPACING);
        // Gives varied health between 0.35 and 1 without random numbers, so the scene looks the
        // same on every run. In a squad of 4, unit 0 gets 44 % 10 = 4 and about 0.64 health, unit
        // 1 gets 81 % 10 = 1 and about 0.42. The remainder moves by 7 from unit to unit, so up to
        // ten units of a squad all differ.
        float health = 0.35f + 0.65f * static_cast<float>((i * 37 + n * 11) % 10) / 9.0f;
        squad->units.push_back(Unit(go->transform(), plan.kind, player, local, anim, health));
    }
    unitCount += n;
    return squad;
}

void SlotMarkings(glm::vec3 slot, bool empty, Sprite* plus) {
    // The flat layers are stacked by small steps in height, the field at 0.005, the tile at 0.02
    // and the plus at 0.03. At equal heights they would flicker through each other.
    GameObject* tile = Child(nullptr, "GraySprite", slot + glm::vec3(0, 0.02f, 0));
    // Sprites stand upright by default, so a quarter turn about x lays them on the ground.
    tile->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* tileSprite = tile->AddComponent<SpriteRenderer>();
    tileSprite->sprite = "builtin/tile";
    tileSprite->size = {2.2f, 2.2f};
    tileSprite->color = {0.92f, 0.95f, 0.88f, 0.55f};
    if (!empty) return;
    GameObject* mark = Child(nullptr, "PlusSprite", slot + glm::vec3(0, 0.03f, 0));
    mark->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* markSprite = mark->AddComponent<SpriteRenderer>();
    // The renderer takes a path and not the pointer, so `plus` only tells whether the demo's asset
    // was made. The path must match the one Build registers.
    markSprite->sprite = plus ? "assets/demo/Plus" : "builtin/plus";
    markSprite->size = {1.1f, 1.1f};
    markSprite->color = {1, 1, 1, 0.85f};
}

void World() {
    GameObject* camera = Child(nullptr, "Main Camera", {0, 24, -22});
    camera->tag = Camera::MAIN_CAMERA_TAG;
    // Needs the position set above. From 24 up and 20 behind the target the view tilts down by
    // about 50 degrees, which shows the rows of both boards one behind the other.
    camera->transform()->LookAt({0, 0, -2});
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->backgroundColor = {0.53f, 0.74f, 0.93f, 1};

    GameObject* sun = Child(nullptr, "Directional Light");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.957f, 0.839f, 1}; // the meadow theme's light and ambient
    RenderSettings::SetAmbientLight({0.561f, 0.659f, 0.784f, 1});

    Mesh(Child(nullptr, "Ground"), "plane", {0.42f, 0.63f, 0.32f, 1}, false)
        ->transform()
        ->SetLocalScale({18, 1, 40});
    Mesh(Child(nullptr, "Field", {0, 0.005f, 0}), "plane", {0.55f, 0.62f, 0.36f, 1}, false)
        ->transform()
        ->SetLocalScale({8.6f, 1, 4.6f});
    for (float x : {-7.5f, 7.5f})
        for (float z : {-10.0f, -4.0f, 2.0f, 8.0f, 14.0f}) {
            // An empty root at ground level holds trunk and crown, so a tree is placed by its
            // foot. The two lines of trees at x -7.5 and 7.5 stay well clear of the slot columns,
            // which end at 2.4.
            GameObject* tree = Child(nullptr, "Tree", {x, 0, z});
            Mesh(Child(tree->transform(), "Trunk", {0, 0.5f, 0}), "cylinder", {0.45f, 0.3f, 0.16f, 1})
                ->transform()
                ->SetLocalScale({0.35f, 1.0f, 0.35f});
            Mesh(Child(tree->transform(), "Crown", {0, 1.7f, 0}), "cone", {0.22f, 0.50f, 0.24f, 1})
                ->transform()
                ->SetLocalScale({1.6f, 2.0f, 1.6f});
        }

    GameObject* orb = Child(nullptr, "SpawningOrb", {-4.3f, 1.1f, -1.6f});
    Mesh(orb, "prop/Orb", Color::White(), true);
    auto* glow = orb->AddComponent<ParticleSystem>();
    glow->emissionRate = 14;
    glow->startLifetime = 1.3f;
    glow->startSpeed = 0.5f;
    // Negative gravity makes the glow drift upwards.
    glow->gravityModifier = -0.06f;
    glow->startSize = 0.45f;
    glow->startColor = {0.70f, 0.88f, 1.0f, 0.8f};
}

void Interface(bool battle, const std::vector<Ref<DemoSquad>>& squads,
               const std::vector<Ref<DemoProjectile>>& shots) {
    Sprite* rounded = AddSprite("assets/demo/Rounded", "builtin/rounded");
    Sprite* coin = AddSprite("assets/demo/Coin", "builtin/coin");

    GameObject* canvasObject = Child(nullptr, "MainCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasRaycaster>();
    Transform* canvas = canvasObject->transform();

    RectTransform* top = Rect(canvas, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96});
    ImageOn(top, {0.07f, 0.10f, 0.20f, 0.72f});
    ImageOn(Rect(top->transform(), "Coin", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {42, 0}, {50, 50}),
            {1, 0.82f, 0.25f, 1}, coin);
    TextOn(Rect(top->transform(), "MoneyText", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {76, 0}, {180, 60}), "1250",
           34, TextAnchor::MiddleLeft);
    TextOn(Rect(top->transform(), "LevelText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {200, 60}),
           "LEVEL 1", 34);
    RectTransform* odds =
        Rect(top->transform(), "OddsSlider", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-22, 0}, {140, 22});
    ImageOn(odds, ENEMY_TINT, rounded);
    RectTransform* area = Stretch(odds->transform(), "FillArea");
    RectTransform* fill = Stretch(area->transform(), "Fill");
    ImageOn(fill, PLAYER_TINT, rounded);
    auto* slider = odds->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // Set after fillRect, so there is a fill to size when the value arrives. The player's colour
    // then covers 55 % of the bar and the enemy's colour, the slider's own background, shows in
    // the rest.
    slider->SetValue(0.55f);

    RectTransform* bottom = Rect(canvas, "BottomPanel", {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, 130});
    Ref<CanvasGroup> group = bottom->gameObject()->AddComponent<CanvasGroup>();

    RectTransform* buy = Rect(bottom->transform(), "BuyButton", {0.27f, 0.5f}, {0.27f, 0.5f}, {0.5f, 0.5f},
                              {0, 0}, {220, 104});
    ImageOn(buy, {0.20f, 0.72f, 0.33f, 1}, rounded, true);
    TextOn(Rect(buy->transform(), "Label", {0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {0, 0}), "BUY", 40);
    // The price takes the lower 45 % of the button and the label above it the rest, about 47 and
    // 57 of its 104 units, so the two texts do not overlap.
    RectTransform* cost = Rect(buy->transform(), "Cost", {0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 6}, {0, 0});
    TextOn(cost, "100", 26);
    ImageOn(Rect(cost->transform(), "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {26, 26}),
            {1, 0.82f, 0.25f, 1}, coin);
    buy->gameObject()->AddComponent<DemoButton>();

    RectTransform* fight = Rect(bottom->transform(), "BattleButton", {0.73f, 0.5f}, {0.73f, 0.5f},
                                {0.5f, 0.5f}, {0, 0}, {220, 104});
    ImageOn(fight, {1.0f, 0.58f, 0.12f, 1}, rounded, true);
    TextOn(Stretch(fight->transform(), "Label"), "BATTLE!", 40);
    auto* button = fight->gameObject()->AddComponent<DemoButton>();
    // Captures copies of the lists, because the button keeps this function long after Interface
    // has returned. Each reference is tested before use, so an object destroyed in the meantime is
    // skipped. This is the one place that switches squads, arrows and panel, which keeps them in
    // step.
    auto apply = [squads, shots, group](bool on) {
        for (const Ref<DemoSquad>& s : squads)
            if (s) s->SetBattle(on);
        for (const Ref<DemoProjectile>& p : shots)
            if (p) p->flying = on;
        if (group) group->SetAlpha(on ? 0.6f : 1.0f);
    };
    // Puts the scene into the requested state at once, before any press.
    apply(battle);
    // The closure's own copy of `battle` is the switch, hence `mutable`. Starting from false, the
    // first press starts the fight and fades the panel to 0.6, and the second stops it and
    // restores full opacity.
    button->onClick = [apply, battle]() mutable {
        battle = !battle;
        apply(battle);
    };
}

} // namespace

int PlayDemoScene::Build(const Options& options) {
    DemoUnit::RegisterHandlers();
    AnimatorController* anim = AddController();
    Sprite* plus = AddSprite("assets/demo/Plus", "builtin/plus");
    World();

    // Slot order as the boards number them: front row first; the player's centre, left, right, the
    // enemy's left, centre, right.
    std::vector<glm::vec3> playerSlots, enemySlots;
    // Gives 15 slots, with the centre first in each row: slots 0, 1 and 2 lie at x 0, -2.4 and 2.4
    // on z -3, and slot 3 starts the next row at x 0, z -5.4. The enemy's 12 slots run from left
    // to right, from z 3 back to 10.2.
    for (int row = 0; row < 5; ++row)
        for (int column : {1, 0, 2})
            playerSlots.push_back({COLUMNS[column], 0, -3.0f - 2.4f * row});
    for (int row = 0; row < 4; ++row)
        for (int column : {0, 1, 2})
            enemySlots.push_back({COLUMNS[column], 0, 3.0f + 2.4f * row});

    std::vector<SquadPlan> player(playerSlots.size(), SquadPlan{nullptr, 0});
    std::vector<SquadPlan> enemy(enemySlots.size(), SquadPlan{nullptr, 0});
    // Full boards put nine units on each of the 27 slots, 243 in all. The mixed layout has 54 in
    // squads of different sizes and leaves some slots empty.
    if (options.fullBoards) {
        const char* playerKinds[] = {"Infantry", "Archer"};
        const char* enemyKinds[] = {"Gloom",     "Ghost",     "VampireBat",  "Phantom",
                                    "DogBowwow", "Toadstool", "SkeletonMage"};
        for (size_t i = 0; i < player.size(); ++i)
            player[i] = {playerKinds[i % 2], 9};
        for (size_t i = 0; i < enemy.size(); ++i)
            enemy[i] = {enemyKinds[i % 7], 9};
    } else {
        player[0] = {"Infantry", 4};
        player[1] = {"Guard", 5};
        player[2] = {"Infantry", 9};
        // Slot 3 has to hold archers, because the arrows below start from it. The full layout puts
        // them there too, as 3 % 2 picks the second kind.
        player[3] = {"Archer", 3};
        player[4] = {"FireMage", 2};
        player[5] = {"IceMage", 2};
        player[6] = {"PriestMage", 1};
        player[7] = {"Bomber", 4};
        enemy[0] = {"Gloom", 3};
        enemy[1] = {"Phantom", 4};
        enemy[2] = {"DogBowwow", 3};
        enemy[3] = {"Ghost", 5};
        enemy[4] = {"VampireBat", 3};
        enemy[5] = {"Toadstool", 2};
        enemy[7] = {"SkeletonMage", 3};
        enemy[10] = {"EarthGolem", 1};
    }

    int units = 0;
    std::vector<Ref<DemoSquad>> squads;
    std::vector<Ref<DemoProjectile>> shots;
    for (size_t i = 0; i < player.size(); ++i) {
        // Only the player's slots are marked, with a plus on those that are free.
        SlotMarkings(playerSlots[i], player[i].kind == nullptr, plus);
        if (player[i].kind) squads.push_back(Squad(player[i], playerSlots[i], true, anim, units));
    }
    for (size_t i = 0; i < enemy.size(); ++i)
        if (enemy[i].kind) squads.push_back(Squad(enemy[i], enemySlots[i], false, anim, units));

    // Arrows from the archers' slot to the enemy's front line.
    for (int i = 0; i < 3; ++i) {
        GameObject* arrow = Child(nullptr, "Arrow");
        Mesh(arrow, "projectile/Arrow", Color::White())->faceMotion = true;
        auto* shot = arrow->AddComponent<DemoProjectile>();
        // The 2.0 matches the archers' advance to their fighting place, so the arrows leave from
        // where the squad then stands. The first one starts at (-0.4, 1.3, -3.4) and ends at
        // (-2.4, 1.0, 1.0), where the enemy's first squad fights; the others aim at the next two
        // slots.
        shot->from = playerSlots[3] + glm::vec3(-0.4f + 0.4f * static_cast<float>(i), 1.3f, 2.0f);
        shot->to = enemySlots[static_cast<size_t>(i)] + glm::vec3(0, 1.0f, -2.0f);
        // Flight times of 0.9, 1.05 and 1.2 seconds keep the three arrows from moving in step.
        shot->seconds = 0.9f + 0.15f * static_cast<float>(i);
        shots.push_back(shot);
    }
    // Comes after the squads and arrows, since it copies both lists and sets their first state.
    Interface(options.battle, squads, shots);
    return units;
}

} // namespace ostrel
