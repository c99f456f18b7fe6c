/*
 * Static helpers that fill the store panels with words, pictures, bar colours and item numbers.
 * They keep no state of their own: each call reads the current singletons (language, game,
 * manager, sound) and writes into nodes held by UIManager. Nodes that are absent are skipped, and
 * lookups that find nothing return a default, so a panel with some parts left out still fills in
 * the rest.
 */
#include "ui/StoreViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/ContentLanguage.h"
#include "meta/LanguageManager.h"
#include "platform/Node.h"
#include "platform/content/TemplateDesc.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AccessoryUI.h"
#include "ui/BowUI.h"
#include "ui/BowUIAnim.h"
#include "ui/SuperScrollUI.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.75f;

// The store labels no field of the UI manager holds (back buttons, panel titles, ribbons),
// found under their panel by path.
void WriteUnder(const Handle<Node>& panel, const char* path, const std::string& words) {
    // The paths must match the node names in the panel's content; one that matches nothing leaves
    // the label as it is, without an error.
    Node* root = panel.Get();
    Node* label = root ? root->Find(path) : nullptr;
    if (Text* t = label ? label->GetComponent<Text>() : nullptr) t->text = words;
}

// Reads a field straight from a template's description, without creating the object. The search
// goes on past a component of the right type that lacks the field. The result points into the
// template's own data, so it must not outlive the template.
const nlohmann::json* RootFieldOf(const TemplatePtr& t, const char* type, const char* field) {
    if (!t || !t->Ok()) return nullptr;
    for (const TemplateComponentDesc& c : t->Desc().components) {
        if (!c.type || c.type->name != type || !c.object) continue;
        const auto it = c.object->find(field);
        if (it != c.object->end()) return &*it;
    }
    return nullptr;
}

}  // namespace

const ContentLanguage& StoreViews::Words() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

void StoreViews::PlacePicture(const Handle<Node>& holder, const TemplatePtr& picture) {
    Node* h = holder.Get();
    if (!h) return;
    // The old picture goes first, so pictures do not pile up in the holder; a null or failed
    // template leaves the holder empty.
    for (const auto& child : h->Children()) Destroy(child.get());
    if (picture && picture->Ok()) picture->Instantiate(h);
}

void StoreViews::PaintButton(Button* button, Color color) {
    if (!button) return;
    Node* face = button->node->Find("face");
    // A button with a "face" child is painted there only: if that child has no Image, nothing is
    // painted, and the button's own Image is not tried.
    Image* image = face ? face->GetComponent<Image>() : button->node->GetComponent<Image>();
    if (image) image->color = color;
}

void StoreViews::Pulse(Node* node) {
    if (!node) return;
    // A pulse already running is stopped and the scale put back to 1. Otherwise a restart at, say,
    // 1.03 would swing between 1.03 and 1.05 from then on. One full swing, out and back, takes 1.5
    // seconds.
    Tweens::Kill(node);
    node->transform.localScale = {1, 1, 1};
    Tweens::Scale(node, Vec3(kPulseScale, kPulseScale, 1), kPulseSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void StoreViews::FillBar(const UIManager& ui, const std::vector<Handle<Image>>& cells, int target) {
    const std::vector<int> values = UIManager::CaculateProgressDamageAndHPOutfitStore(target);
    // Stops at the shorter of the two lists, so surplus cells keep their colour.
    for (size_t i = 0; i < cells.size() && i < values.size(); ++i)
        if (Image* cell = cells[i].Get()) cell->color = ui.ColorOfCell(values[i]);
}

// 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
int StoreViews::RoundHalfEven(float value) {
    // The default rounding mode takes halves to the even neighbour.
    return int(std::nearbyint(value));
}

std::string StoreViews::Decimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point is always there to stop the zero stripping, so 100 goes from "100.00" to "100."
    // and then "100", never to "1".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Takes a pointer to a member, so callers can name a clip without having the sound manager; with
// no manager nothing plays.
void StoreViews::PlayClip(const SoundAndAudioManager::Clip SoundAndAudioManager::*clip) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->*clip);
}

// Returns -1 when the current outfit has no entry in the store. With 20 entries, 19 is returned as
// it is and 20 gives -1; 20 is also the count assumed while the UI has no list.
int StoreViews::ShownOutfit() {
    const GameController* gc = GameController::instance;
    if (!gc || gc->currentOutfit < 0) return -1;
    const UIManager* ui = UIManager::instance;
    const int count = ui && !ui->outfitUI.empty() ? int(ui->outfitUI.size()) : 20;
    return gc->currentOutfit < count ? gc->currentOutfit : -1;
}

// An id out of range, or a bow with an empty idAnim, falls back to "0".
std::string StoreViews::BowAnimId(int id) {
    const GameController* gc = GameController::instance;
    if (gc && id >= 0 && size_t(id) < gc->bows.size() && !gc->bows[size_t(id)].idAnim.empty())
        return gc->bows[size_t(id)].idAnim;
    return "0";
}

