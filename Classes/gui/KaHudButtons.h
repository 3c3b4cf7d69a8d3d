// The HUD's button bar: an on-screen button layer that the input dispatcher listens to. No
// button is ever added, so it reports nothing.
#pragma once

class KaUiButtonManager;

class KaHudButtons
{
public:
    // Makes and retains the button layer (not added to any scene).
    KaHudButtons();
    KaHudButtons(const KaHudButtons&) = delete;
    KaHudButtons& operator=(const KaHudButtons&) = delete;
    virtual ~KaHudButtons();

    // Null only when the layer could not be made.
    KaUiButtonManager* GetUiButtonManager() const { return m_pManager; }

private:
    KaUiButtonManager* m_pManager = nullptr;
};
