#pragma once
// Small pieces both stores and the new weapon panel draw with: pictures placed in holders,
// button colours and pulses, the ten-cell stat bars, number texts, the store words of the
// current language, and the bow and outfit the stores show for the saved choice.
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/Template.h"
#include "meta/SoundAndAudioManager.h"

namespace kelvo {

class Button;
class Image;
class UIManager;
struct ContentLanguage;

struct OutfitNumbers {
    std::string name;
    std::string idAnim;
    int hpAdded = 0;
    float hpUpgraded = 0;
    int costUpgrade = 0;
};

class StoreViews {
public:
    /// The words of the current language.
    static const ContentLanguage& Words();
    /// Replaces what a holder shows by a fresh copy of a picture (nothing for none).
    static void PlacePicture(const Handle<Node>& holder, const TemplatePtr& picture);
    /// The colour of a button's face.
    static void PaintButton(Button* button, Color color);
    /// The endless pulse of a button that can be pressed.
    static void Pulse(Node* node);
    /// Ten cells of a stat bar for a whole number, coloured by cell value.
    static void FillBar(const UIManager& ui, const std::vector<Handle<Image>>& cells, int target);
    /// Nearest whole number, halves to the even one.
    static int RoundHalfEven(float value);
    /// A decimal number as players read it: "12.5", "3", "2.86".
    static std::string Decimal(float value);
    static void PlayClip(const SoundAndAudioManager::Clip SoundAndAudioManager::*clip);
    /// The equipped bow, or bow 0 when the saved one is not in the catalogue.
    static int ShownBow();
    /// The worn outfit index, or -1 when none is worn or the saved one is not in the catalogue.
    static int ShownOutfit();
    /// A bow's damage at its level.
    static float BowDamage(int id);
    /// The skeletal attachment name of a bow ("0" for an unknown one).
    static std::string BowAnimId(int id);
    /// The numbers of an outfit index from its template.
    static OutfitNumbers OutfitOf(int index);
    /// The bow store's preview of a bow: its picture and its arrow, the animation restarted.
    static void ShowBowPreview(UIManager& ui, int id);
    /// The labels the two stores and the new weapon panel write in the current language.
    static void WriteBowStoreWords(UIManager& ui);
    static void WriteOutfitStoreWords(UIManager& ui);
};

}  // namespace kelvo