// Each field is read on its own, so one that is absent or of the wrong type keeps its default in
// OutfitNumbers while the others still load. The type is tested first because get throws on a
// mismatch. "OufitController" must stay spelled as the component type is registered.
OutfitNumbers StoreViews::OutfitOf(int index) {
    OutfitNumbers out;
    const Manager* m = Manager::instance;
    if (!m || index < 0 || size_t(index) >= m->outfitOfPlayers.size()) return out;
    const TemplatePtr& t = m->outfitOfPlayers[size_t(index)];
    if (const auto* v = RootFieldOf(t, "OufitController", "nameOutfit"); v && v->is_string())
        out.name = v->get<std::string>();
    if (const auto* v = RootFieldOf(t, "OufitController", "idAnim"); v && v->is_string())
        out.idAnim = v->get<std::string>();
    if (const auto* v = RootFieldOf(t, "OufitController", "hpAdded"); v && v->is_number())
        out.hpAdded = v->get<int>();
    if (const auto* v = RootFieldOf(t, "OufitController", "hpUpgraded"); v && v->is_number())
        out.hpUpgraded = v->get<float>();
    if (const auto* v = RootFieldOf(t, "OufitController", "costUpgrade"); v && v->is_number())
        out.costUpgrade = v->get<int>();
    return out;
}

// A negative id turns into a huge size_t and fails both range checks, so the holders keep their
// pictures; the animation restarts in any case.
void StoreViews::ShowBowPreview(UIManager& ui, int id) {
    if (size_t(id) < ui.bowUIPictures.size())
        PlacePicture(ui.bowUIHolderBowStore, ui.bowUIPictures[size_t(id)]);
    if (size_t(id) < ui.arrowUIPictures.size())
        PlacePicture(ui.arrowUIHolderBowStore, ui.arrowUIPictures[size_t(id)]);
    if (BowUIAnim* anim = ui.bowUIAnim.Get()) anim->OnStartMove();
}

void StoreViews::WriteBowStoreWords(UIManager& ui) {
    const ContentLanguage& w = Words();
    Write(ui.titleBowStore, w.bowStore);
    Write(ui.damageCaptionBowStore, w.damage);
    Write(ui.hpCaptionBowStore, w.health);
    Write(ui.rangeCaptionBowStore, w.range);
    Write(ui.upgradeTxtBowStore, w.upgrade);
    Write(ui.upgradeTxtInfoBowStore, w.upgrade);
    Write(ui.unlockTxtBowStore, w.unLockRandom);
    Write(ui.equipTxtGetNewWeapon, w.equip);
    Write(ui.noThankTxtGetNewWeapon, w.noThank);
    WriteUnder(ui.bowStorePanel, "backButton/label", w.back);
    WriteUnder(ui.bowStorePanel, "upgradePanel/box/title", w.bowUpgraded);
    WriteUnder(ui.bowStorePanel, "upgradePanel/box/okButton/label", w.ok);
    // Pairs each entry on page 5 with the words for its ribbon; "bow30" gives the path
    // "window/content/page5/bow30/ribbon/text". A new ribboned bow needs its own pair here.
    const std::pair<const char*, const std::string*> ribbons[] = {{"bow30", &w.bonusBow},
                                                                  {"bow31", &w.bonusBow},
                                                                  {"bow32", &w.seasonalBow},
                                                                  {"bow33", &w.seasonalBow},
                                                                  {"bow34", &w.missionBow}};
    for (const auto& [entry, words] : ribbons)
        WriteUnder(ui.bowStorePanel,
                   ("window/content/page5/" + std::string(entry) + "/ribbon/text").c_str(), *words);
}

void StoreViews::WriteOutfitStoreWords(UIManager& ui) {
    const ContentLanguage& w = Words();
    Write(ui.titleOutfitStore, w.outfit);
    Write(ui.hpCaptionOutfitStore, w.health);
    Write(ui.damageCaptionOutfitStore, w.damage);
    Write(ui.unlockTxtOutfitStore, w.unLockRandom);
    // These two labels are also written by WriteBowStoreWords, so they have their words whichever
    // store is filled first.
    Write(ui.equipTxtGetNewWeapon, w.equip);
    Write(ui.noThankTxtGetNewWeapon, w.noThank);
    WriteUnder(ui.outfitPanel, "backButton/label", w.back);
    WriteUnder(ui.outfitPanel, "upgradeButton/label", w.upgrade);
    WriteUnder(ui.outfitPanel, "infoChar/box/title", w.titleMission);
    // The outfit ribbons use the same bonus and seasonal words as the bow store, so a change to
    // those words shows in both.
    WriteUnder(ui.outfitPanel, "window/content/page3/outfit19/ribbon/text", w.bonusBow);
    WriteUnder(ui.outfitPanel, "window/content/page3/outfit20/ribbon/text", w.seasonalBow);
}

}  // namespace kelvo
