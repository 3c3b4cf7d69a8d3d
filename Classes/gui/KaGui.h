// The base of every GUI element: its own clip node, images, labels, ids of kin, listeners.
#pragma once

#include <cstdint>

#include <OIS.h>

#include "KaGuiMessage.h"
#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
class Touch;
}
class KaClipNode;
class KaGesture;
class KaGuiAnimButton;
class KaGuiAnimComboButton;
class KaGuiAnimSlider;
class KaGuiAnimToggle;
class KaGuiHost;
class KaLabelBmFont;
class KaSprite;

class KaGui
{
public:
    // Z orders inside the element's clip node and of the clip node in its parent.
    static constexpr int kZClipNode = 226000;
    static constexpr int kZLabel = 226001;

    // Receives the named events (kind 8) of the windows it is added to.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnGuiEvent(const KaGuiMessage&) {}
    };

    KaGui() = default;
    KaGui(const KaGui&) = delete;
    KaGui& operator=(const KaGui&) = delete;
    virtual ~KaGui();

    // Creates the clip node at z 226000 under the parent node; keeps the manager.
    virtual void Init(eng::Node* parentNode, KaGuiHost* manager);
    // Leaves the parent, queues the children for deletion, drops images, labels, the clip node.
    virtual void Deinit();
    // Absolute position and clip rectangle from the parent (or the root).
    virtual void Update(float dt);
    // The default forwards the message to every child.
    virtual void HandleMessage(const KaGuiMessage& message);

    // Type queries of the controls (null unless the element is one).
    virtual KaGuiAnimButton* AsAnimButton() { return nullptr; }
    virtual KaGuiAnimComboButton* AsAnimComboButton() { return nullptr; }
    virtual KaGuiAnimSlider* AsAnimSlider() { return nullptr; }
    virtual KaGuiAnimToggle* AsAnimToggle() { return nullptr; }

    virtual void SetImagesAlpha(float alpha);
    virtual eng::Rgb GetImagesColor() { return m_ImageColor; }
    virtual void SetImagesColor(const eng::Rgb& color);
    virtual void SetLabelsAlpha(float alpha);
    virtual eng::Rgb GetLabelsColor() { return m_LabelColor; }

    // Input; the touch list holds eng::Touch*. True when the element took the event.
    virtual bool OnTouchesDown(RyList*) { return false; }
    virtual bool OnTouchesUp(RyList*) { return false; }
    virtual bool OnTouchesMoved(RyList*) { return false; }
    virtual bool OnGestureBegan(KaGesture*) { return false; }
    virtual bool OnGestureEnded(KaGesture*) { return false; }
    virtual bool OnGestureMoved(KaGesture*) { return false; }
    virtual bool OnKeyBack() { return false; }
    virtual bool OnKeyMenu() { return false; }
    virtual bool OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    virtual bool OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    virtual bool OnMouseMoved(const OIS::MouseEvent&) { return false; }

    // Adopts the child: its parent id becomes this id, its id joins the child list.
    void AddChild(KaGui* child);
    // The parent found by id, or null (also for a top-level element).
    KaGui* GetParent() const;
    void SendMessageToParent(const KaGuiMessage& message);
    void ForwardMessageToChildren(const KaGuiMessage& message);

    void NotifyListeners(const KaGuiMessage& message);
    // Refused while the listeners are being called, and for a listener already listed.
    void AddListener(Listener* listener);
    // Safe from inside a listener call: the entry is dropped once the walk ends.
    void RemoveListener(Listener* listener);
    bool HasListener(const Listener* listener) const;

    // A sprite of the data path, scaled by the screen scale, hidden, at the z order in the clip
    // node; null (nothing listed) when it cannot be loaded.
    KaSprite* AddImage(const char* texturePath, int z);
    // A label in "Fonts/<font file>", wrapped at the window width, centred (anchor 0.5, 0.5) or
    // left (anchor 0, 0); null when the font cannot be loaded.
    KaLabelBmFont* AddLabel(const char* text, const char* fontFile, bool centred);
    void RemoveAllImages();
    void RemoveAllLabels();

    // True when the touch lies strictly inside centre +- (size / 2 + margin) on both axes.
    bool IsTouchInside(const eng::Touch* touch, const eng::Vec2& centre, float margin) const;

    std::uint32_t GetId() const { return m_uId; }
    void SetId(std::uint32_t id) { m_uId = id; }
    std::uint32_t GetParentId() const { return m_uParentId; }
    const RyList& GetChildIds() const { return m_ChildIds; }
    KaGuiHost* GetManager() const { return m_pManager; }
    KaClipNode* GetClipNode() const { return m_pClipNode; }
    eng::Node* GetParentNode() const { return m_pParentNode; }

    void SetLocalPosition(float x, float y) { m_fLocalX = x; m_fLocalY = y; }
    eng::Vec2 GetLocalPosition() const { return eng::Vec2(m_fLocalX, m_fLocalY); }
    void SetAbsolutePosition(float x, float y) { m_fAbsX = x; m_fAbsY = y; }
    eng::Vec2 GetAbsolutePosition() const { return eng::Vec2(m_fAbsX, m_fAbsY); }
    // Sets the current and the base size.
    void SetSize(float width, float height);
    eng::Size GetSize() const { return eng::Size(m_fWidth, m_fHeight); }
    eng::Size GetBaseSize() const { return eng::Size(m_fBaseWidth, m_fBaseHeight); }
    // x and y relative to the absolute position.
    void SetClipRect(float x, float y, float width, float height);

    float GetImagesAlpha() const { return m_fImageAlpha; }
    float GetBaseImagesAlpha() const { return m_fBaseImageAlpha; }
    float GetLabelsAlpha() const { return m_fLabelAlpha; }
    float GetBaseLabelsAlpha() const { return m_fBaseLabelAlpha; }
    // The colour that labels take when they are created.
    void SetLabelsColor(const eng::Rgb& color) { m_LabelColor = color; }
    // Items: KaSprite* and KaLabelBmFont*, in creation order.
    const RyList& GetImages() const { return m_Images; }
    const RyList& GetLabels() const { return m_Labels; }
    bool IsNotifying() const { return m_bNotifying; }

    // An alpha 0..1 as an opacity: the low byte of the integer part of alpha x 255.
    static std::uint8_t AlphaToOpacity(float alpha);

protected:
    // Absolute position and clip rectangle (the first step of every element's update).
    void UpdatePosition();

    KaClipNode* m_pClipNode = nullptr;
    float m_fLocalX = 0.0f, m_fLocalY = 0.0f;
    float m_fAbsX = 0.0f, m_fAbsY = 0.0f;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    float m_fBaseWidth = 0.0f, m_fBaseHeight = 0.0f;
    float m_fClipX = 0.0f, m_fClipY = 0.0f, m_fClipWidth = 0.0f, m_fClipHeight = 0.0f;
    std::uint32_t m_uId = 0;
    std::uint32_t m_uParentId = 0;
    KaGuiHost* m_pManager = nullptr;
    RyList m_ChildIds;
    float m_fImageAlpha = 1.0f, m_fBaseImageAlpha = 1.0f;
    eng::Rgb m_ImageColor;
    float m_fLabelAlpha = 1.0f, m_fBaseLabelAlpha = 1.0f;
    eng::Rgb m_LabelColor;
    RyList m_Images;
    RyList m_Labels;
    RyList m_Listeners;
    bool m_bNotifying = false;
    eng::Node* m_pParentNode = nullptr;
};
