// The text-input device: typed characters and delete-backward fanned out to listeners.
#pragma once

class KaInputVirtualKeyboard {
public:
    virtual ~KaInputVirtualKeyboard() {}
    static void CreateInstance();
    static void DeleteInstance();
    void SetDispatching(bool dispatching) { m_bDispatching = dispatching; }
    bool IsDispatching() const { return m_bDispatching; }

private:
    bool m_bDispatching = false;
};

extern KaInputVirtualKeyboard* g_pKaInputVirtualKeyboard;
