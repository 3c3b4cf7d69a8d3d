// The player board: its place around the main board, the image dimmed off turn, the slot layouts
// and the seat's pool workers in priority order.
#include "KaActorVisiblePlayerBoard.h"

#include <algorithm>
#include <string>

#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaCardDeckBombs.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Card slots step this far apart, and the two rows of the board sit at these heights.
constexpr float kStep = 223.0f;
// The rows follow from this step: 55 - 328 = -273 is the bottom row, and -273 - 328 = -601 is
// where the further building rows of seat 1 begin.
constexpr float kRowStep = 328.0f;
constexpr float kTopY = 55.0f;
constexpr float kBottomY = -273.0f;
// With steps of 223 the five columns lie at -445, -222, 1, 224 and 447, so they are about centred
// on the board.
constexpr float kFirstX = -445.0f;
} // namespace

// KaActorVisibleWorker::GetOwnerBoardPosition holds the same table; a change here has to be made
// there too, or the worker pools part from their boards.
eng::Vec2 KaActorVisiblePlayerBoard::GetBoardPosition(int seat)
{
    switch (seat)
    {
    case 1: return eng::Vec2(0.0f, -1400.0f);
    case 2: return eng::Vec2(-1930.0f, 0.0f);
    case 3: return eng::Vec2(-1745.0f, 1400.0f);
    case 4: return eng::Vec2(1745.0f, 1400.0f);
    case 5: return eng::Vec2(1930.0f, 0.0f);
    default: return eng::Vec2(0.0f, 0.0f);
    }
}

KaActorVisiblePlayerBoard::~KaActorVisiblePlayerBoard()
{
    // The slot lists own their offsets and must delete them, while the worker lists just forget
    // actors they do not own.
    ClearSlots(BuildingSlots);
    ClearSlots(BombSlots);
    Laborers.Clear();
    Scientists.Clear();
    Engineers.Clear();
}

void KaActorVisiblePlayerBoard::Deinit()
{
    ClearSlots(BuildingSlots);
    ClearSlots(BombSlots);
    Laborers.Clear();
    Scientists.Clear();
    Engineers.Clear();
    DestroySprite();
    KaActor::Deinit();
}

void KaActorVisiblePlayerBoard::SetScale(const eng::Vec2& s)
{
    // The doubling happens on the way to the base, so callers pass the plain scale: 0.5 reaches
    // the base as 1.0.
    KaActorVisible::SetScale(eng::Vec2(2.0f * s.x, 2.0f * s.y));
}

void KaActorVisiblePlayerBoard::ClearSlots(RyList& slots)
{
    // The list holds bare pointers, so the offsets are deleted before Clear drops the nodes that
    // lead to them.
    slots.ForEach<eng::Vec2>([](eng::Vec2* p) { delete p; });
    slots.Clear();
}

void KaActorVisiblePlayerBoard::AddSlot(RyList& slots, int index, float x, float y)
{
    // The slot index serves as the priority, which keeps the list in slot order for SlotAt to
    // count through.
    slots.InsertByPriority(new eng::Vec2(x, y), index);
}

const eng::Vec2* KaActorVisiblePlayerBoard::SlotAt(const RyList& slots, int index)
{
    // This range check is what keeps the walk below from running past the last node.
    if (index < 0 || index >= slots.GetCount())
        return nullptr;
    RyList::Node* n = slots.First();
    for (int i = 0; i < index; ++i)
        n = n->pNext;
    return static_cast<const eng::Vec2*>(n->pItem);
}

void KaActorVisiblePlayerBoard::CreateBuildingCardPosList(int seat)
{
    // A new layout deletes the old offsets, so a pointer taken earlier from GetBuildingSlotPos
    // must not be used after this call.
    ClearSlots(BuildingSlots);
    int index = 0;
    // Slots 0 to 4 are the top row and 5 to 9 the bottom row; index 7 is column 2 of the bottom
    // row, at (1, -273).
    for (float y : {kTopY, kBottomY})
        for (int c = 0; c < 5; ++c)
            AddSlot(BuildingSlots, index++, kFirstX + kStep * c, y);
    if (seat == 1)
    {
        // Eight rows of five add 40 slots to the first ten, which makes up kBuildingSlots; a
        // change of that constant has to be matched here.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 5; ++c)
                AddSlot(BuildingSlots, index++, kFirstX + kStep * c, -601.0f - kRowStep * r);
        return;
    }
    // Seats 2 and 3 lie left of the main board and grow to the left, the others to the right, so
    // further cards lead away from the centre.
    const float d = (seat == 2 || seat == 3) ? -1.0f : 1.0f;
    for (int j = 0; index < kBuildingSlots; ++j)
    {
        // Slots are added in pairs, top then bottom: for seat 4, slot 10 is (668, 55), slot 11
        // (668, -273) and slot 12 (891, 55). The count is tested once per pair, so kBuildingSlots
        // has to be even.
        const float x = (668.0f + kStep * j) * d;
        AddSlot(BuildingSlots, index++, x, kTopY);
        AddSlot(BuildingSlots, index++, x, kBottomY);
    }
}

