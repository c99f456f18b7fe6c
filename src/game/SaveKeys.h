#pragma once
// Every key the game saves under, spelled exactly as it is stored. Saves from earlier versions
// use these texts, so a key is never renamed.

namespace kelvo::SaveKeys {

// Progress, items and settings.
inline constexpr char Level[] = "Level";
inline constexpr char CurScore[] = "CurScore";
inline constexpr char BestScore[] = "BestScore";
inline constexpr char Gold[] = "Gold";
inline constexpr char MaxGold[] = "MaxGold";
inline constexpr char Heal[] = "Heal";
inline constexpr char Shield[] = "Shield";
inline constexpr char CurBow[] = "CurBow";
inline constexpr char CurOutfit[] = "CurOutfit";
inline constexpr char BowUnlocked[] = "BowUnlocked";
inline constexpr char BowLevel[] = "BowLevel";
inline constexpr char OutfitUnlocked[] = "OutfitUnlocked";
inline constexpr char OutfitLevel[] = "OutfitLevel";
inline constexpr char IsPlayTutorial[] = "IsPlayTutorial";
inline constexpr char Control[] = "Control";
// Sound and Audio are two separate keys; a value written under one is not seen through the other.
inline constexpr char Sound[] = "Sound";
inline constexpr char Audio[] = "Audio";
inline constexpr char Language[] = "Language";
inline constexpr char IsFirstPlay[] = "IsFirstPlay";
inline constexpr char Noel2021[] = "Noel2021";

// Campaign black list.
inline constexpr char StartLv[] = "StartLv";
inline constexpr char EndLv[] = "EndLv";
inline constexpr char BowBoss[] = "BowBoss";
inline constexpr char OutfitBoss[] = "OutfitBoss";
inline constexpr char IsFreeRefresh[] = "IsFreeRefresh";

// Survival.
inline constexpr char IsPlaySurvival[] = "IsPlaySurvival";
// The campaign's own key is the bare text Level, so the survival level is stored apart from it.
inline constexpr char LevelSurvival[] = "LevelSurvival";
inline constexpr char MaxLevelSurvival[] = "MaxLevelSurvival";
inline constexpr char IsPassSurvival[] = "IsPassSurvival";
inline constexpr char DataSurvival[] = "DataSurvival";
inline constexpr char PointSurvival[] = "PointSurvival";

// Halloween mode, all reset on a new day. The heal key really ends with one space: a key without
// it is a different key that nothing reads..
inline constexpr char Goldhalloween[] = "Goldhalloween";
// The closing space makes the text 14 characters long. Trimming it, in this literal or when the
// key is passed on, would lead to another entry. The H of Halloween is a capital here but small in
// Goldhalloween.
inline constexpr char HealHalloween[] = "HealHalloween ";
inline constexpr char ShieldHalloween[] = "ShieldHalloween";

// Christmas event.
inline constexpr char IsRewardNoel[] = "IsRewardNoel";
inline constexpr char LastOpenDayNoel[] = "LastOpenDayNoel";
inline constexpr char IsFirstGetGiftNoel[] = "IsFirstGetGiftNoel";
inline constexpr char CountGiftNoel1[] = "CountGiftNoel1";
inline constexpr char CountGiftNoel2[] = "CountGiftNoel2";
inline constexpr char CountGiftNoel3[] = "CountGiftNoel3";
inline constexpr char GiftNoel1[] = "GiftNoel1";
inline constexpr char GiftNoel2[] = "GiftNoel2";
inline constexpr char GiftNoel3[] = "GiftNoel3";
inline constexpr char TimeGift1[] = "TimeGift1";
inline constexpr char TimeGift2[] = "TimeGift2";
inline constexpr char TimeGift3[] = "TimeGift3";
inline constexpr char CountGiftNoelIngame[] = "CountGiftNoelIngame";

// Main-menu gift, rewards and video offers.
inline constexpr char TimeOfGift[] = "TimeOfGift";
// Differs from TimeOfGift above by two letters and from TimeGift1 to TimeGift3 by the missing
// number; all five are separate entries.
inline constexpr char TimeGift[] = "TimeGift";
inline constexpr char CountWatchAdsBonus[] = "CountWatchAdsBonus";
inline constexpr char IDBowBonusWatAdsBonusPanel[] = "IDBowBonusWatAdsBonusPanel";
inline constexpr char IsReceiveRecompense[] = "IsReceiveRecompense";
inline constexpr char IsRate[] = "IsRate";
// This key and the next start with a small i, unlike IsRate. Case is part of the text, so evening
// it out would change the key.
inline constexpr char isShareFb[] = "isShareFb";
inline constexpr char isShareIns[] = "isShareIns";

// Daily bonus and missions.
inline constexpr char Day[] = "Day";
// Daily bonus, missions and Christmas event have separate keys here: LastOpenDay,
// LastOpenDayMission and LastOpenDayNoel. Using one for another would let one feature overwrite
// the other's value.
inline constexpr char LastOpenDay[] = "LastOpenDay";
inline constexpr char IsFirstGetGift[] = "IsFirstGetGift";
inline constexpr char IsFirstMission[] = "IsFirstMission";
inline constexpr char LastOpenDayMission[] = "LastOpenDayMission";
inline constexpr char DayMission[] = "DayMission";
// Day1 to Day7 are separate from Day, which has no number. DayKeys lists them, so an added or
// removed key must be matched there.
inline constexpr char Day1[] = "Day1";
inline constexpr char Day2[] = "Day2";
inline constexpr char Day3[] = "Day3";
inline constexpr char Day4[] = "Day4";
inline constexpr char Day5[] = "Day5";
inline constexpr char Day6[] = "Day6";
inline constexpr char Day7[] = "Day7";
inline constexpr char Day1Week[] = "Day1Week";
inline constexpr char Day2Week[] = "Day2Week";
inline constexpr char Day3Week[] = "Day3Week";
inline constexpr char Day4Week[] = "Day4Week";
inline constexpr char Day5Week[] = "Day5Week";
inline constexpr char Day6Week[] = "Day6Week";
inline constexpr char Day7Week[] = "Day7Week";
inline constexpr char CountMission[] = "CountMission";
inline constexpr char IsRewarded[] = "IsRewarded";
inline constexpr char PlayModeCampainNTime[] = "PlayModeCampainNTime";
inline constexpr char PlayMode2PlayerNTime[] = "PlayMode2PlayerNTime";
inline constexpr char WinAbsoluteNTime[] = "WinAbsoluteNTime";
inline constexpr char CountPassLevel[] = "CountPassLevel";
inline constexpr char UseNHeal[] = "UseNHeal";
inline constexpr char UseNShield[] = "UseNShield";
inline constexpr char ShareGameNTime[] = "ShareGameNTime";
inline constexpr char WatchAds[] = "WatchAds";

// Lifetime counters of the outfit missions.
inline constexpr char ArrowShootedCount[] = "ArrowShootedCount";
inline constexpr char HeadshotCount[] = "HeadshotCount";
inline constexpr char EnemyCount[] = "EnemyCount";

// Clock.
inline constexpr char FirstLoginDay[] = "FirstLoginDay";
inline constexpr char FirstLoginWeek[] = "FirstLoginWeek";
inline constexpr char FirstLoginGameDay[] = "FirstLoginGameDay";
inline constexpr char retention[] = "retention";
inline constexpr char timeZone[] = "timeZone";

// Leaderboard.
inline constexpr char mUserID[] = "mUserID";
inline constexpr char MyName[] = "MyName";
inline constexpr char myCountry[] = "myCountry";
inline constexpr char setNameAfterLoggedInFB[] = "setNameAfterLoggedInFB";
inline constexpr char userIDfacebook[] = "userIDfacebook";
inline constexpr char DateTimeRefreshLeaderBoard[] = "DateTimeRefreshLeaderBoard";

// Ads and analytics bridge (most hold the last value of a remote setting).
inline constexpr char CanShowAdsIngame[] = "CanShowAdsIngame";
inline constexpr char CanShowAOA[] = "CanShowAOA";
inline constexpr char aoa_show[] = "aoa_show";
inline constexpr char Amount_Open[] = "Amount_Open";
inline constexpr char OpenAdsOnAwake[] = "OpenAdsOnAwake";
inline constexpr char LevelAllowInter[] = "LevelAllowInter";
inline constexpr char TimeShowAds[] = "TimeShowAds";
inline constexpr char TimeShowAdsIngame[] = "TimeShowAdsIngame";
inline constexpr char ShowAdsPlay[] = "ShowAdsPlay";
inline constexpr char LastLogin[] = "LastLogin";
inline constexpr char IsFirstOpen[] = "IsFirstOpen";
inline constexpr char openGame[] = "openGame";
inline constexpr char twoday[] = "twoday";
inline constexpr char threeday[] = "threeday";
inline constexpr char sevenday[] = "sevenday";

// Keys built by formatting: {0} is a level number, {1} a game name.
inline constexpr char playlevel_Format[] = "playlevel_{0}";
// Level 12 gives winlevel_12. The text with its braces is a pattern to fill in first, not a
// finished key.
inline constexpr char winlevel_Format[] = "winlevel_{0}";
// No separator stands between the two parts, while the next format has an underscore: level 12 and
// game abc give playlevel_12abc here and winlevel_12_abc there. Code that builds both must keep
// that difference.
inline constexpr char playlevel_GameFormat[] = "playlevel_{0}{1}";
inline constexpr char winlevel_GameFormat[] = "winlevel_{0}_{1}";

// Channel link and consent.
inline constexpr char Subscribe_Ytb_State[] = "Subscribe_Ytb_State";
inline constexpr char googleconsent[] = "googleconsent";
// The usage-statistics answer (1 yes, 0 no; absent: not asked yet, counts as no) and the
// anonymous id written into the statistics.
inline constexpr char AnalyticsConsent[] = "AnalyticsConsent";
inline constexpr char AnalyticsUserId[] = "AnalyticsUserId";

// Cross-promotion choices, kept as JSON.
inline constexpr char CrossIconInfo[] = "CrossIconInfo";
inline constexpr char CrossVideoInfo[] = "CrossVideoInfo";
inline constexpr char CrossBannerInfo[] = "CrossBannerInfo";

// The mission keys of the seven days of the mission week, in order, for loops over the week.
inline constexpr const char* DayKeys[7] = {Day1, Day2, Day3, Day4, Day5, Day6, Day7};
// Same indexing as DayKeys: day n sits at n - 1, so index 0 is Day1Week and index 6 is Day7Week.
// Both arrays have a fixed size of 7; an eighth entry fails to compile, while a missing one leaves
// a null pointer that a loop over the week would pass on as a key.
inline constexpr const char* DayWeekKeys[7] = {Day1Week, Day2Week, Day3Week, Day4Week,
                                               Day5Week, Day6Week, Day7Week};

}  // namespace kelvo::SaveKeys
