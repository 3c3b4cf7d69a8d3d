// The element base: layout from the design space, kin by id, listeners, images, touches, Deinit.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "KaClipNode.h"
#include "KaLabelBmFont.h"
#include "KaGuiListener.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

using namespace guitest;

namespace {

// Exercises the element base through a host that updates elements, finds them by id and keeps a
// queue of those to delete. The layout test sets the scale factors first and compares positions
// after an update; the event tests raise a number on a window and look at what reached its
// listeners. Recorder notes the kind of each message and then runs an optional callback, which
// lets a test change the window in the middle of a notification.
struct Recorder : KaGui::Listener {
    void OnGuiEvent(const KaGuiMessage& m) override {
        kinds.push_back(m.GetKind());
        if (onEvent) onEvent();
    }
    std::vector<std::uint32_t> kinds;
    std::function<void()> onEvent;
};

}  // namespace

// A window's design offset from the window centre times the screen scale; children follow.
TEST_F(GuiTest, LayoutIsDesignOffsetFromWindowCentreTimesScreenScale) {
    // The scale is the smaller of the two ratios to 1024 x 768: 1280 x 384 gives 1.25 and 0.5, so
    // 0.5.
    const struct { float winW, winH, scale; } cases[] = {{1024, 768, 1.0f}, {2048, 1536, 2.0f}, {1280, 384, 0.5f}};
    for (const auto& c : cases) {
        KaUtils::SetScaleFactors(c.winW, c.winH);
        Host host;
        // The root stands at the window centre, so design offsets are measured from there: in the
        // second case the window's x is 1024 + 100 * 2 = 1224.
        host.GetRootGui()->SetAbsolutePosition(c.winW / 2, c.winH / 2);
        TestWin* win = host.Add(new TestWin(100.0f, -40.0f));
        KaGui* child = host.Add(new KaGui, win);
        child->SetLocalPosition(3.0f, 4.0f);
        child->SetClipRect(-1.0f, -2.0f, 10.0f, 20.0f);
        // Images take the screen scale on both axes (until the first update animates them).
        auto* bg = static_cast<KaSprite*>(win->GetImages().FrontItem());
        EXPECT_FLOAT_EQ(bg->getScaleY(), c.scale);
        host.UpdateAll(0.0f);
        EXPECT_FLOAT_EQ(win->GetAbsolutePosition().x, c.winW / 2 + 100.0f * c.scale);
        EXPECT_FLOAT_EQ(win->GetAbsolutePosition().y, c.winH / 2 - 40.0f * c.scale);
        EXPECT_FLOAT_EQ(win->GetBaseSize().width, kTextureSide * c.scale);
        // Only the window's design offset is scaled; a local position is added as it stands, 3
        // units even at scale 2.
        EXPECT_FLOAT_EQ(child->GetAbsolutePosition().x, win->GetAbsolutePosition().x + 3.0f);
        const eng::Rect clip = child->GetClipNode()->GetClipRect();
        // The clip rect was set relative to the child and follows its absolute position, with the
        // size unscaled.
        EXPECT_FLOAT_EQ(clip.x, child->GetAbsolutePosition().x - 1.0f);
        EXPECT_FLOAT_EQ(clip.h, 20.0f);
        EXPECT_EQ(win->GetClipNode()->getParent(), host.Node());
        EXPECT_EQ(win->GetClipNode()->getZOrder(), KaGui::kZClipNode);
    }
}

TEST_F(GuiTest, ElementWhoseParentIdIsUnknownUsesTheRoot) {
    Host host;
    host.GetRootGui()->SetAbsolutePosition(512, 384);
    KaGui* parent = host.Add(new KaGui);
    parent->SetLocalPosition(50, 50);
    KaGui* e = host.Add(new KaGui, parent);
    e->SetLocalPosition(1, 2);
    host.Forget(parent);  // the child's parent id now names nobody
    e->Update(0.0f);
    EXPECT_EQ(e->GetParent(), nullptr);
    // With no parent found, the offset counts from the root: 512 + 1 and 384 + 2.
    EXPECT_FLOAT_EQ(e->GetAbsolutePosition().x, 513.0f);
    EXPECT_FLOAT_EQ(e->GetAbsolutePosition().y, 386.0f);
    e->SendMessageToParent(KaGuiMessage::Show());  // dropped without a crash
}

TEST_F(GuiTest, ImagesAlphaAndColour) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    auto* bg = static_cast<KaSprite*>(win->GetImages().FrontItem());
    win->SetImagesAlpha(0.85f);
    // 0.85 * 255 is 216.75, and the fraction is cut off.
    EXPECT_EQ(bg->getOpacity(), 216);
    EXPECT_FLOAT_EQ(win->GetBaseImagesAlpha(), 0.85f);
    win->SetImagesColor(eng::Rgb(10, 20, 30));
    EXPECT_EQ(bg->getColor().g, 20);
    EXPECT_EQ(win->GetImagesColor().b, 30);
    // A missing texture gives null and adds nothing to the image list.
    EXPECT_EQ(win->AddImage("Textures/NoSuchImage.png", 1), nullptr);
    EXPECT_EQ(win->GetImages().GetCount(), 1);
}

