// Makes, moves and deletes the swoosh banners: pairs that sweep across the screen from both sides.
#pragma once
#include "RyList.h"

class KaHudSwooshNotice;
namespace eng { class Node; }

class KaHudSwooshNoticeManager {
public:
    // Creates the singleton when none exists.
    static KaHudSwooshNoticeManager* CreateInstance();
    // Deletes the singleton and clears the global pointer.
    static void DeleteInstance();
    static KaHudSwooshNoticeManager* GetInstance();

    KaHudSwooshNoticeManager() = default;
    KaHudSwooshNoticeManager(const KaHudSwooshNoticeManager&) = delete;
    KaHudSwooshNoticeManager& operator=(const KaHudSwooshNoticeManager&) = delete;
    // Deletes every banner with its sprite.
    virtual ~KaHudSwooshNoticeManager();

    // Where the banner sprites live (not retained).
    void SetParentNode(eng::Node* parent) { m_pParent = parent; }
    eng::Node* GetParentNode() const { return m_pParent; }

    // Raises a pair: one banner from the left (leftImage), one from the right; holdTime seconds
    // in the middle (0 or less: none). A side still showing the same image keeps its banner.
    void AddNotices(const char* leftImage, const char* rightImage, float holdTime);
    // Moves every banner; deletes those that finished.
    void Update(float dt);
    // Deletes every banner with its sprite.
    void Deinit();

    int GetCount() const { return m_Banners.GetCount(); }
    KaHudSwooshNotice* GetCurrentLeft() const { return m_pLeft; }
    KaHudSwooshNotice* GetCurrentRight() const { return m_pRight; }

private:
    void AddSide(KaHudSwooshNotice*& current, const char* image, float holdTime, float startX, float middleX,
                 float endX, int drift);

    eng::Node* m_pParent = nullptr;
    RyList m_Banners;
    KaHudSwooshNotice* m_pLeft = nullptr;
    KaHudSwooshNotice* m_pRight = nullptr;
};

extern KaHudSwooshNoticeManager* g_pKaHudSwooshNoticeManager;
