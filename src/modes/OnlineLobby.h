#pragma once
// OnlineLobby: the online duel's lobby scene ("LoadingOnlineScene"), opened by the main menu's
// online button. From it a player hosts a duel (the address and port to give a friend are shown
// while it waits, with a cancel) or joins one (the friend's host:port, remembered from the last
// time); a failure says why in plain words and the lobby stays. Back returns to the menu.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Node;
class Text;
class InputField;

class OnlineLobby : public Component {
public:
    static inline OnlineLobby* instance = nullptr;
    enum class View { Main, Hosting, JoinForm, Joining };

    /// Registers the lobby scene.
    static void RegisterScene();

    /// The remembered join address, and the port a host listens on.
    static constexpr const char* joinAddressKey = "OnlineJoinAddress";
    static constexpr const char* hostPortKey = "OnlineHostPort";

    /// The buttons and fields, for the built-in player and the tests.
    Handle<Node> hostButton, joinButton, backButton, cancelButton, connectButton, formBackButton;
    Handle<InputField> portField, addressField;
    Handle<Text> statusText, addressText, messageText, titleText;
    Handle<Node> mainView, hostView, joinView, joiningView;

    View CurrentView() const { return view_; }

    void PressedHost();
    void PressedJoin();
    void PressedConnect();
    void PressedCancel();
    void PressedBack();

    /// The built-in player's next step towards hosting on `port` or joining `address`:`port`,
    /// tapping through `tap`; true once the last button (Host, or the join form's Join) is tapped.
    bool AutoPlayStep(bool host, const std::string& address, uint16_t port,
                      const std::function<bool(Node*)>& tap);

    /// Splits "host:port" (a bare host takes `defaultPort`; [v6]:port for IPv6); false for text
    /// that names no host or a port outside 1..65535.
    static bool ParseAddress(const std::string& text, uint16_t defaultPort, std::string& host,
                             uint16_t& port);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowView(View view);
    void ShowMessage(const std::string& text);
    View view_ = View::Main;
};

}  // namespace kelvo
