// Text and hash of a game state's rules fields.
#include "KaGameStateDigest.h"

#include <cstdarg>
#include <cstdio>

#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"

namespace
{
// Declared apart from the definition because GCC does not take the attribute on a definition. It
// lets the compiler check the arguments from the third on against the format, which is the second
// parameter.
void Line(std::string& out, const char* pFormat, ...) __attribute__((format(printf, 2, 3)));

void Line(std::string& out, const char* pFormat, ...)
{
    // At most 511 characters of a line are kept, and the newline is added after the cut, so a long
    // line still ends properly. A field added to one of the formats below must fit within that
    // length to be compared.
    char buf[512];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(buf, sizeof buf, pFormat, args);
    va_end(args);
    out += buf;
    out += '\n';
}

void DescribePlayer(std::string& out, const KaGameBitPlayer& p, bool states)
{
    Line(out,
         "player seat=%d money=%d cake=%d fighters=%d bombers=%d uranium=%d plutonium=%d spies=%d spyLeft=%d "
         "score=%d mayPlace=%d retrieved=%d bombDone=%d repairOrdinal=%d buildings=%d bombCards=%d",
         p.iSeat, p.iMoney, p.iYellowcake, p.iFighters, p.iBombers, p.iUranium, p.iPlutonium, p.iSpies,
         p.iSpyPlacementsLeft, p.iScore, p.bMayPlace, p.bRetrieved, p.bBombActionDone, p.iRepairOrdinal,
         p.iBuildingsOwned, p.iBombCardsTaken);
    // The state numbers get a line of their own, so the line above reads the same with or without
    // them. Including them moves later line numbers down by one per player.
    if (states)
        Line(out, "player seat=%d state=%d pending=%d", p.iSeat, p.iState, p.iPendingState);
}

// The numbers after in= are scientist, engineer, uranium and plutonium, in that order. The
// compiler checks their types but not their order, so labels and arguments have to be kept in step
// by hand.
void DescribeBomb(std::string& out, const KaGameBitCardBomb& c)
{
    Line(out,
         "bomb id=%d type=%d in=%d,%d,%d,%d load=%d points=%d,%d name=%s owner=%d tester=%d dealt=%d built=%d "
         "tested=%d loaded=%d order=%d",
         c.iId, c.iBombType, c.iInScientist, c.iInEngineer, c.iInUranium, c.iInPlutonium, c.iLoadCost,
         c.iOutPointsLow, c.iOutPointsHigh, c.GetNameCStr(), c.iOwner, c.iTester, c.iDealtSlot, c.bBuilt,
         c.bTested, c.bLoaded, c.iOrderIndex);
}

// In the out= group the optional scientist stands before the optional engineer, while the in=
// group of a location has them the other way round. Keep this in mind when reading a difference by
// position.
void DescribeBuilding(std::string& out, const KaGameBitCardBuilding& c)
{
    Line(out,
         "building id=%d start=%d type=%d in=%d,%d,%d,%d,%d,%d,%d,%d out=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d "
         "owner=%d market=%d order=%d occupied=%d damage=%d",
         c.iId, c.bIsStartCard, c.iBuildingType, c.iInMoney, c.iInCake, c.iInAnyWorker, c.iInEngineer,
         c.iInScientist, c.iInUranium, c.iInOptionCake, c.iInOptionUranium, c.iOutPlutonium, c.iOutUranium,
         c.iOutLaborer, c.iOutEngineer, c.iOutScientist, c.iOutOptionScientist, c.iOutOptionEngineer, c.iOutMoney,
         c.iOutCake, c.iOutFighter, c.iOutBomber, c.iOutOptionMoney, c.iOutOptionFighters, c.iOutOptionBombers,
         c.iOwner, c.iMarketSlot, c.iOrderIndex, c.bOccupied, c.iDamage);
}

// The placement is written as id numbers and not as pointers, so two copies of a state at
// different addresses give the same text.
void DescribeWorker(std::string& out, const KaGameBitWorker& w)
{
    Line(out, "worker %s kind=%d owner=%d contract=%d hired=%d board=%d bomb=%d building=%d implosion=%d round=%d",
         w.GetNameCStr(), w.iKind, w.iOwner, w.bContract, w.bHired, w.iBoardLocationId, w.iBombId, w.iBuildingId,
         w.iImplosionValue, w.iRoundPlaced);
}

void DescribeLocation(std::string& out, const KaGameBitBoardLocation& l)
{
    Line(out, "location id=%d type=%d occupied=%d in=%d,%d,%d,%d,%d,%d,%d name=%s", l.iId, l.iLocationType,
         l.bOccupied, l.iInAnyWorker, l.iInEngineer, l.iInScientist, l.iInOptionEngineer, l.iInOptionScientist,
         l.iInMoney, l.iInCake, l.GetNameCStr());
}

void DescribeToken(std::string& out, const KaGameBitImplosionToken& t)
{
    Line(out, "token value=%d enabled=%d holder=%d order=%d extra=%d", t.iValue, t.bEnabled, t.iHolder,
         t.iOrderIndex, t.iExtra);
}
} // namespace

