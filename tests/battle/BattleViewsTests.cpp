/*
 * Covers what a player sees and hears of a fight: health bars, the odds slider and unit sounds.
 * Units and squads are placed directly by the fixture, and the views react to events, to damage or
 * to time passing rather than to a full battle. The sound tests compare two counts, the clips the
 * battle audio system believes are playing and the voices that really run in the effects source.
 * The synthesiser is tested alone, without a world.
 */
#include <gtest/gtest.h>

#include "battle/BattleAudioSystem.h"
#include "battle/BattleStatsView.h"
#include "battle/HealthBar.h"
#include "battle/UnitSoundSynth.h"
#include "platform/camera/Camera.h"
#include "platform/core/Math3D.h"
#include "platform/core/ResourceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"
#include "support/FightFixture.h"

namespace ostrel {
namespace {

using test::FightTest;

using BattleViewsTest = FightTest;

// Visibility is read from the canvas group below the unit: 1 is shown, 0 is hidden.
float BarAlpha(UnitController* unit) {
    return unit->GetComponentInChildren<CanvasGroup>()->alpha();
}

TEST_F(BattleViewsTest, HealthBarsShowFromTheBattleButtonWhileTheUnitIsHurt) {
    UnitController* player = Place(UnitType::Gloom, true, {0, 0, -2});
    UnitController* enemy = Place(UnitType::Gloom, false, {0, 0, 2});
    EXPECT_EQ(BarAlpha(player), 0);
    EXPECT_EQ(BarAlpha(enemy), 0);
    // Only the event is raised and no battle is started, so the bars have to react to the event by
    // itself.
    Battlefield::BattleButtonPressedEvent.Invoke();
    EXPECT_EQ(BarAlpha(player), 1) << "every bar shows at the press, hurt or not";
    EXPECT_EQ(BarAlpha(enemy), 1);

    // Health goes from 100 to 70, back to 100, then to 99. The bar follows each change at once,
    // without a frame in between, and the fill at 70 is 0.7.
    player->ReceiveDamage(30);
    EXPECT_EQ(BarAlpha(player), 1);
    EXPECT_FLOAT_EQ(player->GetComponentInChildren<Image>()->fillAmount(), 0.7f);
    player->Heal(30);
    EXPECT_EQ(BarAlpha(player), 0) << "back at full health";
    player->ReceiveDamage(1);
    EXPECT_EQ(BarAlpha(player), 1);

    enemy->ReceiveDamage(100);
    EXPECT_EQ(BarAlpha(enemy), 0) << "exactly 0 hides it";
}

TEST_F(BattleViewsTest, AHealthBarIsSeenFaceOnFromTheMainCamera) {
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<Camera>();
    // The camera is pitched by 45 degrees and turned by 10, and the unit is turned by 70. A bar
    // that merely inherited its unit's rotation, or ignored the camera's pitch, would fail.
    eye->transform()->SetPosition({0, 20, -20});
    eye->transform()->SetRotation(EulerToQuat({45, 10, 0}));
    UnitController* unit = Place(UnitType::Gloom, true, {0, 0, -2});
    unit->transform()->SetRotation(EulerToQuat({0, 70, 0}));
    world.StepFrames(1);
    glm::quat bar = unit->GetComponentInChildren<HealthBar>()->transform()->rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product of 1 means the two orientations agree.
    EXPECT_NEAR(std::abs(glm::dot(bar, eye->transform()->rotation())), 1, 1e-5);
}

TEST_F(BattleViewsTest, TheOddsSliderLeansTowardsTheStrongerSide) {
    GameObject* view = GameObject::Create("Stats");
    auto* stats = view->AddComponent<BattleStatsView>();
    GameObject* playerLabel = GameObject::Create("Player");
    GameObject* enemyLabel = GameObject::Create("Enemy");
    stats->PlayerUnitsCount = playerLabel->AddComponent<Text>();
    stats->EnemyUnitsCount = enemyLabel->AddComponent<Text>();
    Slider* slider = view->AddComponent<Slider>();
    // With a range from 0 to 1 the slider's value can be compared with the odds directly.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    stats->OddsSlider = slider;
    struct Case {
        std::vector<int> playerSquads, enemySquads; // squad levels (a level-n squad holds n + 1 units)
        int players, enemies;
        // The expected values fit 1 - enemies / (2 * players), with 0 when there are no players.
        // Ten against five gives 1 - 5 / 20 = 0.75, but five against ten gives 1 - 10 / 10 = 0, so
        // the two sides are not mirrored around 0.5.
        float odds;
    } cases[] = {
        {{8, 0}, {4}, 10, 5, 0.75f}, {{4}, {8, 0}, 5, 10, 0}, {{2}, {}, 3, 0, 1},
        {{}, {3}, 0, 4, 0},          {{3}, {3}, 4, 4, 0.5f},
    };
    for (const Case& c : cases) {
        // Empties both registries so that the units of the previous case are not counted in this
        // one.
        References::ClearUnits();
        References::ClearSquads();
        world.StepFrames(1);
        for (int level : c.playerSquads)
            PlaceSquad(UnitType::Gloom, true, level, {0, 0, -3});
        for (int level : c.enemySquads)
            PlaceSquad(UnitType::Gloom, false, level, {0, 0, 3});
        // The labels and the slider are read only after the view has had time to refresh.
        world.StepSeconds(0.35);
        EXPECT_EQ(stats->PlayerUnitsCount->text(), std::to_string(c.players));
        EXPECT_EQ(stats->EnemyUnitsCount->text(), std::to_string(c.enemies));
        EXPECT_NEAR(slider->value(), c.odds, 1e-5) << c.players << " against " << c.enemies;
    }
}

class BattleSoundsTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        strike = Resources::Load<AudioClip>("assets/Sounds/Units/Strike");
        shout = Resources::Load<AudioClip>("assets/Sounds/Units/Shout");
        sounds = BattleAudioSystem::Instance();
    }
    // Counts what the effects source is really playing, as a check on the system's own list of
    // playing clips.
    int Voices() { return AudioManager::Instance()->fxAudioSource->voiceCount(); }

