// A layer that hit-tests its buttons against touches and reports presses, drags and releases.
#pragma once
#include "KaUiButton.h"
#include "KaUiButtonListener.h"
#include "Layer.h"
#include "RyList.h"

class KaUiButtonManager : public eng::Layer {
public:
    using Listener = KaUiButtonManagerListener;

    // Allocates and initialises a manager; autoreleased.
    static KaUiButtonManager* create();

    // Adds a listener (not owned) at the end, once; refused while listeners are being called.
    bool AddListener(Listener* listener);
    // Removes a listener; refused while listeners are being called.
    bool RemoveListener(Listener* listener);
    // True while listeners are being called.
    bool IsNotifying() const { return m_bNotifying; }

    // Adds a button (not owned) at the end of the hit-test order, once.
    void AddButton(KaUiButton* button);
    void RemoveButton(KaUiButton* button);
    int GetButtonCount() const { return m_Buttons.GetCount(); }

    // Widens the hit box of the release test only.
    void SetReleaseMargin(float margin) { m_fReleaseMargin = margin; }
    float GetReleaseMargin() const { return m_fReleaseMargin; }

    // Only the first touch of each set is used.
    void touchesBegan(const eng::TouchList& touches) override;
    void touchesMoved(const eng::TouchList& touches) override;
    void touchesEnded(const eng::TouchList& touches) override;
    // Handled exactly as an end.
    void touchesCancelled(const eng::TouchList& touches) override;

    // True when the window point (y up) lies strictly inside the button's box widened by margin.
    static bool IsInside(const KaUiButton* button, const eng::Vec2& point, float margin);

private:
    using Report = bool (Listener::*)(KaUiButton*);
    void Notify(Report report, KaUiButton* button);

    RyList m_Listeners;
    bool m_bNotifying = false;
    RyList m_Buttons;
    float m_fReleaseMargin = 0.0f;
};