// The order of the sections and of the pieces within each container is part of the result: two
// states holding the same cards in a different deck order give different texts. Hash and
// FirstDifference both build on this text, so a field added here counts in both, and hashes are
// comparable only when taken with the same options.
std::string KaGameStateDigest::Describe(const KaGameState& s, const Options& options)
{
    std::string out;
    char rng[32] = "";
    // The generator words are spliced into the state line instead of getting their own, so leaving
    // them out does not shift later line numbers. The piece takes 22 characters, which fits the
    // buffer.
    if (options.bIncludeGenerator)
        std::snprintf(rng, sizeof rng, " rng=%08x,%08x", s.m_Rng.a, s.m_Rng.b);
    Line(out,
         "state currentSeat=%d turnOwner=%d winner=%d bribe=%d round=%d designAvailable=%d bombPicker=%d "
         "repairPicker=%d seed=%08x%s noCapture=%d undo=%d players=%d",
         s.m_iCurrentSeat, s.m_iTurnOwner, s.m_iWinner, s.m_iBribePile, s.m_iRound, s.m_bBombDesignAvailable,
         s.m_iBombPicker, s.m_iRepairPicker, s.m_uMasterSeed, rng, s.m_bNoCapture, s.m_UndoStack.GetCount(),
         s.GetNumPlayers());
    if (options.bIncludePhase)
        Line(out, "phase=%d", s.m_iPhase);
    for (RyList::Node* n = s.m_Players.First(); n != s.m_Players.End(); n = n->pNext)
        DescribePlayer(out, *static_cast<const KaGameBitPlayer*>(n->pItem), options.bIncludePlayerStates);
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        DescribeBomb(out, *s.m_BombDeck.GetCard(i));
    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
        DescribeBuilding(out, *s.m_BuildingDeck.GetCard(i));
    for (int i = 0; i < s.m_WorkerPool.All.GetCount(); ++i)
        DescribeWorker(out, *s.m_WorkerPool.All.Get(i));
    for (RyList::Node* n = s.m_BoardLocations.List.First(); n != s.m_BoardLocations.List.End(); n = n->pNext)
        DescribeLocation(out, *static_cast<const KaGameBitBoardLocation*>(n->pItem));
    for (RyList::Node* n = s.m_ImplosionTokens.List.First(); n != s.m_ImplosionTokens.List.End(); n = n->pNext)
        DescribeToken(out, *static_cast<const KaGameBitImplosionToken*>(n->pItem));
    return out;
}

std::uint64_t KaGameStateDigest::Hash(const KaGameState& state, const Options& options)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Reading the text as unsigned char keeps a byte above 127 from being sign-extended, which
    // would disturb the upper bits of h.
    for (unsigned char c : Describe(state, options))
    {
        // The xor comes before the multiplication; that order is what makes this FNV-1a, and
        // swapping the two steps would change the hashes.
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

std::string KaGameStateDigest::FirstDifference(const KaGameState& a, const KaGameState& b, const Options& options)
{
    const std::string ta = Describe(a, options);
    const std::string tb = Describe(b, options);
    std::size_t pa = 0;
    std::size_t pb = 0;
    for (int line = 1;; ++line)
    {
        if (pa >= ta.size() && pb >= tb.size())
            return std::string();
        const std::size_t ea = ta.find('\n', pa);
        const std::size_t eb = tb.find('\n', pb);
        // When one text runs out first, "(end)" stands in for its missing line, so a state with
        // fewer pieces is reported as a difference and not as agreement.
        const std::string la = pa < ta.size() ? ta.substr(pa, ea - pa) : std::string("(end)");
        const std::string lb = pb < tb.size() ? tb.substr(pb, eb - pb) : std::string("(end)");
        if (la != lb)
            return "line " + std::to_string(line) + ": " + la + " | " + lb;
        // At the end of a text find gives npos; the offset then stays at the size, which is what
        // the test at the top of the loop waits for.
        pa = ea == std::string::npos ? ta.size() : ea + 1;
        pb = eb == std::string::npos ? tb.size() : eb + 1;
    }
}
