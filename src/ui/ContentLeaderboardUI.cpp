/*
 * Fills a leaderboard row and keeps the flag table that rows and other panels draw from.
 * SetFlagTable parses the content's texts into one shared map, and LookOf answers from it, with a
 * grey default for unknown codes. SetInfo then writes the texts, hands the picture to ShowAvatar
 * and colours the stripe set that fits the flag's direction. The table has to be set before rows
 * are filled, or they get the default flag.
 */
#include "ui/ContentLeaderboardUI.h"

#include <map>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kelvo {

namespace {
// One map for the whole program, built on the first call, because the static LookOf has no row to
// read it from.
std::map<std::string, FlagLook>& Flags() {
    static std::map<std::string, FlagLook> flags;
    return flags;
}

// A flag nobody has: three calm greys, so a row without a known country still looks finished.
FlagLook DefaultFlag() {
    return {false, {0xC9CED8, 0x9AA3B5, 0x6B7590}};
}

// Accepts exactly 25 characters: the direction and its colon (2), three colours of 7 and two
// colons between them. The output is written only on success, so a bad text leaves it as it was.
bool ParseLook(const std::string& text, FlagLook* out) {
    if (text.size() != 2 + 3 * 7 + 2 || (text[0] != 'h' && text[0] != 'v') || text[1] != ':')
        return false;
    FlagLook look;
    look.vertical = text[0] == 'v';
    for (int i = 0; i < 3; ++i) {
        // The colours start at 2, 10 and 18, each 8 after the last because of the colon at 9 and
        // 17. The third has no colon after it, hence the i < 2 test.
        const std::string part = text.substr(2 + i * 8, 7);
        if (part[0] != '#' || (i < 2 && text[2 + i * 8 + 7] != ':')) return false;
        uint32_t rgb = 0;
        for (int k = 1; k < 7; ++k) {
            char c = part[k];
            int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (v < 0) return false;
            // Each hex digit moves the earlier ones up by one place: in "#FF8000" the value is 255
            // after "FF" and 255 * 16 + 8 = 4088 after the "8".
            rgb = rgb * 16 + uint32_t(v);
        }
        look.colors.push_back(rgb);
    }
    *out = look;
    return true;
}

// Ranks below the first three share one dark colour, so the disc needs no hiding.
Color MedalColor(int rank) {
    switch (rank) {
        case 1: return Color::Hex(0xFFD23F);
        case 2: return Color::Hex(0xCFD8E3);
        case 3: return Color::Hex(0xD9894A);
        default: return Color::Hex(0x2E3B5C);
    }
}
}  // namespace

void ContentLeaderboardUI::SetFlagTable(const std::vector<std::string>& codes,
                                        const std::vector<std::string>& looks) {
    // The new table replaces the old one completely. Codes and looks pair up by position, entries
    // past the shorter list are ignored, and a repeated code takes its last valid look.
    Flags().clear();
    for (size_t i = 0; i < codes.size() && i < looks.size(); ++i) {
        FlagLook look;
        if (ParseLook(looks[i], &look))
            Flags()[codes[i]] = look;
        else
            Log::Error("the flag of \"", codes[i], "\" is not h:/v: and three colours; it is left out");
    }
}

void ContentLeaderboardUI::ShowAvatar(const Handle<Node>& drawnDefault,
                                      const Handle<PictureImage>& shown,
                                      std::shared_ptr<const Picture> picture) {
    // Worked out before the picture is moved into the image below; testing the pointer after that
    // would find it empty.
    const bool has = picture && picture->width > 0 && picture->height > 0;
    if (Node* d = drawnDefault.Get()) d->SetActive(!has);
    if (PictureImage* p = shown.Get()) {
        p->picture = has ? std::move(picture) : nullptr;
        p->node->SetActive(has);
    }
}

FlagLook ContentLeaderboardUI::LookOf(const std::string& countryCode) {
    // Only codes of the table pick a flag: a country text is never a path or a picture name.
    auto it = Flags().find(countryCode);
    return it == Flags().end() ? DefaultFlag() : it->second;
}

void ContentLeaderboardUI::SetInfo(int index, std::shared_ptr<const Picture> avt,
                                   const std::string& namePlayer, int level, int score,
                                   const std::string& countryCode, bool isCampaign) {
    if (Text* t = txtRank.Get()) t->text = std::to_string(index);
    if (Image* m = medal.Get()) m->color = MedalColor(index);
    if (Text* t = txtName.Get()) {
        // Rich text is switched off before the name goes in, so tags in it show as typed.
        t->richText = false;
        t->text = namePlayer;
    }
    if (Text* t = txtLevel.Get()) {
        t->text = levelCaption + std::to_string(level);
        if (RectTransform* rt = t->node->GetComponent<RectTransform>())
            rt->anchoredPosition.y = isCampaign ? 21.0f : 0.0f;
    }
    if (Text* t = txtScore.Get()) {
        // Outside the campaign the score is still written, but its label is hidden.
        t->node->SetActive(isCampaign);
        t->text = std::to_string(score);
    }
    ShowAvatar(avatarDefault, avatarPicture, std::move(avt));
    FlagLook look = LookOf(countryCode);
    if (Node* f = flag.Get()) f->SetActive(true);
    for (int set = 0; set < 2; ++set) {
        const auto& stripes = set == 0 ? stripesH : stripesV;
        // Set 0 is horizontal and set 1 vertical. A look with vertical true gives false for set 0
        // and true for set 1, so one set shows and the other is hidden, which matters when a row
        // is reused for another country.
        bool used = (set == 1) == look.vertical;
        for (size_t i = 0; i < stripes.size(); ++i)
            if (Image* img = stripes[i].Get()) {
                img->node->SetActive(used);
                if (used && i < look.colors.size()) img->color = Color::Hex(look.colors[i]);
            }
    }
}

KELVO_REGISTER_COMPONENT(ContentLeaderboardUI, "ContentLeaderboardUI",
                         [](FieldReader& r, ContentLeaderboardUI& c) {
                             r.Ref("txtRank", c.txtRank);
                             r.Ref("txtName", c.txtName);
                             r.Ref("txtLevel", c.txtLevel);
                             r.Ref("txtScore", c.txtScore);
                             r.Ref("medal", c.medal);
                             r.Ref("avatarDefault", c.avatarDefault);
                             r.Ref("avatarPicture", c.avatarPicture);
                             r.Ref("flag", c.flag);
                             r.Ref("stripesH", c.stripesH);
                             r.Ref("stripesV", c.stripesV);
                         });

}  // namespace kelvo
