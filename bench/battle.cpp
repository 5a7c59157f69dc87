// What the battle costs on the shipped content: the game logic of one frame in the largest battle
// (both boards full of squads of the highest level), and how many seconds of game time `ostrel battle`
// simulates per second of wall time on a few levels, with a board of the size a player holds there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessBattle.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "battle/Battlefield.h"
#include "persistence/Storage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/EnemyGenerator.h"

namespace ostrel {
namespace {

std::filesystem::path ContentDir() {
    const char* dir = std::getenv("OSTREL_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(OSTREL_SOURCE_DIR) / "content";
}

bool Open(GameSession& session, benchmark::State& state) {
    std::string error = session.Open(ContentDir(), "Ostrel_MainScene", std::nullopt);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    Log::SetEnabled(false);
    Random::InitState(12345);
    return true;
}

// Both boards full of squads of the highest level the formations fill: 95 player and 108 enemy units.
void BM_LargestBattleFrame(benchmark::State& state) {
    GameSession session;
    if (!Open(session, state)) return;
    const UnitType kinds[] = {
        UnitType::Guard,  UnitType::Infantry,   UnitType::Guard,    UnitType::Infantry, UnitType::Archer,
        UnitType::Archer, UnitType::Bomber,     UnitType::FireMage, UnitType::IceMage,  UnitType::Archer,
        UnitType::Bomber, UnitType::PriestMage, UnitType::FireMage, UnitType::IceMage,  UnitType::PriestMage};
    std::vector<StoredSquad> squads;
    for (int slot = 0; slot < 15; ++slot)
        squads.push_back({slot, kinds[slot],
                          kinds[slot] == UnitType::Infantry || kinds[slot] == UnitType::Archer ? 8 : 3});
    HeadlessBattle::StorePlayerBoard(session, squads);
    Storage::BattlefieldLevel.SetValue(60);
    session.runner().Step();
    Board& enemies = *session.generator().Board;
    enemies.ClearSlots();
    session.runner().Step();
    int n = 0;
    for (Slot* slot : enemies.Slots())
        enemies.SpawnSquad(static_cast<UnitType>(8 + n++ % 7), 8, slot, false);
    session.battlefield().StartBattle();
    // The first ten seconds: the armies close in and the melee is at its thickest.
    for (auto _ : state)
        session.runner().Step();
    state.counters["units_at_end"] = HeadlessBattle::Living(true) + HeadlessBattle::Living(false);
    state.SetLabel("one frame of 1/60 s");
}
BENCHMARK(BM_LargestBattleFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The board of a player who has bought about as many units as the level's enemy army holds.
std::vector<StoredSquad> BoardFor(int level) {
    using U = UnitType;
    if (level <= 10)
        return {
            {0, U::Infantry, 3}, {1, U::Guard, 0}, {2, U::Infantry, 1}, {3, U::Archer, 2}, {4, U::Bomber, 0}};
    if (level <= 30)
        return {{0, U::Guard, 2},    {1, U::Infantry, 5}, {2, U::Infantry, 3},
                {3, U::Archer, 5},   {4, U::Archer, 3},   {5, U::Bomber, 2},
                {6, U::FireMage, 1}, {7, U::IceMage, 0},  {8, U::PriestMage, 0}};
    return {{0, U::Guard, 3},      {1, U::Infantry, 7}, {2, U::Infantry, 4}, {3, U::Archer, 6},
            {4, U::Archer, 4},     {5, U::Bomber, 3},   {6, U::FireMage, 2}, {7, U::IceMage, 2},
            {8, U::PriestMage, 1}, {9, U::Guard, 1}};
}

// The main scene at level 50 with a board of that size, its first frame run; false when it cannot open.
bool OpenAtLevel50(GameSession& session, benchmark::State& state) {
    if (!Open(session, state)) return false;
    HeadlessBattle::StorePlayerBoard(session, BoardFor(50));
    Storage::BattlefieldLevel.SetValue(50);
    session.runner().Step();
    return true;
}

// Between two battles: the battlefield's load (the field emptied, the stored board and the next
// level's army built) and the frame that follows it, at level 50 with a board of that size.
void BM_BattleReload(benchmark::State& state) {
    GameSession session;
    if (!OpenAtLevel50(session, state)) return;
    for (auto _ : state) {
        session.battlefield().LoadNewBattle();
        session.runner().Step();
    }
    state.counters["units"] = HeadlessBattle::Living(true) + HeadlessBattle::Living(false);
}
BENCHMARK(BM_BattleReload)->Unit(benchmark::kMillisecond);

// The main scene loaded again in the same process (what stays the same between loads is made once),
// with its first frame and first battle load.
void BM_SceneReload(benchmark::State& state) {
    GameSession session;
    if (!OpenAtLevel50(session, state)) return;
    for (auto _ : state) {
        session.engine().LoadSceneNow("Ostrel_MainScene");
        session.runner().Step();
    }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_BattleGameSecondsPerWallSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double game = 0, wall = 0;
    HeadlessBattleResult last;
    for (auto _ : state) {
        GameSession session;
        if (!Open(session, state)) return;
        HeadlessBattle::StorePlayerBoard(session, BoardFor(level));
        auto started = std::chrono::steady_clock::now();
        last = HeadlessBattle::Run(session, level, 600);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds); // the battle alone, not the content load or the teardown
        wall += seconds;
        game += last.seconds;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["battle_game_s"] = last.seconds;
    state.counters["player_won"] = last.playerWon ? 1 : 0;
    state.counters["player_left"] = last.playerUnits;
    state.counters["enemy_left"] = last.enemyUnits;
}
BENCHMARK(BM_BattleGameSecondsPerWallSecond)
    ->Arg(10)
    ->Arg(30)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ostrel