TEST_F(GuiTest, LabelsAreCentredOrLeftAnchoredAboveImages) {
    Host host;
    KaGui* e = host.Add(new KaGui);
    e->SetLabelsColor(eng::Rgb(1, 2, 3));
    KaLabelBmFont* centred = e->AddLabel("Hi", boardtest::kFont, true);
    KaLabelBmFont* left = e->AddLabel("Hi", boardtest::kFont, false);
    ASSERT_TRUE(centred && left);
    EXPECT_FLOAT_EQ(centred->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(left->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(centred->getZOrder(), KaGui::kZLabel);
    EXPECT_EQ(left->getColor().b, 3);
    e->SetLabelsAlpha(0.5f);
    EXPECT_EQ(left->getOpacity(), 127);
    EXPECT_EQ(e->AddLabel("Hi", "nofont.fnt", true), nullptr);
    e->RemoveAllLabels();
    EXPECT_EQ(e->GetClipNode()->getChildrenCount(), 0u);
}

// A touch on the edge (half size plus margin from the centre) is outside.
TEST_F(GuiTest, TouchInsideIsStrict) {
    Host host;
    KaGui* e = host.Add(new KaGui);
    e->SetSize(40, 20);
    const eng::Vec2 centre(100, 50);
    const float h = (float)boardtest::kWinH;
    // Half sizes are 20 and 10. From centre x 100 the edge is at 120, or at 123 with margin 3, so
    // there 122 is inside and 123 is not.
    const struct { float x, y, margin; bool inside; } cases[] = {
        {100, 50, 0, true}, {119.5f, 50, 0, true}, {120, 50, 0, false}, {100, 60, 0, false},
        {100, 40, 0, false}, {122, 50, 3, true}, {123, 50, 3, false}, {80, 50, 0, false}};
    for (const auto& c : cases) {
        eng::Touch t;
        t.begin(0, eng::Vec2(c.x, h - c.y));  // view space is y down
        EXPECT_EQ(e->IsTouchInside(&t, centre, c.margin), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(GuiTest, ListenersAreAddedOnceAndRemovable) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    Recorder a, b;
    win->AddListener(&a);
    // The repeat is ignored, so one event reaches this listener once.
    win->AddListener(&a);
    win->AddListener(&b);
    win->RaiseEvent(1);
    EXPECT_EQ(a.kinds.size(), 1u);
    win->RemoveListener(&a);
    win->RaiseEvent(2);
    EXPECT_EQ(a.kinds.size(), 1u);
    EXPECT_EQ(b.kinds.size(), 2u);
}

// A listener may add, remove, or close the window while it is being notified.
TEST_F(GuiTest, ListenerChangesDuringNotificationAreSafe) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    Recorder first, second, late;
    // Runs inside first's OnGuiEvent, while the window is still walking its listeners and second
    // has yet to be told.
    first.onEvent = [&] {
        win->AddListener(&late);     // refused while notifying
        win->RemoveListener(&first); // dropped after the walk
        win->Deinit();               // keeps the list being walked
        EXPECT_TRUE(win->HasListener(&second));
    };
    win->AddListener(&first);
    win->AddListener(&second);
    win->RaiseEvent(3);
    // The walk went on to second although Deinit ran before its turn.
    EXPECT_EQ(second.kinds.size(), 1u);
    EXPECT_FALSE(win->HasListener(&late));
    EXPECT_FALSE(win->HasListener(&first));
    EXPECT_TRUE(win->HasListener(&second));
    EXPECT_FALSE(win->IsNotifying());
}

// Target for the adapter: OnGuiEvent is the method taken when SetOwner names none, Other one that
// has to be passed explicitly.
struct Owner {
    void OnGuiEvent(const KaGuiMessage& m) { hash = (std::uint32_t)m.GetInt(0); }
    void Other(const KaGuiMessage&) { ++others; }
    std::uint32_t hash = 0;
    int others = 0;
};

TEST_F(GuiTest, ListenerAdapterCallsTheOwnersMethod) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    Owner owner;
    // unset has no owner; it is registered as well to show that an event reaching it does no harm.
    KaGuiListener<Owner> byDefault, chosen, unset;
    byDefault.SetOwner(&owner);
    chosen.SetOwner(&owner, &Owner::Other);
    for (KaGui::Listener* l : {(KaGui::Listener*)&byDefault, (KaGui::Listener*)&chosen, (KaGui::Listener*)&unset})
        win->AddListener(l);
    // RaiseEvent's argument travels as the message's first int; the cast back to unsigned in Owner
    // restores the full 32-bit hash.
    win->RaiseEvent(RyHashString("Done"));
    EXPECT_EQ(owner.hash, RyHashString("Done"));
    EXPECT_EQ(owner.others, 1);
}

TEST_F(GuiTest, DeinitLeavesParentQueuesChildrenAndDropsEngineObjects) {
    Host host;
    TestWin* top = host.Add(new TestWin);
    TestWin* win = host.Add(new TestWin, top);
    KaGui* a = host.Add(new KaGui, win);
    KaGui* b = host.Add(new KaGui, win);
    // Ids are saved now because a and b must not be touched after Flush.
    const std::uint32_t idA = a->GetId(), idB = b->GetId();
    host.MarkForDeletion(a);  // already queued: not queued twice
    EXPECT_EQ(top->GetChildIds().GetCount(), 1);
    win->Deinit();
    EXPECT_EQ(top->GetChildIds().GetCount(), 0);
    EXPECT_EQ(win->GetClipNode(), nullptr);
    EXPECT_EQ(win->GetImages().GetCount(), 0);
    // The children's nodes hang on the host's node, not on win's, so dropping win's node leaves
    // them in place.
    EXPECT_EQ(host.Node()->getChildrenCount(), 3u);  // top, a and b remain
    ASSERT_EQ(host.Pending().size(), 2u);
    EXPECT_EQ(host.Pending()[0], a);
    EXPECT_EQ(host.Pending()[1], b);
    host.Flush();
    EXPECT_EQ(host.FindGui(idA), nullptr);
    EXPECT_EQ(host.FindGui(idB), nullptr);
}
