// The scene node of one started particle effect.
//
// The engine has no particle emitter, so this node only stands where the effect would be drawn:
// it is made from a particle definition file that can be read, keeps its effect's placement,
// emission angle and texture-animation frame, and draws nothing. No effect starts in this game
// (the one trigger is never raised), so nothing more is needed of it.
#pragma once

#include <string>

#include "Node.h"

class KaParticleSystem;

class KaCCParticleSystemQuad : public eng::Node
{
public:
    // A quad for the definition file at the data path, autoreleased and retained; null when the
    // file cannot be read.
    static KaCCParticleSystemQuad* create(const std::string& plistPath);

    bool init() override;
    // Runs the texture animation at the system's frame interval.
    void update(float dt) override;

    // The next frame of an animated texture: frame index + 1 modulo the frame count, and the
    // frame's rectangle as the texture rectangle. Nothing without frames.
    void AnimateTextureStep();

    KaParticleSystem* pSystem = nullptr;
    // Degrees.
    float fEmissionAngle = 0.0f;
    // The texture rectangle of the current frame (pixels: x, y, width, height).
    eng::Rect TextureRect;
    // The width of the texture the frames are cut from; 0 without one.
    int iTextureWidth = 0;
    std::string sPlistPath;

private:
    float m_fFrameTimer = 0.0f;
};
