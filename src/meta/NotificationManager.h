#pragma once
// NotificationManager: the reminders that invite the player back. Leaving the game schedules
// twelve of them, from one day to thirty days after the moment the player left; starting the
// game or coming back removes every pending one, so the schedule always counts from the last
// departure. One scene object (a second copy removes itself).
#include <string>
#include <vector>

#include "platform/Component.h"

namespace kelvo {

class NotificationManager : public Component {
public:
    static inline NotificationManager* instance = nullptr;

    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* ReminderChannelId = "reminder_channel1";

    /// Days after leaving at which a reminder is due.
    std::vector<int> dayPush = {1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
    /// Texts of the reminders due on days 1, 2, 4, 6 and 8; any later day takes the last pair.
    std::vector<std::string> notificationTitles = {"New day <3",         "Are you bored? :((((",
                                                   "Are you ready? 😎;P", "Stressed?",
                                                   "Please HELP!",       "We miss you!"};
    std::vector<std::string> notificationMessages = {
        "Hey! Don't miss your login reward today!",
        "I Miss You",
        "Join the fierce battle!",
        "Why not relax with game!! 🎮",
        "Play Kelvo now!",
        "We have been apart for a long time. Come back to now! 👻"};
    std::string eventIconName = "alarm";
    std::string eventLargeIconName = "icon_1";
    std::string retentionIconName = "icon_0";
    std::string retentionLargeIconName = "icon_1";
    /// Adds a quick test schedule (seconds and minutes away) at start and on leaving.
    bool _testNoti = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;

    /// Hands one reminder to the service; `deliveryUtc` in seconds since the epoch.
    void SendNotification(const std::string& title, const std::string& body, double deliveryUtc,
                          int badgeNumber = -1, bool reschedule = false,
                          const std::string& channelId = "", const std::string& smallIcon = "",
                          const std::string& largeIcon = "");
    /// A news reminder `seconds` from now.
    void PushNotificalion(const std::string& titles, const std::string& bodys, double seconds);
    /// The retention reminder `timePush` hours from now.
    void RetentionReminderHour(double timePush);

    /// The day reminders, due at the given local time of day `days` later.
    void ScheduleDayReminders();

private:
    void TestSchedule();
    std::string NextTag();
    int sequence_ = 0;
    /// Reminders were set on leaving and not yet removed.
    bool pending_ = false;
};

}  // namespace kelvo
