// The scene-graph node: transform, colour, children ordered by (z, arrival), per-frame update.
#pragma once
#include <string>
#include <vector>

#include "RefCounted.h"
#include "Types.h"

namespace eng {

// A node of the scene graph. Origin bottom-left, y up, points are pixels, rotation in degrees
// clockwise. Opacity and tint apply to the node itself, not to its children.
class Node : public RefCounted {
public:
    // Allocates a node and runs init; null when init fails. The result is autoreleased.
    static Node* create();
    Node();
    ~Node() override;

    // Second construction step; false makes create delete the object.
    virtual bool init();

    // --- transform ---
    // Position of the anchor point, in the parent's space.
    void setPosition(float x, float y);
    // Position of the anchor point, in the parent's space.
    void setPosition(const Vec2& p) { setPosition(p.x, p.y); }
    // Position of the anchor point, in the parent's space.
    const Vec2& getPosition() const { return m_position; }
    // Position x, in the parent's space.
    float getPositionX() const { return m_position.x; }
    // Position y, in the parent's space.
    float getPositionY() const { return m_position.y; }
    // Anchor as a fraction of the content size (0,0 bottom-left; 0.5,0.5 centre).
    void setAnchorPoint(const Vec2& a);
    // Anchor as a fraction of the content size.
    const Vec2& getAnchorPoint() const { return m_anchor; }
    // Uniform scale.
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    // Horizontal scale.
    void setScaleX(float s);
    // Vertical scale.
    void setScaleY(float s);
    // Horizontal scale (getScale returns it too).
    float getScaleX() const { return m_scaleX; }
    // Vertical scale.
    float getScaleY() const { return m_scaleY; }
    // Horizontal scale.
    float getScale() const { return m_scaleX; }
    // Rotation in degrees, positive is clockwise.
    void setRotation(float degrees);
    // Rotation in degrees, positive is clockwise.
    float getRotation() const { return m_rotation; }
    // Size of the untransformed content in points.
    virtual void setContentSize(const Size& s);
    // Size of the untransformed content in points.
    const Size& getContentSize() const { return m_contentSize; }
    // The content rectangle transformed into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    // Local space to parent space.
    Affine nodeToParentTransform() const;
    // Local space to world (window, y-up) space, through every parent.
    Affine nodeToWorldTransform() const;
    // A point of this node's space in world space.
    Vec2 convertToWorldSpace(const Vec2& p) const;
    // A world point in this node's space.
    Vec2 convertToNodeSpace(const Vec2& p) const;

    // --- appearance ---
    // Shown or hidden (a hidden node hides its subtree).
    virtual void setVisible(bool v) { m_visible = v; }
    // Shown or hidden.
    bool isVisible() const { return m_visible; }
    // Opacity 0..255 of this node's own drawing.
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    // Opacity 0..255.
    uint8_t getOpacity() const { return m_opacity; }
    // RGB tint multiplied into this node's own drawing.
    virtual void setColor(const Rgb& c) { m_color = c; }
    // RGB tint.
    const Rgb& getColor() const { return m_color; }

    // --- children ---
    // Adds a child at z 0 (retains it).
    void addChild(Node* child);
    // Adds a child at a local z order (retains it); equal z keeps arrival order.
    void addChild(Node* child, int z);
    // Adds a child at a z order with a tag.
    void addChild(Node* child, int z, int tag);
    // Removes a child (releases it); cleanup also stops the subtree's updates.
    void removeChild(Node* child, bool cleanup = true);
    // Removes this node from its parent.
    void removeFromParentAndCleanup(bool cleanup = true);
    // Removes every child.
    void removeAllChildrenWithCleanup(bool cleanup = true);
    // Moves a child to a new z order; it counts as a new arrival among equal z.
    void reorderChild(Node* child, int z);
    // Sets this node's z order in its parent (a new arrival there).
    void setZOrder(int z);
    // The local z order.
    int getZOrder() const { return m_z; }
    // The parent or null.
    Node* getParent() const { return m_parent; }
    // The children in drawing order.
    const std::vector<Node*>& getChildren() const;
    // Number of children.
    size_t getChildrenCount() const { return m_children.size(); }
    // A free integer tag.
    void setTag(int t) { m_tag = t; }
    // A free integer tag.
    int getTag() const { return m_tag; }
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;

    // --- life in the running scene ---
    // True while the node is part of the running scene.
    bool isRunning() const { return m_running; }
    // Called when the node joins the running scene (recurses into children).
    virtual void onEnter();
    // Called when the node leaves the running scene (recurses into children).
    virtual void onExit();
    // Stops updates of this node and its subtree.
    virtual void cleanup();

    // --- per-frame update ---
    // Calls update(dt) every frame while the node is running.
    void scheduleUpdate();
    // Stops the per-frame update.
    void unscheduleUpdate();
    // True while the per-frame update is scheduled.
    bool isUpdateScheduled() const { return m_scheduled; }
    // The per-frame update, dt in seconds.
    virtual void update(float dt);

    // --- drawing ---
    // Draws the subtree: children with z < 0, then this node, then the rest.
    virtual void visit();
    // Draws this node only, with the world transform of the current visit.
    virtual void draw();
    // The world transform computed by the current or last visit.
    const Affine& visitTransform() const { return m_worldCache; }

protected:
    // Sorts the children by (z, arrival) when the order changed.
    void sortChildren() const;

    Vec2 m_position;
    Vec2 m_anchor;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    Size m_contentSize;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Rgb m_color;
    int m_z = 0;
    unsigned int m_arrival = 0;
    int m_tag = -1;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_needsSort = false;
    bool m_running = false;
    bool m_scheduled = false;
    Affine m_worldCache;

private:
    void insertChild(Node* child, int z);
};

// Runs the two-step creation for T: new, init(args...), autorelease; null when init fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* p = new T();
    if (p->init(static_cast<Args&&>(args)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace eng
