/*
 * Checks how the money balance is spent, stored and announced, and how labels follow it. Changes
 * made through Money update the stored balance and then raise events, which the tests count or
 * record with their own subscribers. Results are read back through Storage::Money, or through
 * PlayerPrefs where the raw stored number matters, since the two differ for a damaged balance. The
 * rest covers FloatVariable, the text form of floats, and the views that show both kinds of value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "progression/CurrencyMainPanel.h"
#include "progression/FloatFormat.h"
#include "progression/FloatVariable.h"
#include "progression/Money.h"
#include "progression/MoneyEarnedThisBattleView.h"
#include "progression/MoneyView.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

class MoneyTest : public GameTest {
protected:
    // The base fixture is set up first; the UI types are registered for the scene below, whose
    // JSON names Text by its type.
    void SetUp() override {
        GameTest::SetUp();
        RegisterUiTypes();
    }
};

TEST_F(MoneyTest, SubtractingTheWholeBalanceSucceedsAndOneMoreIsRefusedSilently) {
    Money::AddMoney(30);
    int changed = 0;
    // Subscribed after the deposit, so the counter sees only the two attempts to spend.
    Money::MoneyChangedEvent.Add([&] { ++changed; });
    Money::MoneyAddedEvent.Add([&](int32_t) { ADD_FAILURE() << "spending adds nothing"; });
    EXPECT_TRUE(Money::CanAfford(30));
    EXPECT_FALSE(Money::CanAfford(31));
    EXPECT_FALSE(Money::TrySubtractingMoney(31));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Storage::Money.Value(), 30);
    EXPECT_TRUE(Money::TrySubtractingMoney(30));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Storage::Money.Value(), 0);
}

// Each subscriber joins the changed event before the added one, so the expected order comes from
// AddMoney itself and not from the order of subscribing.
TEST_F(MoneyTest, AddedIsRaisedBeforeChangedForEverySubscriber) {
    std::vector<std::string> calls;
    for (const char* name : {"a", "b"}) {
        Money::MoneyChangedEvent.Add([&calls, name] { calls.push_back(std::string("changed ") + name); });
        Money::MoneyAddedEvent.Add([&calls, name](int32_t amount) {
            calls.push_back(std::string("added ") + name + " " + std::to_string(amount));
        });
    }
    Money::AddMoney(15);
    EXPECT_EQ(calls, (std::vector<std::string>{"added a 15", "added b 15", "changed a", "changed b"}));
    EXPECT_EQ(Storage::Money.Value(), 15);
}

// Sums past the range wrap as stored sums always have (no undefined arithmetic); the negative balance
// that leaves in the store is damage and reads as 0, with a log line, so no price is paid out of it.
TEST_F(MoneyTest, SumsPastTheIntegerRangeWrapAndANegativeBalanceReadsAsNothing) {
    Storage::Money.SetValue(std::numeric_limits<int32_t>::max());
    Money::AddMoney(1);
    // The raw preference shows the wrapped sum, 2147483647 + 1 = -2147483648, while the read
    // through Storage on the next line turns it into 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Storage::Money.Value(), 0);
    Storage::Money.SetValue(0);
    // A balance of 0 covers a negative price, and 0 - (-2147483648) is one past the largest value,
    // so it wraps to -2147483648 again.
    EXPECT_TRUE(Money::TrySubtractingMoney(std::numeric_limits<int32_t>::min()))
        << "a negative price pays out";
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), std::numeric_limits<int32_t>::min()) << "wrapped, not undefined";
    EXPECT_FALSE(Money::CanAfford(1));
    bool told = false;
    for (const std::string& line : world.logLines())
        told = told || line.find("stored \"Money\" is -2147483648, outside 0 to 2147483647; read as 0") !=
                           std::string::npos;
    EXPECT_TRUE(told);
    world.ClearLog();
}

// SetValue is silent, so the two events counted are the one Add and the one ResetValue.
TEST_F(MoneyTest, FloatVariableRaisesOnAddAndResetOnly) {
    FloatVariable earned;
    int raised = 0;
    earned.ValueChangedEvent.Add([&] { ++raised; });
    earned.SetValue(3);
    EXPECT_EQ(raised, 0);
    earned.Add(2.5f);
    EXPECT_FLOAT_EQ(earned.Value(), 5.5f);
    earned.ResetValue();
    EXPECT_EQ(earned.Value(), 0);
    EXPECT_EQ(raised, 2);
}

// Large values stay in plain digits at 2.5e9 but take an exponent, with a sign and two digits, at
// 1E+15 and 1E-06. 0.1f has no exact binary form, so its text must be rounded to "0.1".
TEST_F(MoneyTest, GeneralFloatText) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0, "0"},
                 {12, "12"},
                 {-3, "-3"},
                 {1.5f, "1.5"},
                 {0.1f, "0.1"},
                 {1234567, "1234567"},
                 {2.5e9f, "2500000000"},
                 {1e15f, "1E+15"},
                 {1e-6f, "1E-06"}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatFormat::General(c.value), c.text) << c.value;
}

TEST_F(MoneyTest, LabelsShowPlainDigits) {
    GameObject* go = GameObject::Create("Money");
    Text* label = go->AddComponent<Text>();
    MoneyView* view = go->AddComponent<MoneyView>();
    view->MoneyText = label;
    Storage::Money.SetValue(1234560);
    // Fills the label by hand, because the balance was set directly in storage; the AddMoney below
    // must then refresh it without another call.
    view->UpdateUI();
    EXPECT_EQ(label->text(), "1234560");
    Money::AddMoney(7);
    EXPECT_EQ(label->text(), "1234567");

    GameObject* main = GameObject::Create("CurrencyMain");
    Text* mainLabel = main->AddComponent<Text>();
    mainLabel->SetText("placeholder");
    main->AddComponent<CurrencyMainPanel>()->text = mainLabel;
    EXPECT_EQ(mainLabel->text(), "placeholder") << "not filled until the value changes";
    Storage::SetCurrencyMain(42);
    EXPECT_EQ(mainLabel->text(), "42");
}

TEST_F(MoneyTest, EarningsLabelPunchesAtEveryKillAndShowsZeroAfterALoad) {
    // LoadContent returns an error text, empty on success. "#Panel" points the view at the Text on
    // its own object.
    ASSERT_EQ(world.LoadContent({{"assets/Earned", R"({"type": "FloatVariable"})"},
                                 {"scenes/Earnings", R"({"objects": [{"name": "Panel", "components": [
                                     {"type": "Text"},
                                     {"type": "MoneyEarnedThisBattleView", "MoneyEarnedText": "#Panel",
                                      "TemporaryMoney": "assets/Earned"}]}]})"}}),
              "");
    ASSERT_TRUE(world.LoadScene("Earnings"));
    // This must be the same instance the view holds, or the changes made below would not reach the
    // label.
    auto* earned = Resources::Load<FloatVariable>("assets/Earned");
    Text* label = world.engine().FindObjectOfType<Text>();
    Transform* panel = label->transform();
    // SetValue raises no event, so the "3" can only come from the view reading the variable as it
    // starts.
    earned->SetValue(3);
    world.StepFrames(1);
    EXPECT_EQ(label->text(), "3") << "shown before the first frame";
    earned->ResetValue();
    earned->Add(5);
    EXPECT_EQ(label->text(), "5");
    EXPECT_TRUE(Tween::IsTweening(panel));
    // The second kill comes three frames after the first. A punch that took the scale of that
    // moment as its start could settle away from 1, which the exact comparison below would catch.
    world.StepFrames(3);
    earned->Add(7);
    EXPECT_EQ(label->text(), "12");
    world.StepSeconds(0.3);
    EXPECT_FALSE(Tween::IsTweening(panel));
    EXPECT_EQ(panel->localScale(), glm::vec3(1)) << "a punch ends where it began";
    earned->ResetValue();
    EXPECT_EQ(label->text(), "0");
}

} // namespace
} // namespace ostrel
