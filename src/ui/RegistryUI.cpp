/*
 * Runs a name panel that opens in one of two modes picked in OnStart: a new player sees a
 * generated name with the guest and social buttons, a registered one sees the stored name with the
 * confirm button. The guest and confirm handlers hand the name to BridgeLeaderBoard, then reach
 * the profile through LeaderBoardUI::instance and hide the panel. The social path ends elsewhere:
 * the callback set in Awake leads to ConnectFBSuccessfull. Back hides the panel and stores
 * nothing.
 */
#include "ui/RegistryUI.h"

#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/SocialClient.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/BridgeLeaderBoard.h"
#include "services/FacebookController.h"
#include "services/LeaderboardNames.h"
#include "ui/LeaderBoardUI.h"

namespace kelvo {

namespace {
void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}
void ShowButton(const Handle<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->node->SetActive(shown);
}
}  // namespace

void RegistryUI::Awake() {
    if (!ClaimSingleInstance(this)) return;
    Wire(guestButton, [this] { PressedGuestBtn(); });
    Wire(socialButton, [this] { PressedSocialBtn(); });
    Wire(confirmButton, [this] { PressedConfirmBtn(); });
    Wire(backButton, [this] { PressedBackBtn(); });
    // Looks the instance up when the login arrives instead of capturing `this`, which would dangle
    // if the login came after the component was destroyed.
    FacebookController::Get().onFirstLogin = [] {
        if (RegistryUI* r = RegistryUI::instance) r->ConnectFBSuccessfull();
    };
}

void RegistryUI::OnDestroy() {
    ReleaseSingleInstance(this);
}

void RegistryUI::OnStart(bool isEdit) {
    Show(panel, true);
    // Written at each opening, so the labels follow the language of the moment; without a
    // leaderboard panel they keep the text they have.
    if (LeaderBoardUI* ui = LeaderBoardUI::instance) {
        Write(txtTitle, ui->Word(kWordRegistryTitle));
        Write(txtHint, ui->Word(kWordRegistryHint));
        Write(txtGuest, ui->Word(kWordGuest));
        Write(txtConfirm, ui->Word(kWordConfirm));
        Write(txtSocial, ui->Word(kWordSocial));
    }
    InputField* field = input.Get();
    if (field) field->characterLimit = kMaxNameChars;
    if (isEdit) {
        if (field) field->SetTextWithoutNotify(BridgeLeaderBoard::Get().GetMyName());
        ShowButton(guestButton, false);
        ShowButton(socialButton, false);
        ShowButton(confirmButton, true);
        return;
    }
    // Always seven digits, as in "user4821973". It is kept in generatedName as well as in the
    // field, because the player can clear the field.
    generatedName = "user" + std::to_string(Random::Range(1000000, 9000000));
    if (field) field->SetTextWithoutNotify(generatedName);
    ShowButton(guestButton, true);
    // No social button where the device has no social client.
    ShowButton(socialButton, GetSocialClient().IsAvailable());
    ShowButton(confirmButton, false);
}

void RegistryUI::PressedGuestBtn() {
    InputField* field = input.Get();
    // A missing field, or text that CleanName reduces to nothing, falls back to the generated
    // name. The name is stored before the profile opens, so it is in place by then.
    std::string name = CleanName(field ? field->text : std::string());
    if (name.empty()) name = generatedName;
    BridgeLeaderBoard::Get().SetMyName(name);
    if (LeaderBoardUI* ui = LeaderBoardUI::instance) ui->OnStartProfile();
    Show(panel, false);
}

void RegistryUI::PressedSocialBtn() {
    // The panel is left open here; closing it belongs to ConnectFBSuccessfull, which waits for
    // onFirstLogin.
    BridgeLeaderBoard::Get().ConnectFB();
}

void RegistryUI::PressedConfirmBtn() {
    if (InputField* field = input.Get()) BridgeLeaderBoard::Get().SetMyName(field->text);
    if (LeaderBoardUI* ui = LeaderBoardUI::instance) ui->RefreshProfile();
    Show(panel, false);
}

void RegistryUI::PressedBackBtn() {
    Show(panel, false);
}

void RegistryUI::ConnectFBSuccessfull() {
    if (LeaderBoardUI* ui = LeaderBoardUI::instance) ui->OnStartProfile();
    Show(panel, false);
}

KELVO_REGISTER_COMPONENT(RegistryUI, "RegistryUI", [](FieldReader& r, RegistryUI& c) {
    r.Ref("panel", c.panel);
    r.Ref("input", c.input);
    r.Ref("guestButton", c.guestButton);
    r.Ref("socialButton", c.socialButton);
    r.Ref("confirmButton", c.confirmButton);
    r.Ref("backButton", c.backButton);
    r.Ref("txtTitle", c.txtTitle);
    r.Ref("txtHint", c.txtHint);
    r.Ref("txtGuest", c.txtGuest);
    r.Ref("txtConfirm", c.txtConfirm);
    r.Ref("txtSocial", c.txtSocial);
});

}  // namespace kelvo
