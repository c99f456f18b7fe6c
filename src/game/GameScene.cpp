#include "game/GameScene.h"

#include "combat/PlayerController.h"
#include "game/SandboxDrag.h"
#include "game/RewardsShowcase.h"
#include "game/StoreScene.h"
#include "modes/ModeComponents.h"
#include "modes/OnlineLobby.h"
#include "modes/SurvivalShowcase.h"
#include "opponents/OpponentComponents.h"
#include "game/StandInFighter.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "combat/ArrowComponents.h"
#include "combat/BowScript.h"
#include "combat/CombatComponents.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/CloudController.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/MetaComponents.h"
#include "services/PopupsSandbox.h"
#include "services/ServiceComponents.h"
#include "platform/EngineComponents.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentScene.h"
#include "platform/content/Template.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiComponents.h"

namespace kelvo {

KELVO_LINK_COMPONENT(CloudController);
// The game scene names the two-player clock and the revive offer; keep their files in every
// program that builds it.
KELVO_LINK_COMPONENT(Mode2PlayerController);
KELVO_LINK_COMPONENT(ReviveController);
// The start-up scenes' own objects.
KELVO_LINK_COMPONENT(TriTraManager);
KELVO_LINK_COMPONENT(LoadingManager);
// The scenery's fireworks and the timeline's animation hooks.
KELVO_LINK_COMPONENT(FireWorkController);
KELVO_LINK_COMPONENT(EventAnimation);

namespace {

constexpr const char* kBootstrapSceneFile = "scenes/bootstrap.json";
constexpr const char* kLoadingSceneFile = "scenes/loading.json";
constexpr const char* kGameSceneFile = "scenes/game.json";
constexpr const char* kFightersSceneFile = "scenes/fighters.json";
/// The sandbox's fighters and its match record, as the scene file names them.
constexpr const char* kSandboxPlayer = "Fighters/Player";
constexpr const char* kSandboxEnemy = "Fighters/Enemy";
constexpr const char* kSandboxManager = "Manager";
/// The bows the sandbox hands out: the player's a fire bow, the enemy the basic one.
constexpr size_t kSandboxPlayerBow = 24;
constexpr size_t kSandboxEnemyBow = 0;

int fightersOutfit = 0;

// Backgrounds and clouds are named templates; a name that does not load would leave a blank sky
// when the menu picks it, so the scene refuses it at load.
void ReadTemplateNames(FieldReader& r, const char* field, std::vector<std::string>& names) {
    r.Field(field, names);
    if (!r.Checking()) return;
    for (size_t i = 0; i < names.size(); ++i) {
        TemplatePtr t = Template::Load(names[i]);
        if (!t->Ok())
            r.Fail(field, "entry " + std::to_string(i) + " (\"" + names[i] +
                              "\") does not load: " + t->Errors().front());
    }
}

void ReadGameController(FieldReader& r, GameController& c) {
    r.Field("coThuongRate", c.coThuongRate);
    ReadTemplateNames(r, "bg", c.bg);
    ReadTemplateNames(r, "cloud1", c.cloud1);
    ReadTemplateNames(r, "cloud2", c.cloud2);
    r.Field("outfitOfPlayers", c.outfitOfPlayers);
}

void RegisterGameComponents() {
    // The saved-progress object has no registration file of its own yet; content names it here.
    ComponentRegistry::Register<GameController>("GameController", ReadGameController);
}

// Builds a scene file into the scene being built; false (with every error logged) when it does
// not load. A test harness resets the physics layers, so each build puts the game's back.
bool BuildSceneFile(const std::string& scene, const std::string& file) {
    LoadEngineSettings();
    TemplatePtr content = Template::LoadScene(file);
    if (!content->Ok()) {
        Log::Error("scene \"", scene, "\" stays empty: its content did not load");
        for (const std::string& e : content->Errors()) Log::Error(e);
        return false;
    }
    content->InstantiateScene();
    return true;
}

// Readies a fighter the way spawning does: who it is, a bow of the catalogue hung at the bow
// arm's shoulder and linked both ways, and the idle breathing, which poses bow, head and arms.
void ReadySandboxFighter(Node* fighter, Manager& manager, size_t bowId, bool isPlayer) {
    auto* archer = fighter ? fighter->GetComponent<StickMan>() : nullptr;
    if (!archer || bowId >= manager.bows.size()) {
        Log::Error("fighters sandbox: cannot arm \"", fighter ? fighter->name : "?", "\"");
        return;
    }
    Node* bow = manager.bows[bowId]->Instantiate(archer->bowParent.Get());
    auto* script = bow ? bow->GetComponent<BowScript>() : nullptr;
    if (!script) return;
    archer->isPlayer = isPlayer;
    archer->ID = isPlayer ? 1 : 0;
    bow->transform.localPosition = {0, 0, 0};
    script->stickMan = archer;
    archer->bow = script;
    script->isInitial = true;
    archer->isReady = true;
    if (StickManAnimation* breathing = archer->stickManAnimation.Get()) breathing->OnStart();
}

// Dresses the sandbox's player the way spawning dresses a player: the outfit hangs on the body,
// tints it, gives it its helmet and its health. It runs while the scene is being built, before
// anything in it has woken, so the record is found in the scene rather than through its instance.
void DressSandboxPlayer(Scene& scene, Manager& manager) {
    if (fightersOutfit < 0) return;
    Node* fighter = scene.FindPath(kSandboxPlayer);
    if (!fighter) {
        Log::Error("fighters sandbox: no \"", kSandboxPlayer, "\" to dress");
        return;
    }
    if (size_t(fightersOutfit) >= manager.outfitOfPlayers.size()) {
        Log::Error("fighters sandbox: no outfit ", fightersOutfit, " in the catalogue of ",
                   manager.outfitOfPlayers.size());
        return;
    }
    Node* outfit = manager.outfitOfPlayers[size_t(fightersOutfit)]->Instantiate(fighter);
    OufitController* dress = outfit ? outfit->GetComponent<OufitController>() : nullptr;
    if (!dress) {
        Log::Error("fighters sandbox: outfit ", fightersOutfit, " has no OufitController");
        return;
    }
    dress->stickMan = fighter;
    dress->SetOutfit();
    dress->AddHelmet();
    dress->AddHp();
}

void BuildSandbox(Scene& scene) {
    Node* record = scene.FindRoot(kSandboxManager);
    Manager* manager = record ? record->GetComponent<Manager>() : nullptr;
    if (!manager) {
        Log::Error("fighters sandbox: no Manager in the scene");
        return;
    }
    DressSandboxPlayer(scene, *manager);
    ReadySandboxFighter(scene.FindPath(kSandboxPlayer), *manager, kSandboxPlayerBow, true);
    ReadySandboxFighter(scene.FindPath(kSandboxEnemy), *manager, kSandboxEnemyBow, false);
}

}  // namespace

void RegisterGameScenes() {
    RegisterEngineComponents();
    RegisterCombatComponents();
    RegisterArrowComponents();
    RegisterMetaComponents();
    RegisterServiceComponents();
    RegisterUiComponents();
    RegisterGameComponents();
    RegisterPlayerComponents();
    RegisterOpponentComponents();
    RegisterModeComponents();
    StandInForMissingKinds();
    LoadEngineSettings();
    // The UI joins the frame loop the first time something asks for it, which is otherwise the
    // first drawn canvas. Headless there is none, and the canvas would keep a scale of 1: the
    // health bars and texts that fighters hang in world units would land far off.
    UiSystem::Get();

    // The start-up order, by build index: 0 the bootstrap (services bridge, remote settings),
    // 1 the loading screen, 2 the game. They are registered first so they hold those indexes.
    for (const auto& [name, file] : {std::pair{"bootstrap", kBootstrapSceneFile},
                                     std::pair{"loading", kLoadingSceneFile},
                                     std::pair{"game", kGameSceneFile}}) {
        const std::string scene = name;
        const std::string path = file;
        SceneManager::Register(scene, [scene, path](Scene&) {
            // A scene switch runs inside the frame loop; nothing may escape it.
            try {
                BuildSceneFile(scene, path);
            } catch (const std::exception& e) {
                Log::Error("scene \"", scene, "\" could not be built: ", e.what());
            }
        });
    }
    SceneManager::Register("fighters", [](Scene& scene) {
        try {
            if (BuildSceneFile("fighters", kFightersSceneFile)) BuildSandbox(scene);
        } catch (const std::exception& e) {
            Log::Error("scene \"fighters\" could not be built: ", e.what());
        }
    });
    RegisterSandboxScene();
    RegisterPopupsScene();
    OnlineLobby::RegisterScene();
    // The game with a store, or one of its screens, opened over the menu as soon as it is up.
    OpenStoreAtStart::RegisterScenes([](const char* scene) {
        try {
            return BuildSceneFile(scene, kGameSceneFile);
        } catch (const std::exception& e) {
            Log::Error("scene \"", scene, "\" could not be built: ", e.what());
            return false;
        }
    });
    RewardsShowcase::RegisterScenes([] {
        try {
            return BuildSceneFile("game", kGameSceneFile);
        } catch (const std::exception& e) {
            Log::Error("scene \"game\" could not be built: ", e.what());
            return false;
        }
    });
    SurvivalShowcase::RegisterScenes([] {
        try {
            return BuildSceneFile("game", kGameSceneFile);
        } catch (const std::exception& e) {
            Log::Error("scene \"game\" could not be built: ", e.what());
            return false;
        }
    });
}

void RegisterSandboxScene() {
    // The fighters sandbox with the player's bow under the finger: drag to pull, lift to shoot.
    SceneManager::Register("sandbox", [](Scene& scene) {
        try {
            if (!BuildSceneFile("sandbox", kFightersSceneFile)) return;
            BuildSandbox(scene);
            if (Node* player = scene.FindPath(kSandboxPlayer)) player->AddComponent<SandboxDrag>();
        } catch (const std::exception& e) {
            Log::Error("scene \"sandbox\" could not be built: ", e.what());
        }
    });
}

void SetFightersSceneOutfit(int index) {
    fightersOutfit = index;
}

}  // namespace kelvo
