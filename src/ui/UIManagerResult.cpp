#include "platform/content/FieldReader.h"
#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"

namespace kelvo {

void ReadUIManagerResultFields(FieldReader& r, UIManager& c) {
    (void)r;
    (void)c;
}

}  // namespace kelvo
