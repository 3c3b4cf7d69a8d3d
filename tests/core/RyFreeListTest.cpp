// Classes whose objects come from a free list: blocks are reused, and a derived class of another
// size never lands in a block of the base's size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RyFreeList.h"

namespace
{
struct Piece
{
    static void* operator new(std::size_t size) { return RyFreeListOf<Piece>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<Piece>::Delete(p, size); }
    virtual ~Piece() = default;
    int value = 0;
};

struct BigPiece : Piece
{
    unsigned char extra[512];
};
} // namespace

TEST(RyFreeListOf, BaseAndLargerDerivedObjectsKeepTheirOwnBytes)
{
    for (int round = 0; round < 3; ++round)
    {
        std::vector<Piece*> pieces;
        std::vector<BigPiece*> bigs;
        for (int i = 0; i < 40; ++i)
        {
            pieces.push_back(new Piece);
            pieces.back()->value = i;
            bigs.push_back(new BigPiece);
            std::memset(bigs.back()->extra, i, sizeof bigs.back()->extra);
            bigs.back()->value = -i;
        }
        for (int i = 0; i < 40; ++i)
        {
            EXPECT_EQ(pieces[static_cast<std::size_t>(i)]->value, i);
            const BigPiece* b = bigs[static_cast<std::size_t>(i)];
            EXPECT_EQ(b->value, -i);
            for (unsigned char c : b->extra)
                ASSERT_EQ(c, static_cast<unsigned char>(i));
        }
        // Deleted through the base, as the game state deletes its pieces.
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            delete pieces[i];
            delete static_cast<Piece*>(bigs[i]);
        }
    }
    // The owner record a site set is spent by the allocation, as a tracked one would spend it.
    RY_MEM_OWNER("RyFreeListTest");
    Piece* p = new Piece;
    EXPECT_STREQ(g_pRyMemOwnerMethod, "??");
    delete p;
}
