#pragma once
// Usage statistics kept on this computer: one JSON object a line in DATA_DIR/analytics.jsonl,
// events `{"time","user","name","params"}` and user properties `{"time","user","property",
// "value"}`, times in UTC ISO 8601. Nothing is uploaded.
//
// Nothing reaches the file before the player has answered the consent question: until then the
// lines wait in memory (each with the time it happened), are written on a yes and dropped on a
// no. A line that would take the file past 1 MiB first moves the file aside to
// analytics.1.jsonl (older ones move up a number), so no byte already written is lost. A write
// that fails logs one error line and the game plays on.
#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace kelvo {

class Analytics {
public:
    enum class Consent { Unanswered, Granted, Refused };

    /// File lines grow up to this many bytes before the file is moved aside.
    static constexpr size_t kFileLimitBytes = size_t(1) << 20;
    /// Lines held while the player has not answered; the oldest go first beyond this.
    static constexpr size_t kHeldLimit = 2000;

    /// Writes into `dataDir` from now on (empty: the lines are kept nowhere). Forgets the consent
    /// and the held lines of an earlier start.
    static void Open(const std::string& dataDir);
    /// Back to the first state (no folder, unanswered, no user): tests.
    static void Reset();

    static void SetConsent(Consent consent);
    static Consent GetConsent();
    /// The anonymous id written into every line.
    static void SetUserId(const std::string& id);
    static const std::string& UserId();
    /// A fresh 128-bit id in hex, drawn from the system's entropy (never from the game's seeded
    /// source, so two players seeded alike still differ).
    static std::string NewUserId();

    static void LogEvent(const std::string& name,
                         const nlohmann::json& params = nlohmann::json::object());
    static void SetUserProperty(const std::string& name, const std::string& value);

    /// Lines waiting for the consent answer.
    static size_t HeldCount();
    /// The last lines accepted (written, or held), newest last: the debug overlay and tests.
    static const std::deque<nlohmann::json>& Recent();
    /// The file the lines go to (empty without a folder).
    static std::string FilePath();
    /// UTC ISO 8601 text of a time in seconds since the epoch, "2024-05-01T12:30:00Z".
    static std::string IsoTime(double secondsSinceEpoch);
};

}  // namespace kelvo
