#pragma once
// RemoteConfig: the start-up check of the hosted services and the remote settings. One object
// for the whole run (it survives scene loads; a second copy removes itself).
//
// The services are "available" when the data folder takes a new file: usage statistics can be
// kept. Then "app_open" is logged, the bridge's `isCheckServices` is set and the remote settings
// are fetched from the address of --remote-config (or KELVO_REMOTE_CONFIG): an http(s) address
// or a file. The document is one JSON object with keys "android_" + the setting's name; each
// setting it holds is checked and stored, a setting it lacks keeps its stored copy, and a bad
// document or value changes nothing it does not name. When the folder is not writable the game
// plays on offline: one error line, no statistics and no fetch.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

namespace kelvo {

class RemoteConfig : public Component {
public:
    enum class DependencyStatus { Pending, Available, UnavailableOther };

    static inline RemoteConfig* instance = nullptr;

    /// Where the settings come from; set by the command line before the object starts. Empty:
    /// the fetch fails softly.
    static inline std::string address;
    /// The folder the services write to (the data folder); empty: not writable.
    static inline std::string dataFolder;
    /// Seconds a web fetch may take in all (tests shorten it).
    static inline double fetchSeconds = 5;

    /// The prefix of every remote key.
    std::string platform = "android_";
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    /// Never set: kept for the settings' readers.
    bool isloadDataComplete = false;
    /// The check has ended, either way (the loading screen waits for this, not for success).
    bool isCheckFinished = false;
    /// A fetch is on its way.
    bool isFetching = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Checks the folder and, when it takes a file, fetches the settings.
    void CheckServices();
    /// Applies a fetched document (its text); false, with an error line naming `source`, when
    /// it is not one JSON object. Bad values are skipped one by one.
    bool ApplyDocument(const std::string& text, const std::string& source);

private:
    void Fetch();
    void OnFetched(bool ok, const std::string& body, const std::string& error);
};

}  // namespace kelvo
