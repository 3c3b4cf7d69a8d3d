// What a listener of the HUD's UI button manager receives, and its adapter.
#pragma once

class KaUiButton;

// The HUD's UI button manager names this interface its Listener.
class KaUiButtonManagerListener
{
public:
    virtual ~KaUiButtonManagerListener() = default;
    virtual bool OnUiButtonPressed(KaUiButton*) { return false; }
    virtual bool OnUiButtonReleasedInside(KaUiButton*) { return false; }
    virtual bool OnUiButtonReleasedOutside(KaUiButton*) { return false; }
    virtual bool OnUiButtonDragged(KaUiButton*) { return false; }
};

// Adapter that forwards the four button events to the owner's operations of the same names.
template <class T>
class KaUiButtonListener : public KaUiButtonManagerListener
{
public:
    void SetOwner(T* owner) { m_pOwner = owner; }
    T* GetOwner() const { return m_pOwner; }
    bool OnUiButtonPressed(KaUiButton* b) override { return m_pOwner ? m_pOwner->OnUiButtonPressed(b) : false; }
    bool OnUiButtonReleasedInside(KaUiButton* b) override
    {
        return m_pOwner ? m_pOwner->OnUiButtonReleasedInside(b) : false;
    }
    bool OnUiButtonReleasedOutside(KaUiButton* b) override
    {
        return m_pOwner ? m_pOwner->OnUiButtonReleasedOutside(b) : false;
    }
    bool OnUiButtonDragged(KaUiButton* b) override { return m_pOwner ? m_pOwner->OnUiButtonDragged(b) : false; }

private:
    T* m_pOwner = nullptr;
};
