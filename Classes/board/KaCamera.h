// The base camera: a world point shown at the window centre, and the world/screen mapping.
#pragma once

#include <cstdint>

#include "RyString.h"
#include "Types.h"

class KaCameraGameplay;

class KaCamera
{
public:
    KaCamera() = default;
    KaCamera(const KaCamera&) = delete;
    KaCamera& operator=(const KaCamera&) = delete;
    virtual ~KaCamera() = default;

    virtual void Init() {}
    virtual void Deinit() {}
    virtual void Update(float) {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual KaCameraGameplay* AsCameraGameplay() { return nullptr; }
    // World units to the engine's screen pixels (origin bottom left), through the global zoom
    // and the screen scale.
    virtual eng::Vec2 WorldToScreen(const eng::Vec2& world) const;
    // The reverse; with a zero zoom or scale every screen point maps to the camera position.
    virtual eng::Vec2 ScreenToWorld(const eng::Vec2& screen) const;

    // Sets the name and its hash.
    void SetName(const char* name);
    const char* GetName() const { return sName.c_str(); }

    // The world point at the window centre.
    float fPositionX = 0.0f;
    float fPositionY = 0.0f;
    RyString sName;
    std::uint32_t hName = 0;
};
