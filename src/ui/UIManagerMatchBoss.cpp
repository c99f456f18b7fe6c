// The boss of a campaign level on the HUD: the arrival banner with its name and sound, and the
// boss's health bar that replaces the progress bar for the fight.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "platform/Node.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

std::string NameOfOutfit(const TemplatePtr& outfit) {
    if (!outfit || !outfit->Ok()) return {};
    for (const TemplateComponentDesc& c : outfit->Desc().components) {
        if (!c.object || !c.object->is_object()) continue;
        const auto it = c.object->find("nameOutfit");
        if (it != c.object->end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

}  // namespace

/// The arrival of the boss: the announcement drops in with a bounce and its title throbs while
/// it is up. Disabling it stops the animation where it is.
class BossBannerAnimation : public UIAnimator {
public:
    /// What drops in (the banner's first child), its title, and the label that repeats the
    /// boss's name on it.
    Handle<Node> ribbon;
    Handle<Node> title;
    Handle<Text> nameCopy;
    float dropTime = 0.45f;

    void OnEnable() override { StartCoroutine(Play()); }
    void OnDisable() override {
        StopAllCoroutines();
        Tweens::Kill(ribbon.Get());
        Tweens::Kill(title.Get());
    }

private:
    Routine Play() {
        if (Text* copy = nameCopy.Get())
            if (UIManager* ui = UIManager::instance)
                if (Text* name = ui->nameBoss.Get()) copy->text = name->text;
        if (Node* r = ribbon.Get()) {
            Tweens::Kill(r);
            r->transform.localScale = {1.6f, 0, 1};
            Tweens::Scale(r, Vec3(1, 1, 1), dropTime).SetEase(Ease::OutBack);
        }
        co_await Wait(dropTime);
        if (Node* t = title.Get()) {
            Tweens::Kill(t);
            t->transform.localScale = {1, 1, 1};
            Tweens::Scale(t, Vec3(1.12f, 1.12f, 1), 0.3f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
};

KELVO_REGISTER_COMPONENT(BossBannerAnimation, "BossBannerAnimation",
                         [](FieldReader& r, BossBannerAnimation& c) {
                             r.Ref("ribbon", c.ribbon);
                             r.Ref("title", c.title);
                             r.Ref("nameCopy", c.nameCopy);
                             r.Field("dropTime", c.dropTime);
                         });

std::string UIManager::NameBossOfLevel(int level) const {
    const GameController* gc = GameController::instance;
    const Manager* m = Manager::instance;
    if (!gc || !m) return {};
    // The level's slot in the announced black list, repeating once a run is over.
    const int n = gc->endLv - gc->startLv + 1;
    const int slot = n > 0 ? ((level - gc->startLv) % n + n) % n : 0;
    const std::vector<int> list =
        outfitBlackLists.empty() ? PrefsArray::GetIntArray(SaveKeys::OutfitBoss) : outfitBlackLists;
    if (slot >= int(list.size())) return {};
    const int outfit = list[size_t(slot)];
    if (outfit < 0 || outfit >= int(m->outfitOfPlayers.size())) return {};
    return NameOfOutfit(m->outfitOfPlayers[size_t(outfit)]);
}

void UIManager::OnBossStartAppear() {
    Node* banner = animBoss.Get();
    const GameController* gc = GameController::instance;
    if (Text* name = nameBoss.Get()) name->text = gc ? NameBossOfLevel(gc->level) : std::string();
    if (banner) {
        // Shown afresh, so the arrival plays from its start.
        banner->SetActive(false);
        if (banner->ChildCount() > 0) banner->GetChild(0)->SetActive(true);
        if (auto* animator = banner->GetComponent<UIAnimator>()) animator->SetEnabled(true);
        if (Text* title = titleBoss.Get()) {
            const LanguageManager* words = LanguageManager::instance;
            const std::string word = words ? words->Current().boss : std::string();
            title->text = LanguageManager::UpperCase(word.empty() ? "Boss" : word);
        }
        banner->SetActive(true);
        // The arrival sound follows the music setting, like the boss's own theme would.
        if (gc && gc->music == 1)
            if (auto* sound = banner->GetComponent<AudioSource>()) sound->Play();
    }
    // The boss jumps in at full health; its bar is filled before it is linked.
    if (Image* bar = healthBarModeCampainPanel.Get()) bar->fillAmount = 1;
    if (Image* fill = progressBarModeCampainPanel.Get())
        if (Node* progress = fill->node->Parent()) progress->SetActive(false);
}

void UIManager::OnBossEndAppear() {
    if (Node* banner = animBoss.Get(); banner && banner->ChildCount() > 0)
        banner->GetChild(0)->SetActive(false);
}

}  // namespace kelvo
