// The sound manager base: one music track and a table of sound effects.
#include "BoSoundManager.h"

BoSoundManager::BoSoundManager() {}
BoSoundManager::~BoSoundManager() {}
bool BoSoundManager::Init() { return true; }
void BoSoundManager::Shutdown() {}
void BoSoundManager::Update(float) {}
void BoSoundManager::PauseMusicTrack(bool) {}
