// The reminder icons: drawn once into the folder, kept when they are already there.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "TempDirectory.h"
#include "platform/render/NotificationIcons.h"

namespace kelvo {
namespace {

TEST(NotificationIconsTest, EachIconIsDrawnOnceAsASquarePicture) {
    test::TempDirectory dir;
    const std::string folder = dir / "icons";
    ASSERT_TRUE(WriteNotificationIcons(folder));
    for (const char* name : {"icon_0", "icon_1", "alarm"}) {
        const std::string path = folder + "/" + name + ".png";
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << path;
        EXPECT_EQ(s->w, 128);
        EXPECT_EQ(s->h, 128);
        SDL_FreeSurface(s);
    }
    // An icon already there is left alone.
    const auto before = std::filesystem::last_write_time(folder + "/alarm.png");
    ASSERT_TRUE(WriteNotificationIcons(folder));
    EXPECT_EQ(std::filesystem::last_write_time(folder + "/alarm.png"), before);
}

}  // namespace
}  // namespace kelvo
