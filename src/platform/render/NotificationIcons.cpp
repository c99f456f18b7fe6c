/*
 * Draws three small icons with a Painter into an in-memory surface and saves each one as a PNG.
 * WriteNotificationIcons makes the folder, skips pictures that are already there and hands each
 * remaining one to Write, which owns the surface and the software renderer for that single
 * picture. Shapes drawn later cover earlier ones, so the order of calls inside a drawing function
 * is part of the picture.
 */
#include "platform/render/NotificationIcons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "platform/Log.h"
#include "platform/render/Painter.h"

namespace kelvo {

namespace {

constexpr int kSize = 128;

constexpr Color Hex(uint32_t rgb) {
    return Color::Hex(rgb);
}

// The game's icon: a stick-man archer drawing his bow on the orange of the game's buttons.
void Archer(Painter& p) {
    p.RoundedRect({64, 64}, {120, 120}, 26, Hex(0xC46F00));
    p.RoundedRect({64, 61}, {120, 114}, 26, Hex(0xFF9F1C));
    const Color ink = Hex(0x1B1B1B);
    p.Circle({48, 32}, 11, ink);
    p.Line({48, 44}, {48, 76}, 7, ink);
    p.Line({48, 76}, {36, 104}, 7, ink);
    p.Line({48, 76}, {60, 104}, 7, ink);
    p.Line({48, 52}, {84, 56}, 6, ink);  // the bow arm
    p.Line({48, 54}, {64, 62}, 6, ink);  // the drawing arm
    p.Arc({78, 58}, 26, -70, 70, 6, Hex(0x8B5A2B), 2);
    // The string joins the tips of the bow above: 26 units from (78, 58) at 70 degrees is 8.9
    // across and 24.4 up or down, so about x 87, y 34 to 82. Moving the arc means moving this
    // line.
    p.Line({87, 34}, {87, 82}, 2, Hex(0xFFFFFF));
    p.Line({62, 58}, {112, 58}, 3, Hex(0xFFFFFF));
    p.Triangle({116, 58}, {106, 52}, {106, 64}, Hex(0xFFFFFF));
}

// The news icon: a target on the panels' navy.
void Target(Painter& p) {
    p.RoundedRect({64, 64}, {120, 120}, 26, Hex(0x1E2A44));
    p.Circle({64, 64}, 44, Hex(0xFFFFFF));
    p.Circle({64, 64}, 34, Hex(0xE63946));
    p.Circle({64, 64}, 24, Hex(0xFFFFFF));
    // Each smaller disc covers the middle of the one before, leaving rings 10, 10 and 11 units
    // wide around this centre of radius 13.
    p.Circle({64, 64}, 13, Hex(0xE63946));
    p.Line({64, 64}, {104, 28}, 5, Hex(0xFFD23F));
}

// The reminder's small icon: an alarm clock.
void Alarm(Painter& p) {
    const Color ink = Hex(0xFFFFFF);
    p.Circle({34, 30}, 16, Hex(0xFF9F1C));
    p.Circle({94, 30}, 16, Hex(0xFF9F1C));
    p.Circle({64, 70}, 46, ink);
    p.Circle({64, 70}, 38, Hex(0x1E2A44));
    p.Line({64, 70}, {64, 44}, 7, ink);
    p.Line({64, 70}, {84, 82}, 7, ink);
    p.Line({36, 112}, {28, 122}, 7, ink);
    p.Line({92, 112}, {100, 122}, 7, ink);
}

bool Write(const std::string& path, const std::function<void(Painter&)>& draw) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (renderer) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
        Painter painter;
        painter.Bind(renderer, surface, nullptr);
        painter.Begin(Mat23{}, kSize, kSize);
        painter.SetTransform(Mat23{});
        draw(painter);
        // Shapes may still be batched until End, so it has to run before the surface is saved.
        painter.End();
        painter.Bind(nullptr, nullptr, nullptr);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok) Log::Error("the reminder icon ", path, " cannot be written (", SDL_GetError(), ")");
    // The renderer draws into the surface, so it is destroyed before the surface is freed.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

bool WriteNotificationIcons(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("the reminder icons' folder ", folder, " cannot be made (", ec.message(), ")");
        return false;
    }
    bool ok = true;
    const std::pair<const char*, void (*)(Painter&)> icons[] = {
        {"icon_1", Archer}, {"icon_0", Target}, {"alarm", Alarm}};
    for (const auto& [name, draw] : icons) {
        const std::string path = folder + "/" + name + ".png";
        // An existing file is kept whatever it holds, so a changed drawing appears only once the
        // old PNG is gone.
        if (std::filesystem::exists(path, ec)) continue;
        // Write stands left of the && so that one failed icon does not stop the later ones from
        // being tried.
        ok = Write(path, draw) && ok;
    }
    return ok;
}

}  // namespace kelvo
