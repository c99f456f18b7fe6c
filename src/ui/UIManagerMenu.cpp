#include "platform/content/FieldReader.h"
#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"

namespace kelvo {

void ReadUIManagerMenuFields(FieldReader& r, UIManager& c) {
    (void)r;
    (void)c;
}

}  // namespace kelvo
