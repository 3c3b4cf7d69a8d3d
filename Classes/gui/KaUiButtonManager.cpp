#include "KaUiButtonManager.h"

KaUiButtonManager* KaUiButtonManager::create() { return eng::createNode<KaUiButtonManager>(); }

bool KaUiButtonManager::AddListener(Listener* listener) {
    if (!listener || m_bNotifying || m_Listeners.Contains(listener)) return false;
    m_Listeners.PushBack(listener);
    return true;
}

bool KaUiButtonManager::RemoveListener(Listener* listener) {
    if (m_bNotifying || !m_Listeners.Contains(listener)) return false;
    m_Listeners.Remove(listener);
    return true;
}

void KaUiButtonManager::AddButton(KaUiButton* button) {
    if (button && !m_Buttons.Contains(button)) m_Buttons.PushBack(button);
}

void KaUiButtonManager::RemoveButton(KaUiButton* button) { m_Buttons.Remove(button); }

bool KaUiButtonManager::IsInside(const KaUiButton* button, const eng::Vec2& point, float margin) {
    const eng::Vec2 c = button->convertToWorldSpace(eng::Vec2(0.0f, 0.0f));
    const float hw = button->fHitHalfWidth + margin;
    const float hh = button->fHitHalfHeight + margin;
    return point.x > c.x - hw && point.x < c.x + hw && point.y > c.y - hh && point.y < c.y + hh;
}

void KaUiButtonManager::Notify(Report report, KaUiButton* button) {
    m_bNotifying = true;
    for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End(); n = n->pNext)
        (static_cast<Listener*>(n->pItem)->*report)(button);
    m_bNotifying = false;
}

void KaUiButtonManager::touchesBegan(const eng::TouchList& touches) {
    if (touches.empty() || !touches.front()) return;
    const eng::Vec2 p = touches.front()->getLocation();
    // The next node is taken first: a listener may take the current button out of the list.
    for (RyList::Node *n = m_Buttons.First(), *next; n != m_Buttons.End(); n = next) {
        next = n->pNext;
        KaUiButton* b = static_cast<KaUiButton*>(n->pItem);
        if (b->iState != KaUiButton::kIdle || !b->CanTakeTouches() || !IsInside(b, p, 0.0f)) continue;
        b->bHeld = true;
        Notify(&Listener::OnUiButtonPressed, b);
    }
}

void KaUiButtonManager::touchesMoved(const eng::TouchList& touches) {
    if (touches.empty() || !touches.front()) return;
    const eng::Vec2 p = touches.front()->getLocation();
    // The next node is taken first: a listener may take the current button out of the list.
    for (RyList::Node *n = m_Buttons.First(), *next; n != m_Buttons.End(); n = next) {
        next = n->pNext;
        KaUiButton* b = static_cast<KaUiButton*>(n->pItem);
        if (b->CanTakeTouches() && IsInside(b, p, 0.0f)) Notify(&Listener::OnUiButtonDragged, b);
    }
}

void KaUiButtonManager::touchesEnded(const eng::TouchList& touches) {
    if (touches.empty() || !touches.front()) return;
    const eng::Vec2 p = touches.front()->getLocation();
    // The next node is taken first: a listener may take the current button out of the list.
    for (RyList::Node *n = m_Buttons.First(), *next; n != m_Buttons.End(); n = next) {
        next = n->pNext;
        KaUiButton* b = static_cast<KaUiButton*>(n->pItem);
        if (b->iState != KaUiButton::kHeld) continue;
        b->bHeld = false;
        // A held button that can no longer take touches is let go silently.
        if (!b->CanTakeTouches()) continue;
        if (IsInside(b, p, m_fReleaseMargin))
            Notify(&Listener::OnUiButtonReleasedInside, b);
        else
            Notify(&Listener::OnUiButtonReleasedOutside, b);
    }
}

void KaUiButtonManager::touchesCancelled(const eng::TouchList& touches) { touchesEnded(touches); }
