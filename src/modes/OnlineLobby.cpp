#include "modes/OnlineLobby.h"

#include <cstdlib>
#include <exception>

#include "modes/OnlineDuelManager.h"
#include "modes/OnlineTexts.h"
#include "platform/Log.h"
#include "platform/NetLink.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kelvo {

namespace {

constexpr Color kSky = Color::Hex(0x16203A);
constexpr Color kCard = Color::Hex(0x1E2A44);
constexpr Color kCardEdge = Color::Hex(0x3A4C78);
constexpr Color kTeal = Color::Hex(0x1FB5A8);
constexpr Color kOrange = Color::Hex(0xFF8A1C);
constexpr Color kGrey = Color::Hex(0x5C6680);
constexpr Color kGold = Color::Hex(0xFFD23F);
constexpr Color kFail = Color::Hex(0xFF6B5E);
constexpr Color kCaption = Color::Hex(0x9FB3D9);
constexpr Color kOutline = Color::Hex(0x0E1626);

Node* Box(const std::string& name, Node* parent, Vec2 position, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, position, size);
    return n;
}

Text* Label(const std::string& name, Node* parent, const std::string& words, float size,
            Vec2 position, Vec2 box, Color color = Color::White()) {
    Node* n = Box(name, parent, position, box);
    Text* t = n->AddComponent<Text>();
    t->text = words;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->effect = TextEffect::Outline;
    t->effectColor = kOutline;
    t->effectSize = 0.1f;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size * 0.5f;
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, Node* parent, const std::string& caption, Vec2 position,
                   Vec2 size, Color color, std::function<void()> pressed) {
    Node* n = Box(name, parent, position, size);
    Image* face = n->AddComponent<Image>();
    face->shape = ImageShape::RoundedRect;
    face->cornerRadius = 28;
    face->color = color;
    face->outlineWidth = 5;
    face->outlineColor = Color::Lerp(color, Color::Black(), 0.35f);
    Button* b = n->AddComponent<Button>();
    b->onClick.AddListener(std::move(pressed));
    Label("caption", n, caption, 52, {0, 0}, {size.x - 40, size.y - 24});
    return b;
}

InputField* Field(const std::string& name, Node* parent, const std::string& hint, Vec2 position,
                  Vec2 size) {
    Node* n = Box(name, parent, position, size);
    Image* well = n->AddComponent<Image>();
    well->shape = ImageShape::RoundedRect;
    well->cornerRadius = 20;
    well->color = Color::Hex(0x0E1626);
    well->outlineWidth = 4;
    well->outlineColor = kCardEdge;
    InputField* field = n->AddComponent<InputField>();
    Text* shown = Label("text", n, "", 48, {0, 0}, {size.x - 48, size.y - 16});
    shown->richText = false;
    shown->alignment = TextAnchor::MiddleLeft;
    Text* placeholder =
        Label("placeholder", n, hint, 40, {0, 0}, {size.x - 48, size.y - 16}, kGrey);
    placeholder->alignment = TextAnchor::MiddleLeft;
    placeholder->effect = TextEffect::None;
    field->textComponent = shown;
    field->placeholder = placeholder;
    field->characterLimit = 80;
    return field;
}

Node* Panel(const std::string& name, Node* parent, Node* back) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<RectTransform>()->Stretch();
    if (back) n->AddComponent<BackControl>()->button = back;
    return n;
}

uint16_t SavedPort() {
    const int saved = PlayerPrefs::GetInt(OnlineLobby::hostPortKey, 0);
    return saved >= 1024 && saved <= 65535 ? uint16_t(saved) : OnlineDefaultPort();
}

}  // namespace

void OnlineLobby::RegisterScene() {
    SceneManager::Register(OnlineDuelManager::lobbyScene, [](Scene&) {
        try {
            Node::Create("OnlineLobby")->AddComponent<OnlineLobby>();
        } catch (const std::exception& e) {
            Log::Error("scene \"", OnlineDuelManager::lobbyScene,
                       "\" could not be built: ", e.what());
        }
    });
}

bool OnlineLobby::ParseAddress(const std::string& raw, uint16_t defaultPort, std::string& host,
                               uint16_t& port) {
    std::string text = raw;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(text.begin());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            portText = rest.substr(1);
            if (portText.empty()) return false;
        }
    } else {
        const size_t colon = text.find(':');
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
            host = text;  // a bare IPv6 address
        } else if (colon != std::string::npos) {
            host = text.substr(0, colon);
            portText = text.substr(colon + 1);
            if (portText.empty()) return false;
        } else {
            host = text;
        }
    }
    if (host.empty() || host.find_first_of(" \t/") != std::string::npos) return false;
    if (portText.empty()) {
        port = defaultPort;
        return true;
    }
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(portText.c_str(), nullptr, 10);
    if (value < 1 || value > 65535) return false;
    port = uint16_t(value);
    return true;
}

