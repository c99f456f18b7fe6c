#pragma once
// A UI element showing a picture made at run time (a downloaded avatar) over its rectangle,
// whole or as the circle inside it. Without a picture it draws nothing, so what lies under it
// (a drawn default) shows through.
#include <memory>

#include "platform/Picture.h"
#include "platform/ui/Graphic.h"

namespace kelvo {

class PictureImage : public Graphic {
public:
    std::shared_ptr<const Picture> picture;
    /// Only the circle (ellipse) inside the rectangle.
    bool round = false;

    /// True while there is a picture worth drawing.
    bool HasPicture() const;
    void Draw(UiDrawContext& ctx) const override;
};

}  // namespace kelvo
