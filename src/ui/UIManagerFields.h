#pragma once
// The scene fields of UIManager are read in three places: the shared ones in UIManager.cpp, the
// menu screens' with the menu code and the match screens' with the match code.

namespace kelvo {

class FieldReader;
class UIManager;

/// Reads the menu screens' references and settings (UIManagerMenu.cpp).
void ReadUIManagerMenuFields(FieldReader& r, UIManager& c);
/// Reads the match screens' references and settings (UIManagerMatch.cpp).
void ReadUIManagerMatchFields(FieldReader& r, UIManager& c);

}  // namespace kelvo
