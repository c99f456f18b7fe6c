/*
 * Turns the game's pause and resume notifications into a schedule of local reminders. Start
 * registers the channels and clears what an earlier run left; each pause then clears the schedule
 * and builds the day reminders afresh, and the next resume clears them again. The pending_ flag
 * carries that state between the two calls. Timed messages from other callers share the same
 * service through SendNotification, so a pause that clears the schedule drops them too.
 */
#include "meta/NotificationManager.h"

#include <cstdio>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

namespace {

// The texts' row for a day: days 1, 2, 4, 6 and 8 have their own, later days share the last.
size_t TextRow(int day) {
    // Days between the listed ones, such as 3 or 5, also fall to the last row, so a new entry in
    // dayPush needs its own case to get its own text.
    switch (day) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 6:
            return 3;
        case 8:
            return 4;
        default:
            return 5;
    }
}

}  // namespace

void NotificationManager::Awake() {
    ClaimSingleInstance(this);
}

void NotificationManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void NotificationManager::Start() {
    // A second copy must not touch the schedule the claimed instance looks after.
    if (instance != this) return;
    LocalNotifications& service = LocalNotifications::Get();
    service.Initialize({
        {ChannelId, "Game Alerts", "Game notifications"},
        {NewsChannelId, "News", "News and Events"},
        {ReminderChannelId, "Reminders", "Reminder notifications"},
    });
    service.CancelAll();
    if (_testNoti) TestSchedule();
}

void NotificationManager::OnApplicationPause(bool pauseStatus) {
    if (instance != this) return;
    LocalNotifications& service = LocalNotifications::Get();
    // Coming back removes what leaving set; what an earlier run left was removed at start.
    if (!pauseStatus && !pending_) return;
    // Cancelling comes before scheduling, because it would otherwise wipe the new reminders. It
    // also keeps two pauses in a row from stacking two sets.
    service.CancelAll();
    // Cleared before the early return, so a pause with an uninitialised service leaves nothing for
    // the next resume to cancel.
    pending_ = false;
    if (!pauseStatus || !service.IsInitialized()) return;
    if (_testNoti) TestSchedule();
    ScheduleDayReminders();
    pending_ = true;
}

std::string NotificationManager::NextTag() {
    // The "n" prefix keeps these tags apart from the "d" tags of the day reminders.
    return "n" + std::to_string(++sequence_);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           double deliveryUtc, int badgeNumber, bool reschedule,
                                           const std::string& channelId,
                                           const std::string& smallIcon,
                                           const std::string& largeIcon) {
    LocalNotification n;
    n.title = title;
    n.body = body;
    n.group = channelId.empty() ? ChannelId : channelId;
    n.deliveryUtc = deliveryUtc;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.autoCancel = true;
    // Zero or a negative count, such as the default -1, leaves the badge field as
    // LocalNotification sets it.
    if (badgeNumber > 0) n.badgeNumber = badgeNumber;
    n.reschedule = reschedule;
    n.tag = NextTag();
    LocalNotifications::Get().Schedule(n);
}

void NotificationManager::ScheduleDayReminders() {
    const std::tm now = DeviceClock::NowLocalTm();
    for (int day : dayPush) {
        // The same local hour and minute `day` calendar days on; the date rolls over months and
        // years, and a daylight-saving change keeps the wall-clock time.
        LocalDateTime at;
        at.year = now.tm_year + 1900;
        at.month = now.tm_mon + 1;
        // May run past the month's end: leaving on 30 January with day 2 gives 32, which timegm
        // below turns into 1 February.
        at.day = now.tm_mday + day;
        at.hour = now.tm_hour;
        at.minute = now.tm_min;
        at.second = 0;
        std::tm norm{};
        norm.tm_year = at.year - 1900;
        norm.tm_mon = at.month - 1;
        norm.tm_mday = at.day;
        norm.tm_hour = 12;
        // Called only for its side effect of normalising the fields; the returned time is dropped.
        // It works in UTC, so no daylight-saving shift can move the date.
        timegm(&norm);
        at.year = norm.tm_year + 1900;
        at.month = norm.tm_mon + 1;
        at.day = norm.tm_mday;
        // Day 10 gives row 5; with only three titles it becomes 2, and the body is then picked
        // from that lowered row.
        const size_t row = std::min(TextRow(day), notificationTitles.size() - 1);
        LocalNotification n;
        n.title = notificationTitles[row];
        n.body = notificationMessages[std::min(row, notificationMessages.size() - 1)];
        n.group = ChannelId;
        n.deliveryUtc = DeviceClock::UtcOfLocal(at);
        n.smallIcon = eventIconName;
        n.largeIcon = eventLargeIconName;
        char tag[8];
        // Day 1 gives "d01" and day 30 "d30", so a day keeps the same tag in each schedule.
        std::snprintf(tag, sizeof tag, "d%02d", day);
        n.tag = tag;
        LocalNotifications::Get().Schedule(n);
    }
}

void NotificationManager::PushNotificalion(const std::string& titles, const std::string& bodys,
                                           double seconds) {
    SendNotification(titles, bodys, DeviceClock::NowUtc() + seconds, -1, false, NewsChannelId,
                     retentionIconName, retentionLargeIconName);
}

void NotificationManager::RetentionReminderHour(double timePush) {
    // Fractions of an hour work: 1.5 becomes 5400 seconds.
    SendNotification("Time to train your brain! 🧠", "Play a game!",
                     DeviceClock::NowUtc() + timePush * 3600, -1, false, ChannelId);
}

void NotificationManager::TestSchedule() {
    // Read once, so all the test delays count from the same moment.
    const double now = DeviceClock::NowUtc();
    for (int n : {30, 70, 100})
        SendNotification("Please HELP! 👻",
                         "You've been away for " + std::to_string(n) + " seconds 🦋", now + n, -1,
                         false, ReminderChannelId);
    const int minute = DeviceClock::NowLocalTm().tm_min;
    for (int m : {minute + 2, minute + 3})
        SendNotification("Please HELP! 👻",
                         "You've been away for " + std::to_string(m) + " minutes 🦋",
                         now + m * 60.0, -1, false, ReminderChannelId);
}

KELVO_REGISTER_COMPONENT(NotificationManager, "NotificationManager",
                         [](FieldReader& r, NotificationManager& c) {
                             // The only field read from content here; the days, texts and icons
                             // keep their defaults from the class.
                             r.Field("_testNoti", c._testNoti);
                         });

}  // namespace kelvo
