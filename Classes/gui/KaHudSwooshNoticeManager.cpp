/*
 * Keeps a list of owned banners and, for each side, a pointer to the newest one. AddNotices raises
 * a banner per side through AddSide, Update moves them and deletes each on the update after it
 * finished, and Deinit deletes the rest. The parent node must be set before notices are added, or
 * none appear.
 */
#include "KaHudSwooshNoticeManager.h"

#include "KaHudSwooshNotice.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "RyString.h"

KaHudSwooshNoticeManager* g_pKaHudSwooshNoticeManager = nullptr;

namespace {
constexpr int kBannerZ = 220000;
constexpr float kDesignY = 384.0f;
constexpr float kDesignMiddleX = 512.0f;
// Design units, scaled by the width factor: at factor 2 the left banner travels from -1024 through
// 1024 to 3024, and the right one the opposite way.
constexpr float kDesignLeftX = -512.0f;
constexpr float kDesignRightX = 1512.0f;
}  // namespace

KaHudSwooshNoticeManager* KaHudSwooshNoticeManager::CreateInstance() {
    if (!g_pKaHudSwooshNoticeManager) g_pKaHudSwooshNoticeManager = new KaHudSwooshNoticeManager();
    return g_pKaHudSwooshNoticeManager;
}

void KaHudSwooshNoticeManager::DeleteInstance() {
    delete g_pKaHudSwooshNoticeManager;
    g_pKaHudSwooshNoticeManager = nullptr;
}

KaHudSwooshNoticeManager* KaHudSwooshNoticeManager::GetInstance() { return g_pKaHudSwooshNoticeManager; }

// Deleting here as well: the banners own retained sprites that would otherwise leak.
KaHudSwooshNoticeManager::~KaHudSwooshNoticeManager() { Deinit(); }

void KaHudSwooshNoticeManager::Deinit() {
    for (RyList::Node* n = m_Banners.First(); n != m_Banners.End(); n = n->pNext)
        delete static_cast<KaHudSwooshNotice*>(n->pItem);
    m_Banners.Clear();
    // The side pointers refer to banners just deleted, so they must be cleared along with the
    // list.
    m_pLeft = m_pRight = nullptr;
}

void KaHudSwooshNoticeManager::AddNotices(const char* leftImage, const char* rightImage, float holdTime) {
    AddSide(m_pLeft, leftImage, holdTime, kDesignLeftX, kDesignMiddleX, kDesignRightX,
            KaHudSwooshNotice::kDriftRight);
    AddSide(m_pRight, rightImage, holdTime, kDesignRightX, kDesignMiddleX, kDesignLeftX,
            KaHudSwooshNotice::kDriftLeft);
}

// Takes the side pointer by reference, so the new banner becomes that side's current one. The
// image's hash decides whether the side already shows it.
void KaHudSwooshNoticeManager::AddSide(KaHudSwooshNotice*& current, const char* image, float holdTime,
                                       float startX, float middleX, float endX, int drift) {
    const u32 hash = RyHashString(image);
    if (current && current->GetImageHash() == hash) {
        // The same image still flying in is left alone, and one holding starts its hold anew. One
        // already flying out falls through and gets a new banner.
        if (current->GetState() == KaHudSwooshNotice::kHolding) current->RestartTimer();
        if (current->GetState() == KaHudSwooshNotice::kHolding ||
            current->GetState() == KaHudSwooshNotice::kFlyingIn)
            return;
    }
    // Without a parent or an image there is nothing to show; the side keeps what it shows.
    if (!m_pParent) return;
    KaSprite* sprite = KaUtils::CreateSprite(m_pParent, image);
    if (!sprite) return;
    sprite->setZOrder(kBannerZ);
    // The old banner fades only once the new sprite exists. It stays in the list and moves on
    // until it finishes.
    if (current) current->StartFading();

    const float w = KaUtils::GetScaleX();
    const float s = KaUtils::GetScaleY();
    auto* banner = new KaHudSwooshNotice();
    banner->Setup(sprite, m_pParent, hash, holdTime, eng::Vec2(startX * w, kDesignY * s),
                  eng::Vec2(middleX * w, kDesignY * s), eng::Vec2(endX * w, kDesignY * s), drift);
    m_Banners.PushBack(banner);
    current = banner;
}

void KaHudSwooshNoticeManager::Update(float dt) {
    for (RyList::Node *n = m_Banners.First(), *next; n != m_Banners.End(); n = next) {
        // Read before the node is removed below, since n cannot be followed after that.
        next = n->pNext;
        auto* banner = static_cast<KaHudSwooshNotice*>(n->pItem);
        if (banner->GetState() != KaHudSwooshNotice::kFinished) {
            banner->Update(dt);
            continue;
        }
        m_Banners.RemoveNode(n);
        // A replaced banner is no longer a side's current one, so each pointer is cleared only if
        // it still refers to this banner; otherwise the newer one would be lost.
        if (m_pLeft == banner) m_pLeft = nullptr;
        if (m_pRight == banner) m_pRight = nullptr;
        delete banner;  // takes its sprite out of the parent and releases it
    }
}
