// The title-screen picture that the title menu and the setup screens show behind their windows.
#pragma once

namespace eng
{
class Node;
}
class KaSprite;

// The pieces of the picture that the title menu moves (null where an image failed to load).
struct KaTitleScreenSprites
{
    KaSprite* pLogo = nullptr;
    KaSprite* pWorkers = nullptr;
    KaSprite* pBombers = nullptr;
    KaSprite* pFighters = nullptr;
};

// Design places of the pieces: x times the width factor, y times the screen scale.
struct KaTitleScreenLayout
{
    static constexpr float kBombersX = 900.0f, kBombersY = 450.0f;
    static constexpr float kFightersX = 100.0f, kFightersY = 450.0f;
    static constexpr float kLogoX = 500.0f, kLogoY = 530.0f;
    static constexpr float kWorkersX = 505.0f, kWorkersY = 80.0f;
    // The workers' strip is a little wider than the window's longer side.
    static constexpr float kWorkersOverscale = 1.05f;
    static constexpr int kZOrder = 0;
};

// Adds the background, bombers, fighters, logo and workers to the layer at z order 0, in that
// order, so that later pieces are drawn on top.
KaTitleScreenSprites BuildTitleScreen(eng::Node* pLayer);
