// What the front-end screen tests share.
#include "FrontEndScreens.h"

namespace frontend
{
e2e::Rgb TextureColour(const e2e::Game& game, const std::string& texture, int dx, int dy)
{
    const e2e::Image image = e2e::Image::LoadPng(game.DataFolder() / "Textures" / texture);
    if (image.Empty())
        return e2e::Rgb{};
    return image.At(image.Width() / 2 + dx, image.Height() / 2 - dy);
}

bool WaitForTexture(e2e::Game& game, const std::string& shot, const std::string& texture, double x, double y,
                    int dx, int dy)
{
    // Images are drawn at the screen scale, so a texture pixel is one design unit.
    const e2e::Rgb want = TextureColour(game, texture, dx, dy);
    if (want == e2e::Rgb{})
        return false;
    return game.WaitForScreen(shot, [&](const e2e::Image& image) { return image.Pixel(x + dx, y + dy).Near(want, 12); });
}

bool StartAtTitle(e2e::Game& game, const std::string& settings)
{
    return game.Start("SkipToState Shell\n" + settings) && game.WaitForLine("State: Shell") &&
           game.WaitForLine("Title menu: main");
}
} // namespace frontend
