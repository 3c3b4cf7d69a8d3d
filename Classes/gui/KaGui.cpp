// The GUI element base.
#include "KaGui.h"

#include <cstdint>

#include "Director.h"
#include "KaClipNode.h"
#include "KaGuiHost.h"
#include "KaInputTouch.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

namespace
{
// Child ids live in a list of pointers.
void* IdItem(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
// Undoes IdItem: the item is a number in pointer form and not an address, so it must not be
// dereferenced, and narrowing it gives back the same 32 bits.
std::uint32_t ItemId(const void* item)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item));
}

// Gives back the reference that AddImage or AddLabel took for each entry. The list ends up empty,
// so a second call, as when the destructor runs after Deinit, releases nothing twice.
void RemoveNodes(RyList& list)
{
    list.ForEach<eng::Node>([](eng::Node* node) {
        // Detaching comes first: the list's own reference keeps the node alive until the release
        // on the next line.
        node->removeFromParentAndCleanup(true);
        node->release();
    });
    list.Clear();
}

void SetOpacityAll(const RyList& list, std::uint8_t opacity)
{
    list.ForEach<eng::Node>([opacity](eng::Node* node) { node->setOpacity(opacity); });
}
} // namespace

KaGui::~KaGui()
{
    // An element deleted without Deinit still frees its engine objects.
    RemoveAllImages();
    RemoveAllLabels();
    // After Deinit this pointer is already null and the block is skipped.
    if (m_pClipNode)
    {
        m_pClipNode->removeFromParentAndCleanup(true);
        m_pClipNode->release();
        m_pClipNode = nullptr;
    }
}

std::uint8_t KaGui::AlphaToOpacity(float alpha)
{
    // The product is cut, not rounded: 0.5 gives 127.5 and so 127, while 1.0 gives 255. Only the
    // low byte is kept, so callers stay within 0..1.
    return static_cast<std::uint8_t>(static_cast<int>(alpha * 255.0f));
}

void KaGui::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    m_pManager = manager;
    m_pParentNode = parentNode;
    m_pClipNode = KaClipNode::create();
    if (m_pClipNode)
    {
        // This reference is separate from the one the parent node holds, and Deinit or the
        // destructor gives it back.
        m_pClipNode->retain();
        if (parentNode)
            parentNode->addChild(m_pClipNode, kZClipNode);
    }
}

void KaGui::Deinit()
{
    // The parent is found through the manager, so this must run while both m_pManager and
    // m_uParentId are still set.
    if (KaGui* parent = GetParent())
        parent->m_ChildIds.Remove(IdItem(m_uId));
    if (m_pManager)
    {
        // Children are looked up by id, and an id that no longer leads to an element is skipped.
        for (RyList::Node* n = m_ChildIds.First(); n != m_ChildIds.End(); n = n->pNext)
            if (KaGui* child = m_pManager->FindGui(ItemId(n->pItem)))
                m_pManager->MarkForDeletion(child);
    }
    m_ChildIds.Clear();
    RemoveAllImages();
    RemoveAllLabels();
    // A window may close itself from inside a listener call: keep the list being walked.
    if (!m_bNotifying)
        m_Listeners.Clear();
    if (m_pClipNode)
    {
        m_pClipNode->removeFromParentAndCleanup(true);
        m_pClipNode->release();
        m_pClipNode = nullptr;
    }
}

void KaGui::UpdatePosition()
{
    // The parent's absolute position is read as it stands now. If the parent updates after this
    // element, its move arrives here one update later. A local x of 10 under a parent at 200 gives
    // 210.
    KaGui* parent = GetParent();
    if (!parent && m_pManager)
        parent = m_pManager->GetRootGui();
    const float baseX = parent ? parent->m_fAbsX : 0.0f;
    const float baseY = parent ? parent->m_fAbsY : 0.0f;
    m_fAbsX = m_fLocalX + baseX;
    m_fAbsY = m_fLocalY + baseY;
    // The stored rectangle is relative, so it is shifted on each update; a new SetClipRect reaches
    // the clip node here and not before.
    if (m_pClipNode)
        m_pClipNode->SetClipRect(m_fClipX + m_fAbsX, m_fClipY + m_fAbsY, m_fClipWidth, m_fClipHeight);
}

void KaGui::Update(float)
{
    UpdatePosition();
}

void KaGui::HandleMessage(const KaGuiMessage& message)
{
    ForwardMessageToChildren(message);
}

void KaGui::AddChild(KaGui* child)
{
    if (!child)
        return;
    // Kinship is held as ids in both directions, so both elements need their final ids before this
    // call. The id is appended without a search for an earlier entry, so a child is adopted once.
    child->m_uParentId = m_uId;
    m_ChildIds.PushBack(IdItem(child->m_uId));
}

KaGui* KaGui::GetParent() const
{
    // Id 0 stands for no parent, so an element with id 0 cannot be found as one.
    if (m_uParentId == 0 || !m_pManager)
        return nullptr;
    return m_pManager->FindGui(m_uParentId);
}

void KaGui::SendMessageToParent(const KaGuiMessage& message)
{
    // The parent handles the message before this returns. A parent that keeps the default
    // HandleMessage sends it down to all its children, the sender included.
    if (KaGui* parent = GetParent())
        parent->HandleMessage(message);
}

void KaGui::ForwardMessageToChildren(const KaGuiMessage& message)
{
    if (!m_pManager)
        return;
    // The next pointer is read after the child has handled the message, so a handler must not
    // unlink the current entry from this list.
    for (RyList::Node* n = m_ChildIds.First(); n != m_ChildIds.End(); n = n->pNext)
        if (KaGui* child = m_pManager->FindGui(ItemId(n->pItem)))
            child->HandleMessage(message);
}