void OnlineLobby::Awake() {
    if (!instance) instance = this;
    Build();
}

void OnlineLobby::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void OnlineLobby::Build() {
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->transform.localPosition = {0, 0, -10};
    cameraNode->AddComponent<Camera>()->backgroundColor = kSky;
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<RectTransform>();

    Node* sky = Node::Create("sky", canvasNode);
    sky->AddComponent<RectTransform>()->Stretch();
    Image* gradient = sky->AddComponent<Image>();
    gradient->shape = ImageShape::Gradient;
    gradient->cornerRadius = 0;
    gradient->color = Color::Hex(0x0E1626);
    gradient->gradientColor = Color::Hex(0x2B4C7E);
    gradient->raycastTarget = false;

    Node* card = Box("card", canvasNode, {0, -30}, {1280, 820});
    Image* face = card->AddComponent<Image>();
    face->shape = ImageShape::RoundedRect;
    face->cornerRadius = 40;
    face->color = kCard;
    face->outlineWidth = 5;
    face->outlineColor = kCardEdge;
    face->raycastTarget = false;

    Node* ribbon = Box("ribbon", card, {0, 410}, {760, 130});
    Image* band = ribbon->AddComponent<Image>();
    band->shape = ImageShape::RoundedRect;
    band->cornerRadius = 30;
    band->color = kOrange;
    band->outlineWidth = 5;
    band->outlineColor = Color::Hex(0xB85A08);
    band->raycastTarget = false;
    titleText = Label("title", ribbon, OnlineText("title"), 72, {0, 0}, {700, 110});

    messageText = Label("message", card, "", 38, {0, -250}, {1160, 90}, kFail);

    // Main: host, join, the port, back.
    Node* back = nullptr;
    mainView = Panel("main", card, nullptr);
    hostButton = MakeButton("hostButton", mainView.Get(), OnlineText("host"), {0, 220}, {640, 140},
                            kTeal, [this] { PressedHost(); })
                     ->node;
    joinButton = MakeButton("joinButton", mainView.Get(), OnlineText("join"), {0, 60}, {640, 140},
                            kOrange, [this] { PressedJoin(); })
                     ->node;
    Label("portCaption", mainView.Get(), OnlineText("port"), 40, {-150, -100}, {260, 80}, kCaption)
        ->alignment = TextAnchor::MiddleRight;
    portField = Field("portField", mainView.Get(), std::to_string(OnlineDefaultPort()), {110, -100},
                      {240, 96});
    portField->characterLimit = 5;
    portField->SetTextWithoutNotify(std::to_string(SavedPort()));
    back = MakeButton("backButton", mainView.Get(), OnlineText("back"), {0, -340}, {300, 110},
                      kGrey, [this] { PressedBack(); })
               ->node;
    backButton = back;
    mainView->AddComponent<BackControl>()->button = back;

    // Hosting: the address to give, waiting, cancel.
    cancelButton = nullptr;
    Node* cancelHost = nullptr;
    hostView = Panel("hosting", card, nullptr);
    statusText = Label("status", hostView.Get(), "", 44, {0, 220}, {1160, 120}, kCaption);
    addressText = Label("address", hostView.Get(), "", 76, {0, 50}, {1160, 200}, kGold);
    cancelHost = MakeButton("cancelButton", hostView.Get(), OnlineText("cancel"), {0, -150},
                            {420, 130}, kGrey, [this] { PressedCancel(); })
                     ->node;
    cancelButton = cancelHost;
    hostView->AddComponent<BackControl>()->button = cancelHost;

    // The join form: the friend's address, join, back.
    joinView = Panel("joinForm", card, nullptr);
    Label("prompt", joinView.Get(), OnlineText("joinPrompt"), 46, {0, 210}, {1160, 90}, kCaption);
    addressField =
        Field("addressField", joinView.Get(), OnlineText("joinHint"), {0, 80}, {960, 120});
    addressField->SetTextWithoutNotify(PlayerPrefs::GetString(joinAddressKey, ""));
    connectButton = MakeButton("connectButton", joinView.Get(), OnlineText("join"), {180, -100},
                               {440, 140}, kOrange, [this] { PressedConnect(); })
                        ->node;
    formBackButton = MakeButton("formBackButton", joinView.Get(), OnlineText("back"), {-300, -100},
                                {340, 130}, kGrey, [this] { ShowView(View::Main); })
                         ->node;
    joinView->AddComponent<BackControl>()->button = formBackButton.Get();

    // Joining: calling the friend, cancel.
    joiningView = Panel("joining", card, nullptr);
    Label("calling", joiningView.Get(), "", 52, {0, 120}, {1160, 120}, kCaption)->node->name =
        "calling";
    Node* cancelJoin = MakeButton("cancelButton", joiningView.Get(), OnlineText("cancel"),
                                  {0, -150}, {420, 130}, kGrey, [this] { PressedCancel(); })
                           ->node;
    joiningView->AddComponent<BackControl>()->button = cancelJoin;
    ShowView(View::Main);
}

