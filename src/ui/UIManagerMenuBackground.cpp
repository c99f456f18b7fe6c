// The background of the menu and the match: one of the day pictures with its clouds. The menu
// sits over the same picture the match is played on.
#include "ui/UIManager.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/GameController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/content/Template.h"
#include "platform/render/ShapeRenderer.h"

namespace kelvo {

namespace {

/// The backgrounds a match draws from: the day ones (the last of the list is the Halloween
/// dusk, which only its own mode shows).
constexpr int kDayBackgrounds = 3;

struct CloudLook {
    std::vector<Shape> shapes;
    Color color = Color::White();
};

// A cloud template's look, read once from a copy that is thrown away at once.
const CloudLook* CloudLookOf(const std::string& name) {
    static std::map<std::string, CloudLook> looks;
    if (auto it = looks.find(name); it != looks.end()) return &it->second;
    TemplatePtr t = Template::Load(name);
    if (!t->Ok()) {
        Log::Error("the cloud \"", name, "\" does not load; the clouds keep their look");
        return nullptr;
    }
    Node* copy = t->Instantiate();
    if (!copy) return nullptr;
    CloudLook look;
    if (ShapeRenderer* r = copy->GetComponent<ShapeRenderer>()) {
        look.shapes = r->shapes;
        look.color = r->color;
    }
    copy->SetActive(false);
    Destroy(copy);
    return &looks.emplace(name, std::move(look)).first->second;
}

void Repaint(const std::vector<Handle<ShapeRenderer>>& clouds, const std::vector<std::string>& names,
             int index) {
    if (index < 0 || size_t(index) >= names.size()) return;
    const CloudLook* look = CloudLookOf(names[size_t(index)]);
    if (!look) return;
    for (const Handle<ShapeRenderer>& cloud : clouds)
        if (ShapeRenderer* r = cloud.Get()) {
            r->shapes = look->shapes;
            r->color = look->color;
        }
}

}  // namespace

void UIManager::ChangeBGInGame(bool isRandomBG) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    const int count = std::min(kDayBackgrounds, int(gc->bg.size()));
    if (isRandomBG && count > 0) gc->rdBG = Random::Range(0, count);
    if (gc->rdBG < 0 || gc->rdBG >= int(gc->bg.size())) {
        if (!gc->bg.empty())
            Log::Error("background ", gc->rdBG, " is not in the list; the first one is shown");
        gc->rdBG = 0;
    }
    ShowBGInGame(gc->rdBG);
}

void UIManager::ShowBGInGame(int index) {
    GameController* gc = GameController::instance;
    if (!gc || gc->bg.empty()) return;
    if (index < 0 || index >= int(gc->bg.size())) {
        Log::Error("background ", index, " is not in the list; the first one is shown");
        index = 0;
    }
    const std::string& wanted = gc->bg[size_t(index)];
    Node* shown = bgInGame.Get();
    if (shown && wanted != bgShownInGame) {
        TemplatePtr t = Template::Load(wanted);
        Node* fresh = t->Ok() ? t->Instantiate(shown->Parent()) : nullptr;
        if (fresh) {
            fresh->name = shown->name;
            fresh->transform.localPosition = shown->transform.localPosition;
            fresh->transform.localScale = shown->transform.localScale;
            fresh->SetSiblingIndex(shown->GetSiblingIndex());
            fresh->SetActive(shown->ActiveSelf());
            shown->SetActive(false);
            Destroy(shown);
            bgInGame = Handle<Node>(fresh);
            bgShownInGame = wanted;
        } else {
            Log::Error("the background \"", wanted, "\" does not load; the last one stays");
        }
    }
    gc->bgImg = wanted;
    Repaint(cloudImg1, gc->cloud1, index);
    Repaint(cloudImg2, gc->cloud2, index);
}

}  // namespace kelvo
