// A loose coin: a five-unit or one-unit piece in the reserve pool, a seat's pile or the bribe
// pile. It flies to its own place in a ring around its pile's centre and rises above the other
// coins while in flight.
#pragma once

#include "KaActorVisible.h"

class KaGameBitPlayer;

class KaActorVisibleMoney : public KaActorVisible
{
public:
    enum Kind
    {
        KindFive = 0,
        KindOne = 1,
        KindNone = 2,
    };
    enum Flight
    {
        FlightResting = 0,
        FlightMoving = 10,
    };
    static constexpr int kRestZ = 2500;
    static constexpr int kFlightZ = 13000;

    // The centre of a seat's pile of the given kind of loose piece (money or yellowcake), from
    // the seat's board (the origin for a seat outside 1..5).
    static eng::Vec2 GetSeatPileCentre(int seat, float y);
    // The place of a piece in the ring around a centre: a generator seeded with the piece's id
    // gives the direction and a radius of 50..150.
    static eng::Vec2 RingPlace(const eng::Vec2& centre, std::uint32_t guid);
    // The shared step of the loose pieces: approach, the flight z order and the sprite's place.
    static void StepLoosePiece(KaActorVisible& piece, const eng::Vec2& target, int restZ, int flightZ,
                               int& flight, float dt);

    explicit KaActorVisibleMoney(int kind = KindNone) : iKind(kind) {}

    // The base init; not touchable, no drag threshold, the loose pieces' approach speed.
    void Init(eng::Node* parent) override;
    // Drops the sprite, then the base body.
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_MONEY; }
    void Snap() override { vPosition = GetTargetPosition(); }

    eng::Vec2 GetTargetPosition() const;

    KaGameBitPlayer* pPlayer = nullptr;
    std::uint8_t bBribe = 0;
    int iKind = KindNone;
    int iFlightState = FlightResting;
};
