// The sound manager base: one music track and a table of sound effects.
#pragma once

class BoSoundManager {
public:
    BoSoundManager();
    virtual ~BoSoundManager();
    virtual bool Init();
    virtual void Shutdown();
    // Advances the audio library once per frame.
    virtual void Update(float dt);
    virtual void PauseMusicTrack(bool paused);
};
