// The settings panel: control side, background music, effect sounds, language, the maker's
// three pages (the first visit of two of them pays once), and the terms and privacy pages.
#include "ui/UIManager.h"

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/OpenUrl.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManagerMenuWords.h"

namespace kelvo {

namespace {

// Of a setting's two objects the one at the setting's own index is hidden and the other shown.
void ShowSetting(const std::vector<Handle<Node>>& pair, int setting) {
    // A setting of 1 hides pair[1] and shows pair[0]; 0 does the reverse. Any other non-zero value
    // counts as 1, and a list with fewer than two entries is left alone.
    if (pair.size() < 2) return;
    const int on = setting != 0 ? 1 : 0;
    if (Node* n = pair[size_t(on)].Get()) n->SetActive(false);
    if (Node* n = pair[size_t(1 - on)].Get()) n->SetActive(true);
}

// The member pointers let one helper serve every caption: the LanguageManager's cached word comes
// first, and the current language's table fills in while that word is empty or there is no
// manager.
std::string Word(std::string LanguageManager::*cached, std::string ContentLanguage::*own) {
    if (LanguageManager* lm = LanguageManager::instance; lm && !(lm->*cached).empty())
        return lm->*cached;
    return MenuWords().*own;
}

void RaiseKey(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

}  // namespace

void UIManager::PressedBackBtnSettingPanel() {
    UpdateListOutfitUnlockeds();
    OnHome();
    if (Node* panel = settingPanel.Get()) panel->SetActive(false);
    if (Node* menu = mainPanel.Get()) menu->SetActive(true);
    // This has to follow the menu's activation, because RefreshGiftButton returns early while
    // mainPanel is inactive.
    RefreshGiftButton();
}

void UIManager::PressedControlBtnSettingPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // Zero stands for left and non-zero for right, as SetControlSettingPanel writes it; any
    // non-zero value flips to 0.
    gc->control = gc->control != 0 ? 0 : 1;
    PlayerPrefs::SetInt(SaveKeys::Control, gc->control);
    ConvertScoreTxtMode2PlayerFollowControl();
    SetControlSettingPanel();
}

void UIManager::PressedSoundBtnSettingPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->sound = gc->sound != 0 ? 0 : 1;
    PlayerPrefs::SetInt(SaveKeys::Sound, gc->sound);
    SetSoundSettingPanel();
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetSound(sound->audioSourceBG.Get());
}

void UIManager::PressedMusicBtnSettingPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->music = gc->music != 0 ? 0 : 1;
    // The music switch is kept under the Audio key; the Sound key belongs to the other switch.
    PlayerPrefs::SetInt(SaveKeys::Audio, gc->music);
    SetMusicSettingPanel();
}

void UIManager::PressedLanguageBtnSettingPanel(bool isLeft) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // A damaged save may hold any number; the arrows start from the language it shows.
    const int current = ((gc->language % 3) + 3) % 3;
    // Adding 2 modulo 3 steps back without going negative: left from 0 gives 2, and right from 2
    // gives 0.
    gc->language = isLeft ? (current + 2) % 3 : (current + 1) % 3;
    PlayerPrefs::SetInt(SaveKeys::Language, gc->language);
    // Word prefers the manager's cached words, so the language is applied here before the setters
    // below write their texts.
    if (LanguageManager* lm = LanguageManager::instance) lm->SetLanguageTxt();
    SetControlSettingPanel();
    SetLanguageSettingPanel();
    SetBestScoreTxtMainPanel();
    SetLevelTxtMainPanel();
    SetFbTxtSettingPanel();
    SetInsTxtSettingPanel();
    SetMenuCaptions();
    // The gift caption follows the language too, but only while the menu is active; otherwise the
    // refresh on leaving the settings catches up.
    RefreshGiftButton();
}

