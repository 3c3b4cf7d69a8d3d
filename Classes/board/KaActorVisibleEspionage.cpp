// Espionage disc: one place per spy count, the seats' discs side by side.
#include "KaActorVisibleEspionage.h"

#include "KaGameBitPlayer.h"

namespace
{
constexpr int kPlaces = 7;
constexpr float kX[kPlaces] = {-975.0f, -973.0f, -970.0f, -969.0f, -966.0f, -963.0f, -960.0f};
constexpr float kY[kPlaces] = {-620.0f, -520.0f, -425.0f, -330.0f, -240.0f, -150.0f, -50.0f};
} // namespace

eng::Vec2 KaActorVisibleEspionage::GetTargetPosition() const
{
    if (pPlayer == nullptr)
        return eng::Vec2(0.0f, 0.0f);
    const float offset = SeatOffsetX(pPlayer->iSeat);
    const int spies = pPlayer->iSpies;
    if (spies < 0 || spies >= kPlaces)
        return eng::Vec2(offset, 0.0f);
    return eng::Vec2(kX[spies] + offset, kY[spies]);
}
