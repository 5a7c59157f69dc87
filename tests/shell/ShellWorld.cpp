/*
 * Implements the shared fixture of the shell tests: a world, a preferences store in its data
 * folder, and helpers that build the objects the tests need. The constructor registers the types
 * and binds the store, so tests can load scenes and use preferences at once. Sound and haptics are
 * read back from the headless backends, which are reached through global systems and not through
 * members.
 */
#include "ShellWorld.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persistence/PlayerPrefs.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Transform.h"
#include "shell/HapticsSystem.h"
#include "shell/ShellTypes.h"
#include "support/ContentDir.h"

namespace ostrel::test {

namespace fs = std::filesystem;

ShellWorld::ShellWorld() {
    RegisterAudioTypes();
    RegisterShellTypes();
    ReopenStore();
}

ShellWorld::~ShellWorld() {
    // Must come first: after this body the members go in reverse order, db before world, and
    // PlayerPrefs would still point at the closed store.
    PlayerPrefs::Bind(nullptr);
}

void ShellWorld::ReopenStore() {
    // Unbind, close, then open: PlayerPrefs never points at a destroyed store, and the old one is
    // closed before its file is opened again.
    PlayerPrefs::Bind(nullptr);
    db.reset();
    auto result = StoreDatabase::OpenInFolder(world.dataDir());
    if (!result.Ok()) ADD_FAILURE() << result.error;
    db = std::move(result.database);
    PlayerPrefs::Bind(db.get());
}

void ShellWorld::LoadFxClips() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "assets/Sounds/FX")) {
        if (entry.path().extension() != ".json") continue; // the WAV files beside them
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        // Content is keyed by path without extension, so MergeSound.json is added as
        // assets/Sounds/FX/MergeSound.
        files.emplace_back("assets/Sounds/FX/" + entry.path().stem().string(), text.str());
    }
    ASSERT_FALSE(files.empty());
    ASSERT_EQ(world.LoadContent(files), "");
}

GameSettings* ShellWorld::AddSettings() {
    return GameObject::Create("Settings")->AddComponent<GameSettings>();
}

AudioManager* ShellWorld::AddAudioManager(float fxVolume) {
    GameObject* root = GameObject::Create("Audio");
    root->SetActive(false); // so that the fields are set before the creation hooks run
    GameObject* musicObject = GameObject::Create("Music");
    musicObject->transform()->SetParent(root->transform());
    auto* music = musicObject->AddComponent<AudioSource>();
    AudioClip* battle = AudioClips::Find("Sounds/Music/Battle");
    // A Battle clip that is already loaded is kept; otherwise a 60 s one is added so the music
    // source has something to loop.
    if (!battle) battle = AudioClips::Add("Sounds/Music/Battle", AudioClip::WithLength("Battle", 60));
    music->SetClip(battle);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    GameObject* fxObject = GameObject::Create("Fx");
    fxObject->transform()->SetParent(root->transform());
    auto* fx = fxObject->AddComponent<AudioSource>();
    fx->SetPlayOnAwake(false);
    fx->SetVolume(fxVolume);
    auto* manager = root->AddComponent<AudioManager>();
    manager->musicAudioSource = music;
    manager->fxAudioSource = fx;
    root->SetActive(true);
    return manager;
}

Caller* ShellWorld::AddCaller() {
    return GameObject::Create("Caller")->AddComponent<Caller>();
}

HeadlessAudioBackend& ShellWorld::sound() {
    return *AudioSystem::Get().headless();
}

HeadlessHapticsBackend& ShellWorld::haptics() {
    return *HapticsSystem::Get().headless();
}

// Times are rounded, not cut, to the nearest frame, as a float just under a frame boundary would
// otherwise count one too low. MergeSound at 0.5 s gives "30:MergeSound".
std::vector<std::string> ShellWorld::OneShots() {
    std::vector<std::string> shots;
    for (const AudioRecord& r : sound().RecordsOf(AudioRecordKind::PlayOneShot))
        shots.push_back(std::to_string(std::lround(r.time * 60)) + ":" + r.clip);
    return shots;
}

} // namespace ostrel::test
