// Shared parts of the decision windows.
#include "KaPlayerWindows.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "KaActor.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaActorVisibleWorker.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitWorker.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameState.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimWin.h"
#include "KaGuiHost.h"
#include "KaPlayerColours.h"
#include "KaUtils.h"

namespace
{
// Turns an id back into a button in three steps, each able to fail: the window's host, the element
// under that id, then the AsAnimButton type query. A null window, id 0, an unknown id or an
// element of another type all give null, so callers need a single check.
KaGuiAnimButton* FindButton(KaGuiAnimWin* window, std::uint32_t id)
{
    KaGuiHost* host = window ? window->GetManager() : nullptr;
    KaGui* gui = (host && id != 0) ? host->FindGui(id) : nullptr;
    return gui ? gui->AsAnimButton() : nullptr;
}
} // namespace

// Formats into a fixed 256-byte buffer; vsnprintf cuts longer output to 255 characters plus the
// terminator rather than overrunning it.
std::string KaPlayerWindows::FormatText(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Walks the global client list and compares state pointers, so a different state object with equal
// contents does not match. The first client holding the state decides the answer; a null state
// gives 0.
int KaPlayerWindows::LocalHumanSeatCount(const KaGameState* state)
{
    const RyList& clients = KaGameGlobals::GetClients();
    for (RyList::Node* n = clients.First(); n != clients.End(); n = n->pNext)
    {
        const KaGameClient* client = static_cast<const KaGameClient*>(n->pItem);
        if (client && state && client->GetGameState() == state)
            return client->GetHumanSeatCount();
    }
    return 0;
}

bool KaPlayerWindows::OwnsBombCard(const KaGameState* state, int seat)
{
    if (!state)
        return false;
    for (int i = 0; i < state->m_BombDeck.GetCount(); ++i)
        if (state->m_BombDeck.GetCard(i)->iOwner == seat)
            return true;
    return false;
}

// On false, *point keeps its old value, so callers must test the result before using it. The drag
// offset is added so that the point follows a piece while it is being dragged.
bool KaPlayerWindows::FindCardPiecePoint(std::uint32_t actorId, eng::Vec2* point)
{
    KaActor* actor = (actorId != 0 && g_pKaActorManager) ? g_pKaActorManager->FindActor(actorId) : nullptr;
    KaActorVisible* piece = actor ? actor->AsActorVisible() : nullptr;
    if (!piece)
        return false;
    *point = eng::Vec2(piece->vPosition.x + piece->vDragOffset.x, piece->vPosition.y + piece->vDragOffset.y);
    return true;
}

// The first non-null argument wins, in the order location, building, bomb. RefusedDropText tests
// them in the same order; keep the two in step, or the name and the listed needs could describe
// different places.
std::string KaPlayerWindows::PlaceName(const KaGameBitBoardLocation* location, const KaGameBitCardBuilding* building,
                                       const KaGameBitCardBomb* bomb)
{
    if (location)
        return location->GetNameCStr();
    if (building)
        return FormatText("%s No. %i", KaGameBitCardBuilding::GetTypeWord(building->iBuildingType), building->iId);
    if (bomb)
        return bomb->GetNameCStr();
    return std::string();
}

namespace
{
// "1 engineer", "2 scientists"; "" for none.
std::string Count(int n, const char* one, const char* many)
{
    return n > 0 ? KaPlayerWindows::FormatText("%i %s", n, n == 1 ? one : many) : std::string();
}
// Puts the separator in only when both sides have text, so absent worker kinds leave no stray
// "and" or "or" in the sentence.
std::string Join(std::string a, const std::string& b, const char* between)
{
    if (a.empty())
        return b;
    return b.empty() ? a : a + between + b;
}
} // namespace

std::string KaPlayerWindows::RefusedDropText(const KaGameBitBoardLocation* location,
                                             const KaGameBitCardBuilding* building, const KaGameBitCardBomb* bomb)
{
    // The first three counts are all required together, while the either pair is an alternative.
    // Only a location fills that pair, so for buildings and bombs it stays 0 and drops out of the
    // text.
    int any = 0, engineers = 0, scientists = 0, eitherEngineer = 0, eitherScientist = 0;
    if (location)
    {
        any = location->iInAnyWorker, engineers = location->iInEngineer, scientists = location->iInScientist;
        eitherEngineer = location->iInOptionEngineer, eitherScientist = location->iInOptionScientist;
    }
    else if (building)
        any = building->iInAnyWorker, engineers = building->iInEngineer, scientists = building->iInScientist;
    else if (bomb)
        engineers = bomb->iInEngineer, scientists = bomb->iInScientist;
    std::string needs = Join(Count(any, "worker of any kind", "workers of any kind"),
                             Join(Count(engineers, "engineer", "engineers"), Count(scientists, "scientist", "scientists"),
                                  " and "),
                             " and ");
    // The alternative is joined with "or" before it is attached with "and". With 1 worker of any
    // kind required and an option of 1 engineer or 2 scientists, the text becomes "1 worker of any
    // kind and 1 engineer or 2 scientists".
    needs = Join(needs,
                 Join(Count(eitherEngineer, "engineer", "engineers"), Count(eitherScientist, "scientist", "scientists"),
                      " or "),
                 " and ");
    const std::string place = PlaceName(location, building, bomb);
    if (needs.empty())
        return place.empty() ? std::string("Those workers cannot go there.") : place + " cannot take those workers.";
    return (place.empty() ? std::string("That place") : place) + " takes " + needs + ".";
}

std::string KaPlayerWindows::WorkerImagePath(const KaGameBitWorker& worker, int seat)
{
    // Tested before the seat's colour, so a contract worker gets the supply image whatever seat is
    // passed, even one without a colour.
    if (worker.bContract)
        return KaActorVisibleWorker::GetTextureName(worker.iKind, KaPlayerColours::kSupplyWord);
    const char* word = KaPlayerColours::GetColourWord(KaPlayerColours::GetSeatColourIndex(seat));
    return word ? KaActorVisibleWorker::GetTextureName(worker.iKind, word) : std::string();
}

// n / 2 is an integer division, so the row's start moves only at every second worker: n = 3 gives
// -75, 10, 95 and n = 4 gives -150, -65, 20, 105.
float KaPlayerWindows::WorkerRowX(int i, int n)
{
    return 85.0f * static_cast<float>(i) - 75.0f * static_cast<float>(n / 2);
}

// The format comes in at run time, so the compiler cannot check it; it must hold exactly one int
// conversion, which takes the card id.
std::uint32_t KaPlayerWindows::AddCardToggle(KaGuiAnimWin* window, const char* imageFormat, int cardId, float designX)
{
    const std::string image = FormatText(imageFormat, cardId);
    const std::uint32_t id = window->AddToggle(KaUtils::MakeTexturePath(image.c_str()), KaGuiAnimWin::FromDesign(designX),
                                               0.0f, KaGuiAnimButton::kDisabledHalfAlpha);
    // AddToggle returns only an id, so the element is looked up through the manager to resize it.
    // If the lookup fails the id is still returned and the size stays as created.
    KaGui* gui = (id != 0 && window->GetManager()) ? window->GetManager()->FindGui(id) : nullptr;
    if (gui)
        gui->SetSize(KaGuiAnimWin::FromDesign(100.0f), KaGuiAnimWin::FromDesign(153.0f));
    return id;
}

std::uint32_t KaPlayerWindows::AddBoardButton(KaGuiAnimWin* window, const char* imageName, float worldX, float worldY)
{
    // The 0, 0 position does not matter once the anchor is set: an anchored button takes its
    // centre from the board point, not from its place in the window.
    const std::uint32_t id = window->AddButton(imageName, 0.0f, 0.0f, KaGuiAnimButton::kDisabledHide);
    if (KaGuiAnimButton* button = FindButton(window, id))
    {
        button->SetSize(kBoardButtonSide, kBoardButtonSide);
        button->SetWorldAnchor(worldX, worldY);
    }
    return id;
}

// Does nothing when the id no longer leads to a button, so a stale id is harmless here.
void KaPlayerWindows::MoveBoardButton(KaGuiAnimWin* window, std::uint32_t id, float worldX, float worldY)
{
    if (KaGuiAnimButton* button = FindButton(window, id))
        button->SetWorldAnchor(worldX, worldY);
}

eng::Rgb KaPlayerWindows::PulseColour(float timer)
{
    // The absolute value makes the pulse repeat every pi units of the timer: 0 gives 64, pi / 2
    // gives 255, and a sine of 0.5 gives 159.5, cut to 159.
    const float k = std::fabs(std::sin(timer));
    const auto channel = static_cast<std::uint8_t>(64.0f + (255.0f - 64.0f) * k);
    return eng::Rgb(channel, channel, channel);
}
