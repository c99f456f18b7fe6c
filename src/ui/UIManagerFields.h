#pragma once
// The scene fields of UIManager are read next to the code that uses them: the shared ones in
// UIManager.cpp, the others with the menu, match and result screens' code.

namespace kelvo {

class FieldReader;
class UIManager;

/// Reads the menu screens' references and settings (UIManagerMenu.cpp).
void ReadUIManagerMenuFields(FieldReader& r, UIManager& c);
/// Reads the match screens' references and settings (UIManagerMatch.cpp).
void ReadUIManagerMatchFields(FieldReader& r, UIManager& c);
/// Reads the result screens' references and settings (UIManagerResult.cpp).
void ReadUIManagerResultFields(FieldReader& r, UIManager& c);
/// Reads the stores' references and settings (UIManagerStores.cpp).
void ReadUIManagerStoreFields(FieldReader& r, UIManager& c);
/// Reads the black list's, the wheel's and the video bonus's references (UIManagerBlackList.cpp).
void ReadUIManagerRewardFields(FieldReader& r, UIManager& c);

}  // namespace kelvo
