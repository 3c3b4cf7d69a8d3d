// The scene node of a started particle effect: made from a readable definition file, it keeps
// the effect's placement and animation frame.
#include "KaCCParticleSystemQuad.h"

#include "FileUtils.h"
#include "KaParticleSystem.h"
#include "RyMemoryTracker.h"

// Makes a scene node for a definition file that can be read, then steps a texture rectangle along
// a strip of frames. Frame size, count, index and interval live in the system behind pSystem,
// while the node keeps only its timer and the rectangle. The text read here is not kept: the read
// only proves the file usable. The extra retain gives the caller a reference of its own to
// release.
KaCCParticleSystemQuad* KaCCParticleSystemQuad::create(const std::string& plistPath)
{
    if (plistPath.empty() || !eng::FileUtils::instance().isFileExist(plistPath))
        return nullptr;
    std::string text;
    if (!eng::FileUtils::instance().getFileText(plistPath, text))
        return nullptr;
    RY_MEM_OWNER("KaCCParticleSystemQuad::create");
    KaCCParticleSystemQuad* quad = eng::createNode<KaCCParticleSystemQuad>();
    if (quad == nullptr)
        return nullptr;
    quad->sPlistPath = plistPath;
    quad->retain();
    return quad;
}

bool KaCCParticleSystemQuad::init()
{
    return eng::Node::init();
}

void KaCCParticleSystemQuad::update(float dt)
{
    // An interval of zero or less would keep the loop below from ending.
    if (pSystem == nullptr || pSystem->fFrameInterval <= 0.0f)
        return;
    m_fFrameTimer += dt;
    // Runs once per whole interval and carries the rest over: at 0.1 s, a dt of 0.25 gives two
    // steps and leaves 0.05.
    while (m_fFrameTimer >= pSystem->fFrameInterval)
    {
        m_fFrameTimer -= pSystem->fFrameInterval;
        AnimateTextureStep();
    }
}

void KaCCParticleSystemQuad::AnimateTextureStep()
{
    if (pSystem == nullptr || !pSystem->bAnimatedTexture || pSystem->iFrameCount <= 0)
        return;
    // Wraps to the first frame: with 4 frames, index 3 becomes 0. Frames lie side by side, so
    // index 2 at width 64 starts at x 128.
    pSystem->iFrameIndex = (pSystem->iFrameIndex + 1) % pSystem->iFrameCount;
    TextureRect = eng::Rect(static_cast<float>(pSystem->iFrameIndex * pSystem->iFrameWidth), 0.0f,
                            static_cast<float>(pSystem->iFrameWidth), static_cast<float>(pSystem->iFrameHeight));
}
