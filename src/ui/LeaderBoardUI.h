#pragma once
// The leaderboard panel: the player's profile (name, country, campaign level and best score,
// highest survival stage) and the board view of the selected tab (50 rows and the player's own
// row). The board is read from the local snapshot only.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "services/LeaderboardTypes.h"

namespace kelvo {

class Button;
class Image;
class Node;
class PictureImage;
class ScrollRect;
class Text;
class ContentLeaderboardUI;

class LeaderBoardUI : public Component {
public:
    /// The panel shown and hidden; the component itself stays on an active node so it is
    /// ready before the panel first opens.
    Handle<Node> panel;
    static inline LeaderBoardUI* instance = nullptr;

    Handle<Node> profilePage;
    Handle<Node> boardPage;
    Handle<Node> loading;
    Handle<Node> list;
    Handle<ScrollRect> scroll;
    Handle<Text> txtEmpty;
    Handle<Text> txtTitle;

    // Profile.
    Handle<Text> txtLevelCampaign;
    Handle<Text> txtScoreCampaign;
    Handle<Text> txtName1;
    Handle<Text> txtName2;
    Handle<Text> txtLevelSurvival;
    Handle<Node> flagProfile;
    std::vector<Handle<Image>> flagProfileStripes;
    Handle<Text> txtCountryName;
    /// The profile's drawn default avatar and the player's social picture over it.
    Handle<Node> avatarDefaultProfile;
    Handle<PictureImage> avatarProfile;
    /// The texts of each tab, coloured txtSelect while the tab is selected.
    std::vector<Handle<Text>> campaignTabTexts;
    std::vector<Handle<Text>> survivalTabTexts;
    Color txtSelect = Color::Hex(0xFFD23F);
    Color txtDeselect = Color::Hex(0x8C98B3);
    Handle<Image> tabCampaignFace;
    Handle<Image> tabSurvivalFace;

    // Board.
    std::vector<Handle<ContentLeaderboardUI>> rows;
    Handle<ContentLeaderboardUI> myRow;

    // Buttons.
    Handle<Button> backButton;
    Handle<Button> boardButton;
    Handle<Button> editButton;
    Handle<Button> backButtonBoard;
    Handle<Button> tabCampaignButton;
    Handle<Button> tabSurvivalButton;

    /// Words of the panel per language (English, Russian, German), in LeaderboardWord order.
    std::vector<std::string> wordsEnglish, wordsRussian, wordsGerman;
    /// Labels written from the words, and the word each one takes (a word may name several
    /// labels: a tab and its card's title).
    std::vector<Handle<Text>> wordLabels;
    std::vector<int> wordOfLabel;
    /// The flag table: country codes and their stripes ("h:#RRGGBB:#RRGGBB:#RRGGBB").
    std::vector<std::string> flagCodes;
    std::vector<std::string> flagLooks;

    void Awake() override;
    void OnDestroy() override;

    void OnStartProfile();
    /// Opens the board from outside, on the campaign tab.
    void OnStartLeaderboard();
    void PressedBoardBtn();
    void PressedBackBtn();
    void PressedBackBoardBtn();
    void PressedEditBtn();
    void PressedTab(bool isCampaign);
    /// Writes the profile's texts again (a new name or avatar).
    void RefreshProfile();

    bool IsCampaignTab() const { return isCampaignTab_; }
    /// The rank the own row shows when the player is not among the rows.
    static int RankOutsideBoard(bool isCampaign, int bestScore, int highestStage);
    /// A word of the panel in the current language ("Level: ", "Score:", ...).
    std::string Word(int key) const;

private:
    void ShowBoard();
    Routine FillAfterWait(std::vector<Users> rows, bool isCampaign, int request);
    void PaintTabs();
    int request_ = 0;
    bool isCampaignTab_ = true;
};

/// Indices into LeaderBoardUI::words.
enum LeaderboardWord {
    kWordProfile = 0,
    kWordLeaderboard,
    kWordCampaign,
    kWordSurvival,
    kWordLevel,
    kWordScore,
    kWordRanking,
    kWordEditName,
    kWordLoading,
    kWordEmpty,
    kWordRegistryTitle,
    kWordRegistryHint,
    kWordGuest,
    kWordConfirm,
    kWordSocial,
    kWordCount
};

}  // namespace kelvo