    AudioClip* strike = nullptr;
    AudioClip* shout = nullptr;
    BattleAudioSystem* sounds = nullptr;
};

TEST_F(BattleSoundsTest, AClipIsNeverStartedAgainWhileItPlays) {
    // A list with one clip takes the chance out of the random pick. The three tries fall at 0, 0.1
    // and 0.2 s, inside the clip's 0.5 s, so two of them must be dropped.
    std::vector<Ref<AudioClip>> one = {strike};
    for (int i = 0; i < 3; ++i) {
        sounds->TryPlayingRandomSound(one);
        world.StepSeconds(0.1);
    }
    EXPECT_EQ(Voices(), 1);
    // Brings the time to 0.55 s since the clip started, just past its end.
    world.StepSeconds(0.25); // the 0.5 s clip has ended
    EXPECT_TRUE(sounds->PlayingClips().empty());
    sounds->TryPlayingRandomSound(one);
    EXPECT_EQ(sounds->PlayingClips().size(), 1u);
}

TEST_F(BattleSoundsTest, DifferentClipsOverlap) {
    std::vector<Ref<AudioClip>> both = {strike, shout};
    // A pick may land on the clip that already plays and add nothing, so the call is repeated up
    // to 20 times. No time passes in the loop, so neither clip can end meanwhile.
    for (int i = 0; i < 20 && sounds->PlayingClips().size() < 2; ++i)
        sounds->TryPlayingRandomSound(both);
    EXPECT_EQ(sounds->PlayingClips().size(), 2u);
    EXPECT_EQ(Voices(), 2);
}

TEST_F(BattleSoundsTest, NoSoundFromAnEmptyListOrWithTheSoundSwitchOff) {
    sounds->TryPlayingRandomSound({});
    EXPECT_TRUE(sounds->PlayingClips().empty());
    GameSettings::Instance()->SetSoundEnabled(false);
    sounds->TryPlayingRandomSound({strike});
    EXPECT_TRUE(sounds->PlayingClips().empty());
    EXPECT_EQ(Voices(), 0);
    // The same call with the switch on again does play, which shows that the switch, and not the
    // clip, kept it silent.
    GameSettings::Instance()->SetSoundEnabled(true);
    sounds->TryPlayingRandomSound({strike});
    EXPECT_EQ(Voices(), 1);
}

TEST(UnitSoundSynth, EverySoundLastsItsClipsLengthAndTheTwoClipsOfAKindDiffer) {
    struct Case {
        const char* name;
        float seconds;
    } cases[] = {{"Infantry_Sword_1", 0.35f}, {"Archer_Bow_2", 0.35f},  {"Bomber_Boom_1", 0.9f},
                 {"Priest_Heal_1", 0.8f},     {"IceMage_Cast_1", 0.7f}, {"Dog_Bite_1", 0.35f}};
    for (const Case& c : cases) {
        std::vector<float> samples = UnitSoundSynth::Make(c.name, c.seconds);
        // The length is widened to double before the multiplication and rounded to the nearest
        // sample, so the expected count carries no extra float error from the product.
        EXPECT_EQ(samples.size(),
                  static_cast<size_t>(std::lround(double{c.seconds} * UnitSoundSynth::SAMPLE_RATE)))
            << c.name;
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_NEAR(peak, 0.8f, 1e-4) << c.name;
        // Starting at zero avoids a click at the beginning of the sound.
        EXPECT_EQ(samples.front(), 0.0f) << c.name;
        // Compared sample by sample: the same name and length must give identical output.
        EXPECT_EQ(samples, UnitSoundSynth::Make(c.name, c.seconds)) << "the same every time";
    }
    // Both are made 0.4 s long, so the difference has to lie in the samples and not in their
    // number.
    EXPECT_NE(UnitSoundSynth::Make("Infantry_Sword_1", 0.4f), UnitSoundSynth::Make("Infantry_Sword_2", 0.4f));
}

// Nothing is synthesised at load: a clip keeps its content length, and the mixer reads its file.
TEST_F(BattleSoundsTest, TheAttackSoundsKeepTheirContentLengthWithoutSamples) {
    EXPECT_FALSE(strike->hasSamples());
    // The test on restarting a clip above counts on this length of half a second.
    EXPECT_NEAR(strike->length(), 0.5f, 1e-4);
}

} // namespace
} // namespace ostrel