void OnlineLobby::Start() {
    // Back from a duel: why it ended.
    if (OnlineDuelManager* duel = OnlineDuelManager::Get()) ShowMessage(duel->Message());
}

void OnlineLobby::ShowView(View view) {
    view_ = view;
    const Handle<Node>* views[] = {&mainView, &hostView, &joinView, &joiningView};
    for (int i = 0; i < 4; ++i)
        if (Node* n = views[i]->Get()) n->SetActive(i == int(view));
}

void OnlineLobby::ShowMessage(const std::string& text) {
    if (Text* t = messageText.Get()) t->text = text;
}

void OnlineLobby::PressedHost() {
    uint16_t port = 0;
    const std::string typed = portField ? portField->text : "";
    std::string ignored;
    if (!ParseAddress("x:" + typed, OnlineDefaultPort(), ignored, port) || port < 1024) {
        ShowMessage(OnlineText("badAddress"));
        return;
    }
    PlayerPrefs::SetInt(hostPortKey, port);
    OnlineDuelManager& duel = OnlineDuelManager::Ensure();
    std::string error;
    if (!duel.Host(port, error)) {
        ShowMessage(Filled(OnlineText("portInUse"), "{port}", std::to_string(port)));
        Log::Warn("online: cannot host on port ", port, ": ", error);
        return;
    }
    ShowMessage("");
    std::vector<std::string> addresses = LocalAddresses();
    std::string shown;
    for (size_t i = 0; i < addresses.size() && i < 2; ++i)
        shown += (i ? "\n" : "") + addresses[i] + ":" + std::to_string(duel.Port());
    if (Text* s = statusText.Get())
        s->text = OnlineText(shown.empty() ? "hostNoAddress" : "hostWaiting");
    if (shown.empty()) shown = "127.0.0.1:" + std::to_string(duel.Port());
    if (Text* a = addressText.Get()) a->text = shown;
    ShowView(View::Hosting);
}

void OnlineLobby::PressedJoin() {
    ShowMessage("");
    ShowView(View::JoinForm);
}

void OnlineLobby::PressedConnect() {
    std::string host;
    uint16_t port = 0;
    const std::string typed = addressField ? addressField->text : "";
    if (!ParseAddress(typed, OnlineDefaultPort(), host, port)) {
        ShowMessage(OnlineText("badAddress"));
        return;
    }
    PlayerPrefs::SetString(joinAddressKey, typed);
    ShowMessage("");
    if (Node* calling = joiningView ? joiningView->FindDeep("calling") : nullptr)
        if (Text* t = calling->GetComponent<Text>())
            t->text = Filled(OnlineText("joining"), "{address}", typed);
    OnlineDuelManager::Ensure().Join(host, port);
    ShowView(View::Joining);
}

void OnlineLobby::PressedCancel() {
    if (OnlineDuelManager* duel = OnlineDuelManager::Get()) duel->Cancel();
    ShowView(View::Main);
}

void OnlineLobby::PressedBack() {
    if (OnlineDuelManager* duel = OnlineDuelManager::Get()) duel->Cancel();
    SceneManager::LoadScene(OnlineDuelManager::matchScene);
}

void OnlineLobby::Update() {
    OnlineDuelManager* duel = OnlineDuelManager::Get();
    if (!duel) return;
    // A wait that ended without a duel: back to where it began, saying why.
    if (duel->GetState() == OnlineDuelManager::State::Idle &&
        (view_ == View::Hosting || view_ == View::Joining)) {
        ShowMessage(duel->Message());
        ShowView(view_ == View::Hosting ? View::Main : View::JoinForm);
    }
}

bool OnlineLobby::AutoPlayStep(bool host, const std::string& address, uint16_t port,
                               const std::function<bool(Node*)>& tap) {
    if (host) {
        if (view_ != View::Main) return false;
        if (InputField* f = portField.Get()) f->SetTextWithoutNotify(std::to_string(port));
        return tap(hostButton.Get());
    }
    if (view_ == View::Main) {
        tap(joinButton.Get());
        return false;
    }
    if (view_ != View::JoinForm) return false;
    if (InputField* f = addressField.Get())
        f->SetTextWithoutNotify(address + ":" + std::to_string(port));
    return tap(connectButton.Get());
}

}  // namespace kelvo