void UIManager::PressedFBBtnSettingPanel() {
    BridgeController::Get().ShowFacebook([this] {
        // The flag is tested inside the callback, so later visits still open the page but pay
        // nothing. It is set before the payout, so a repeated callback stops here, and before
        // SetFbTxtSettingPanel, which reads it.
        if (PlayerPrefs::GetInt(SaveKeys::isShareFb) != 0) return;
        PlayerPrefs::SetInt(SaveKeys::isShareFb, 1);
        OnStartEffectGoldGiftPanel(kCoinsForSocialPage);
        SetFbTxtSettingPanel();
        RaiseKey(SaveKeys::ShareGameNTime);
    });
}

void UIManager::PressedInsBtnSettingPanel() {
    BridgeController::Get().ShowInstagram([this] {
        // This page has its own flag, so each of the two pages can pay once, while both raise the
        // same ShareGameNTime counter.
        if (PlayerPrefs::GetInt(SaveKeys::isShareIns) != 0) return;
        PlayerPrefs::SetInt(SaveKeys::isShareIns, 1);
        OnStartEffectGoldGiftPanel(kCoinsForSocialPage);
        SetInsTxtSettingPanel();
        RaiseKey(SaveKeys::ShareGameNTime);
    });
}

void UIManager::PressedYTBtnSettingPanel() {
    // No callback is passed, so this page pays no coins from here.
    BridgeController::Get().SubscribeYtb();
}

void UIManager::PressedTermOfService() {
    OpenUrl(BridgeController::Get().urlTermsOfService);
}

void UIManager::PressedPrivacyPolicy() {
    OpenUrl(BridgeController::Get().urlPrivacyPolicy);
}

void UIManager::SetControlSettingPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    Write(controlTxtSettingPanel, gc->control != 0 ? Word(&LanguageManager::right, &ContentLanguage::right)
                                                   : Word(&LanguageManager::left, &ContentLanguage::left));
}

void UIManager::SetSoundSettingPanel() {
    if (GameController* gc = GameController::instance) ShowSetting(soundSettingPanel, gc->sound);
}

void UIManager::SetMusicSettingPanel() {
    if (GameController* gc = GameController::instance) ShowSetting(musicSettingPanel, gc->music);
}

void UIManager::SetLanguageSettingPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    static const char* const kNames[3] = {"ENG", "RUS", "GER"};
    // The same wrap as in the arrow handler, so the name shown is the one the arrows start from: a
    // stored -1 gives 2 and shows GER. The stored number itself is not corrected here.
    const int index = ((gc->language % 3) + 3) % 3;
    Write(languageTxtSettingPanel, kNames[index]);
}

void UIManager::SetFbTxtSettingPanel() {
    const bool visited = PlayerPrefs::GetInt(SaveKeys::isShareFb) == 1;
    // Before the first paid visit the label keeps the text it has; afterwards it is rewritten in
    // the current language on each call, and the reward picture is hidden.
    if (visited) Write(fbTxtSettingPanel, Word(&LanguageManager::visitUs, &ContentLanguage::visitUs));
    if (Node* reward = fbImgSettingPanel.Get()) reward->SetActive(!visited);
}

void UIManager::SetInsTxtSettingPanel() {
    // Works from the stored flag alone, so it can be called again at any time, as the language
    // change does.
    const bool visited = PlayerPrefs::GetInt(SaveKeys::isShareIns) == 1;
    if (visited) Write(insTxtSettingPanel, Word(&LanguageManager::visitUs, &ContentLanguage::visitUs));
    if (Node* reward = insImgSettingPanel.Get()) reward->SetActive(!visited);
}

void UIManager::SetMenuCaptions() {
    // These captions come straight from the table rather than through Word, and nothing updates
    // them by itself: after a language change this must run again or they keep the old words.
    const ContentLanguage& words = MenuWords();
    Write(termsTxtSettingPanel, words.termsOfService);
    Write(privacyTxtSettingPanel, words.privacyPolicy);
    Write(rateTitleTxt, words.rateTitle);
    Write(rateNowTxt, words.rateNow);
    Write(laterTxt, words.later);
    Write(okNoticeTxt, words.ok);
    Write(rankTxtMainPanel, words.leaderboard);
}

}  // namespace kelvo