void KaActorVisiblePlayerBoard::CreateBombCardPosList(int seat)
{
    ClearSlots(BombSlots);
    int index = 0;
    if (seat == 1)
    {
        // Seat 1 uses the space below its board for buildings, so its bomb cards run off to the
        // left, again in pairs of top and bottom.
        for (int j = 0; index < kBombSlots; ++j)
        {
            const float x = -750.0f - kStep * j;
            AddSlot(BombSlots, index++, x, kTopY);
            AddSlot(BombSlots, index++, x, kBottomY);
        }
        return;
    }
    // Seats 3 and 4 lie at the top of the scene, so their bomb cards go above the board.
    const bool above = seat == 3 || seat == 4;
    // Eight rows of five make up kBombSlots. Row 0 lies 680 from the board's centre line and row 7
    // at 680 + 7 * 328 = 2976.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 5; ++c)
            AddSlot(BombSlots, index++, kFirstX + kStep * c, above ? 680.0f + kRowStep * r : -680.0f - kRowStep * r);
}

const eng::Vec2* KaActorVisiblePlayerBoard::GetBuildingSlotPos(int index) const { return SlotAt(BuildingSlots, index); }

const eng::Vec2* KaActorVisiblePlayerBoard::GetBombSlotPos(int index) const { return SlotAt(BombSlots, index); }

RyList* KaActorVisiblePlayerBoard::GetWorkerList(int kind)
{
    switch (kind)
    {
    case KindEngineer: return &Engineers;
    case KindLaborer: return &Laborers;
    case KindScientist: return &Scientists;
    default: return nullptr;
    }
}

const RyList* KaActorVisiblePlayerBoard::GetWorkerList(int kind) const
{
    // The cast lets both overloads share one switch, which just picks a member's address and
    // changes nothing.
    return const_cast<KaActorVisiblePlayerBoard*>(this)->GetWorkerList(kind);
}

int KaActorVisiblePlayerBoard::FindWorkerSlotIndex(int kind, const KaActorVisible* worker) const
{
    const RyList* list = GetWorkerList(kind);
    if (list == nullptr || worker == nullptr)
        return -1;
    int i = 0;
    // The number counted here becomes the worker's column in the pool, so removing a worker moves
    // those behind it up by one.
    for (RyList::Node* n = list->First(); n != list->End(); n = n->pNext, ++i)
        if (n->pItem == worker)
            return i;
    return -1;
}

void KaActorVisiblePlayerBoard::AddWorkerToSlotList(int kind, KaActorVisible* worker)
{
    RyList* list = GetWorkerList(kind);
    // The worker calls this on each frame it rests in the pool, so a worker already listed has to
    // be ignored.
    if (list == nullptr || worker == nullptr || list->Contains(worker))
        return;
    // The place is decided at insertion; a later change of iZOrder does not move the worker within
    // the list.
    list->InsertByPriority(worker, worker->iZOrder);
}

void KaActorVisiblePlayerBoard::RemoveWorkerFromSlotList(int kind, KaActorVisible* worker)
{
    RyList* list = GetWorkerList(kind);
    if (list != nullptr)
        list->Remove(worker);
}

int KaActorVisiblePlayerBoard::CountBombSlotsInUse() const
{
    if (pGameState == nullptr || pPlayer == nullptr)
        return 0;
    const int seat = pPlayer->iSeat;
    int count = 0;
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        KaGameBitCard* card = deck.GetCardAt(i);
        KaGameBitCardBomb* bomb = card != nullptr ? card->AsCardBomb() : nullptr;
        if (bomb != nullptr && bomb->iOwner == seat)
            ++count;
    }
    // Held implosion tokens take up bomb slots as well: three owned bomb cards and one token count
    // as 4.
    pGameState->m_ImplosionTokens.List.ForEach<KaGameBitImplosionToken>(
        [&](KaGameBitImplosionToken* token) {
            if (token->iHolder == seat)
                ++count;
        });
    return count;
}

void KaActorVisiblePlayerBoard::Update(float dt)
{
    KaActorVisible::Update(dt);
    // The image is built on the first Update that finds a colour, and tried again on the next one
    // if no sprite came back.
    if (pSprite == nullptr && iColourIndex != KaPlayerColours::kNoColour)
    {
        const char* word = KaPlayerColours::GetColourWord(iColourIndex);
        if (word != nullptr)
        {
            pSprite = CreateSprite(pParentNode, std::string("Textures/ActorVisiblePlayerBoard") + word + ".jpg");
            if (pSprite != nullptr)
            {
                pSprite->setZOrder(kZOrder);
                pSprite->setVisible(true);
                ApplyFreshSpriteScale();
            }
        }
    }
    if (pPlayer != nullptr)
    {
        vPosition = GetBoardPosition(pPlayer->iSeat);
        const KaCamera* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
        // Set anew on each Update, because the screen point changes with the camera even though
        // the world position stays.
        if (pSprite != nullptr && camera != nullptr)
            pSprite->setPosition(camera->WorldToScreen(vPosition));
    }
    const bool onTurn = pGameState != nullptr && pPlayer != nullptr && pGameState->m_iCurrentSeat == pPlayer->iSeat;
    if (pSprite != nullptr)
        pSprite->setOpacity(static_cast<std::uint8_t>(onTurn ? 255 : kDimmedOpacity));
    // Keeps the highest count seen: after 4 slots in use, a fall to 2 leaves this at 4.
    iBombSlotsInUse = std::max(iBombSlotsInUse, CountBombSlotsInUse());
}
