// The base of every application state: a child state table and the keyboard while entered.
#pragma once

#include <cstdint>

#include "KaFsm.h"
#include "KaInputKeyboard.h"

class KaFsmState
{
public:
    KaFsmState();
    virtual ~KaFsmState();

    // Entered: listens to the keyboard (unless the keyboard is dispatching an event).
    virtual void Init();
    // Left: leaves the current child first, then stops listening to the keyboard.
    virtual void Deinit();
    // Applies the children's pending change and updates the current child; returns a
    // transition code for the parent (0 here; the children's codes are ignored).
    virtual std::uint32_t Update(float dt);
    virtual void OnKeyPressed(OIS::KeyCode key);
    virtual void OnKeyReleased(OIS::KeyCode key);

    KaFsm& GetChildren() { return m_Children; }
    // The table this state is registered in (null until registered).
    KaFsm* GetParent() const { return m_pParent; }
    void SetParent(KaFsm* parent) { m_pParent = parent; }
    // Asks the parent table to change to the state with the given id at its next update.
    void RequestStateChange(std::uint32_t id);

    // The title track the menus play under themselves.
    static constexpr const char* kTitleMusicTrack = "Sounds/MusicTrackTitle.ogg";
    // Init of the menu states: the base Init, then the title track unless a track is loaded (a
    // track already playing from the previous menu keeps playing without a restart).
    void InitWithTitleMusic();

protected:
    KaFsm m_Children;
    KaInputKeyboardListener<KaFsmState> m_KeyboardListener;
    KaFsm* m_pParent = nullptr;
};
