#pragma once
// The leaderboard's records: an entry read back from the cache, an entry made ready for a row
// of the board, and the cache record of both boards.
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace kelvo {

enum class TypeLeaderBoard { Campaign = 0, Survival = 1 };

/// A board entry as stored: every field present, numbers clamped, texts safe to show.
struct Userss {
    std::string ID;
    std::string n;
    std::string c;
    std::string f;
    int s = 0;
    int l = 0;
};

/// A board entry ready for a row; `avatar` stays empty until a picture arrives.
struct Users {
    std::string name;
    std::string ID;
    std::string country;
    std::shared_ptr<const Picture> avatar;
    /// The entry's social id ("f"), already checked; empty for none.
    std::string facebookId;
    int score = 0;
    int level = 0;
};

/// The cache record: each board's entry list as JSON text (empty while no snapshot exists).
struct CharacterData {
    std::string LeaderBoardCampain;
    std::string LeaderBoardSurvival;
};

}  // namespace kelvo