void KaGui::NotifyListeners(const KaGuiMessage& message)
{
    // Calls can nest when a listener triggers another event. The inner call finds the flag already
    // set and puts it back as set, so only the outermost call goes on to the sweep below.
    const bool wasNotifying = m_bNotifying;
    m_bNotifying = true;
    // An entry blanked by RemoveListener during the walk is passed over. The element itself must
    // outlive the walk, as its list and flag are used afterwards.
    for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End(); n = n->pNext)
        if (n->pItem)
            static_cast<Listener*>(n->pItem)->OnGuiEvent(message);
    m_bNotifying = wasNotifying;
    // No walk holds a node any more, so the blanked entries can now be unlinked.
    if (!m_bNotifying)
        while (m_Listeners.Contains(nullptr))
            m_Listeners.Remove(nullptr);
}

void KaGui::AddListener(Listener* listener)
{
    // A refusal is silent; HasListener tells whether the listener got in.
    if (m_bNotifying || !listener || m_Listeners.Contains(listener))
        return;
    m_Listeners.PushBack(listener);
}

void KaGui::RemoveListener(Listener* listener)
{
    RyList::Node* node = listener ? m_Listeners.Find(listener) : nullptr;
    if (!node)
        return;
    // Unlinking a node under the walk of NotifyListeners would break it.
    if (m_bNotifying)
        node->pItem = nullptr;
    else
        m_Listeners.RemoveNode(node);
}

bool KaGui::HasListener(const Listener* listener) const
{
    return listener && m_Listeners.Contains(listener);
}

KaSprite* KaGui::AddImage(const char* texturePath, int z)
{
    KaSprite* sprite = KaSprite::create(texturePath ? texturePath : "");
    if (!sprite)
        return nullptr;
    // The vertical scale is used on both axes, which keeps the picture's proportions.
    const float s = KaUtils::GetScaleY();
    sprite->setScaleX(s);
    sprite->setScaleY(s);
    // The reference belongs to m_Images and is given back by RemoveNodes, so callers must not
    // release the returned sprite.
    sprite->retain();
    sprite->setPosition(0.0f, 0.0f);
    if (m_pClipNode)
        m_pClipNode->addChild(sprite, z);
    sprite->setVisible(false);
    m_Images.PushBack(sprite);
    return sprite;
}

KaLabelBmFont* KaGui::AddLabel(const char* text, const char* fontFile, bool centred)
{
    const std::string path = KaUtils::MakeFontPath(fontFile ? fontFile : "");
    const float lineWidth = eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label = KaLabelBmFont::create(text ? text : "", path, lineWidth,
                                                 centred ? eng::TextAlign::Center : eng::TextAlign::Left,
                                                 eng::Vec2(0.0f, 0.0f));
    if (!label)
        return nullptr;
    // The colour is taken once, here; a later SetLabelsColor leaves this label as it is.
    label->setColor(m_LabelColor);
    // A new label starts opaque whatever the current label alpha is, until the next alpha call
    // covers the whole list.
    label->setOpacity(255);
    label->retain();
    label->setAnchorPoint(centred ? eng::Vec2(0.5f, 0.5f) : eng::Vec2(0.0f, 0.0f));
    const float s = KaUtils::GetScaleY();
    label->setScaleX(s);
    label->setScaleY(s);
    if (m_pClipNode)
        m_pClipNode->addChild(label, kZLabel);
    m_Labels.PushBack(label);
    return label;
}

void KaGui::RemoveAllImages()
{
    RemoveNodes(m_Images);
}

void KaGui::RemoveAllLabels()
{
    RemoveNodes(m_Labels);
}

void KaGui::SetImagesAlpha(float alpha)
{
    // The base is set along with the current value because the animations compute from the base.
    m_fImageAlpha = m_fBaseImageAlpha = alpha;
    SetOpacityAll(m_Images, AlphaToOpacity(alpha));
}

void KaGui::SetLabelsAlpha(float alpha)
{
    m_fLabelAlpha = m_fBaseLabelAlpha = alpha;
    SetOpacityAll(m_Labels, AlphaToOpacity(alpha));
}

void KaGui::SetImagesColor(const eng::Rgb& color)
{
    // Reaches only the images already listed; AddImage does not apply this colour to later ones.
    m_ImageColor = color;
    m_Images.ForEach<eng::Node>([&color](eng::Node* node) { node->setColor(color); });
}

void KaGui::SetSize(float width, float height)
{
    // The base is the size at rest. The pop animation rewrites the current size from it on every
    // frame.
    m_fWidth = m_fBaseWidth = width;
    m_fHeight = m_fBaseHeight = height;
}

void KaGui::SetClipRect(float x, float y, float width, float height)
{
    m_fClipX = x;
    m_fClipY = y;
    m_fClipWidth = width;
    m_fClipHeight = height;
}

bool KaGui::IsTouchInside(const eng::Touch* touch, const eng::Vec2& centre, float margin) const
{
    if (!touch)
        return false;
    const eng::Vec2 p = KaInputTouch::ConvertToGl(touch->getLocationInView());
    // The current size counts, so the touch area swells with a pop animation. A width of 100 and a
    // margin of 10 reach 60 to each side: around x 200, touches between 140 and 260 hit, and the
    // two limits themselves miss.
    const float halfW = m_fWidth / 2.0f + margin;
    const float halfH = m_fHeight / 2.0f + margin;
    return p.x > centre.x - halfW && p.x < centre.x + halfW && p.y > centre.y - halfH &&
           p.y < centre.y + halfH;
}
