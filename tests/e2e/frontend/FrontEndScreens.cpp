// What the front-end screen tests share.
#include "FrontEndScreens.h"

namespace frontend
{
bool StartAtTitle(e2e::Game& game, const std::string& settings)
{
    return game.Start("SkipToState Shell\n" + settings) && game.WaitForLine("State: Shell") &&
           game.WaitForLine("Title menu: main");
}
} // namespace frontend
