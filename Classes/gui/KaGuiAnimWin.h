// The base of every window: the shared set-up, named events, back keys and show/hide routing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"
#include "RyString.h"

class KaLabelBmFont;

class KaGuiAnimWin : public KaGuiAnim
{
public:
    // Played when a window starts to show.
    static constexpr std::uint32_t kShowSound = 0x1497F8E2;
    static constexpr u32 kEventCloseWindow = RyHashString("CloseWindowButtonPressed");
    static constexpr u32 kEventBack = RyHashString("BackButtonPressed");

    // Where a named event goes.
    enum EventRoute
    {
        kToListeners = 1,
        kToParent = 2,
        kToBoth = 3,
    };

    // A button that raises a named event to the listeners when clicked.
    struct EventButton
    {
        const char* upImage;
        float designX, designY;
        u32 event;
    };

    KaGuiAnimWin() = default;

    // Button-down (0) and released-outside (3) reports of the children are dropped; every other
    // message goes through KaGuiAnim::HandleMessage.
    void HandleMessage(const KaGuiMessage& message) override;

    // A named event: kind 8 (sender 0, the hash, then the ints) to the listeners and/or kind 9
    // with the same ints to the parent element.
    void RaiseEvent(u32 nameHash, std::initializer_list<std::int32_t> ints = {},
                    EventRoute route = kToBoth);

    // Design units (1024 x 768, offsets from the window centre) to window pixels.
    static float FromDesign(float design);
    static float FromDesignWide(float design);

    // While shown, a touch that begins on the window's own box is the window's to its end (its
    // controls still see it): a drag on the panel never pans or picks what lies underneath.
    void SetTakesTouchesOnPanel(bool on) { m_bTakesTouchesOnPanel = on; }
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesMoved(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;

    // A group of choices: every listed toggle but the one kept is asked to turn off (no event).
    void TurnOffOtherToggles(const std::uint32_t* ids, int count, std::uint32_t keepId);
    // True when the element with the id in the window's manager is a toggle that is on.
    bool IsToggleOn(std::uint32_t id);

    // Controls made by the window's manager as its children (0 when the host makes none). The
    // button takes "Textures/<name>", the click sound and the shrink press; x and y in pixels.
    std::uint32_t AddButton(const char* imageName, float x, float y,
                            std::uint32_t disabledStyle = KaGuiAnimButton::kDisabledHalfAlpha);
    // A toggle with only an off image (a full texture path), the click sound on turning on, the
    // shrink press and the on marker framing it while it is on.
    static constexpr const char* kToggleOnMarker = "GuiToggleOnMarker.png";
    std::uint32_t AddToggle(const std::string& offImagePath, float x, float y,
                            std::uint32_t disabledStyle = KaGuiAnimButton::kDisabledHalfAlpha);
    // The button with the id: disabled is state 2; enabling sets 0 only from 2, so a press in
    // progress is kept.
    void SetButtonEnabled(std::uint32_t id, bool enabled);
    // The toggle with the id is asked to turn off (no event); nothing for any other element.
    void SetToggleOff(std::uint32_t id);
    // Puts the toggle first in the picks (most recent first); when they then exceed the limit
    // the oldest pick is dropped and its toggle turned off.
    void SelectWithLimit(std::vector<std::uint32_t>& picks, int limit, std::uint32_t id);
    // A title line: left-aligned, invisible until the window's animation brings it in.
    KaLabelBmFont* AddTitle(const char* text, const char* fontFile);
    // The title at the window's absolute position plus a design offset, scaled down where it
    // would leave the window (kTitleMargin design units from its right edge).
    static constexpr float kTitleMargin = 24.0f;
    void PlaceTitle(KaLabelBmFont* title, float designDx, float designDy) const;
    // The same with the room ending at a design x from the window's centre (left of its buttons).
    void PlaceTitle(KaLabelBmFont* title, float designDx, float designDy, float designRight) const;
    // Scales the label to the screen scale, or smaller where its text would be wider than the room
    // (in pixels).
    static void FitLabelToWidth(KaLabelBmFont* label, float room);

protected:
    // The shared set-up: KaGui::Init, hidden at start, pop style, the show sound, the background
    // "Textures/<name>" at z 226000 giving the size, the background alpha, the design position.
    void InitWindow(eng::Node* parentNode, KaGuiHost* manager, const char* backgroundName,
                    float backgroundAlpha, float designX, float designY);

    // A button child at a design position (times the screen scale) with the up image
    // "Textures/<name>", the click sound and the shrink press; its id, or 0 when the manager is
    // only a stand-in host or is full.
    std::uint32_t AddWindowButton(const char* upImage, float designX, float designY);

    // One window button per row; their ids go to ids[0..count).
    void AddEventButtons(const EventButton* rows, int count, std::uint32_t* ids);
    // A click (kind 2) from one of those buttons raises its row's event to the listeners. True
    // for every click, so the caller passes only the other kinds on.
    bool HandleEventButtonClick(const KaGuiMessage& message, const EventButton* rows, int count,
                                const std::uint32_t* ids);

    // Touch capture: taken while shown.
    bool CapturesTouches() const { return m_uVisibility == kShown; }
    // Back key: while shown, "CloseWindowButtonPressed" to the parent; always taken.
    bool BackKeyToParent();
    // Back key: while shown, "BackButtonPressed" to the listeners; always taken.
    bool BackKeyToListeners();
    // False for a show or hide message that a child window must refuse: one whose sender is not
    // its parent. True for every other message and for a window without a parent.
    bool AcceptsShowHide(const KaGuiMessage& message) const;

private:
    bool m_bTakesTouchesOnPanel = false;
    bool m_bHoldsTouch = false;
};
