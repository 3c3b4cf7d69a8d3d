// The mouse device: input-library mouse movement fanned out to listeners.
#pragma once
#include <OIS.h>

class KaInputMouse : public OIS::MouseListener {
public:
    static void CreateInstance();
    static void DeleteInstance();

    bool mouseMoved(const OIS::MouseEvent& e) override;
    bool mousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;
};

extern KaInputMouse* g_pKaInputMouse;
