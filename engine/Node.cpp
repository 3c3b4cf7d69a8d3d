// The scene-graph node: transforms, ordered children, running state and per-frame updates.
#include "Node.h"

#include <algorithm>
#include <cmath>

#include "Director.h"

namespace eng {

namespace {
// Every insertion or re-order takes the next number, so equal z keeps arrival order.
unsigned int g_arrivalCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    // The Director must drop its pointer to this node before the memory goes away.
    if (m_scheduled) Director::instance().unscheduleNode(this);
    for (Node* c : m_children) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        c->m_parent = nullptr;
        c->release();
    }
    m_children.clear();
}

bool Node::init() { return true; }

// The setters only store values. Transforms are computed from them on demand, so there is nothing
// to invalidate.
void Node::setPosition(float x, float y) { m_position = Vec2(x, y); }
void Node::setAnchorPoint(const Vec2& a) { m_anchor = a; }
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::setContentSize(const Size& s) { m_contentSize = s; }

Affine Node::nodeToParentTransform() const {
    // parent = T(position) * R(clockwise) * S(scale) * T(-anchor in points)
    float rad = m_rotation * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The anchor is a fraction of the content size: 0.5 of a width of 40 is 20 points.
    float ax = m_anchor.x * m_contentSize.width;
    float ay = m_anchor.y * m_contentSize.height;
    Affine t;
    // Clockwise in a y-up space: (x, y) -> (x cos + y sin, -x sin + y cos).
    t.a = cs * m_scaleX;
    // At 90 degrees and scale 1, a is 0 and b is -1, so the point (1, 0) turns to (0, -1), which
    // is clockwise with y up.
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    // Chosen so that the anchor point lands exactly on m_position. Unrotated at (100, 50), with
    // size 40 x 20 and anchor 0.5, the origin goes to (80, 40).
    t.tx = m_position.x - (t.a * ax + t.c * ay);
    t.ty = m_position.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Walks up to the root with each parent on the left, so the child's transform applies first.
    // It does not read m_worldCache, so moves made since the last visit count.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return nodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return nodeToWorldTransform().inverse().apply(p); }

// The axis-aligned box, in the parent's space, around the four transformed corners: a 40 x 20 node
// turned by 90 degrees gives 20 x 40. Children do not widen it.
Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 c[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(m_contentSize.width, 0)),
                 t.apply(Vec2(m_contentSize.width, m_contentSize.height)), t.apply(Vec2(0, m_contentSize.height))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Node::addChild(Node* child) { addChild(child, 0); }

void Node::addChild(Node* child, int z, int tag) {
    addChild(child, z);
    // The tag is set after the child's onEnter may have run, so that handler still sees the old
    // tag. A node that already was a child here gets the new tag but keeps its z.
    if (child && child->m_parent == this) child->m_tag = tag;
}

void Node::addChild(Node* child, int z) {
    // A node has one parent; adding a child that already has one (or is this node) is refused.
    if (!child || child->m_parent || child == this) return;
    // The parent holds one reference to each child and gives it up on removal or destruction.
    child->retain();
    child->m_parent = this;
    insertChild(child, z);
    m_children.push_back(child);
    // Comes last, so the child's onEnter finds its parent, z and place in the list already set.
    if (m_running) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    child->m_z = z;
    // A fresh number puts a re-ordered child behind siblings of equal z, even when its own z did
    // not change.
    child->m_arrival = ++g_arrivalCounter;
    m_needsSort = true;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Erased before the callbacks run, since they may change m_children and make the iterator
    // invalid.
    m_children.erase(it);
    if (child->m_running) child->onExit();
    if (doCleanup) child->cleanup();
    // Cleared only now, so onExit and cleanup can still reach the parent. The release follows
    // because it may destroy the child.
    child->m_parent = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (m_parent) m_parent->removeChild(this, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    std::vector<Node*> old;
    // The list is empty before any callback runs, so children added by an onExit are kept.
    old.swap(m_children);
    for (Node* c : old) {
        if (c->m_running) c->onExit();
        if (doCleanup) c->cleanup();
        c->m_parent = nullptr;
        c->release();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    insertChild(child, z);
}

void Node::setZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_z = z;
}

void Node::sortChildren() const {
    // Sorting waits until the order is needed, so many changes between two frames cost one sort.
    if (!m_needsSort) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
        if (l->m_z != r->m_z) return l->m_z < r->m_z;
        return l->m_arrival < r->m_arrival;
    });
    m_needsSort = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    // Searches without sorting first, so among equal tags the match depends on the current list
    // order.
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

void Node::onEnter() {
    m_running = true;
    // A copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids = m_children;
    // The references keep siblings alive if a handler removes them during the loop.
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        // Skips children that were removed meanwhile and those that addChild already entered, as
        // m_running is true by then.
        if (c->m_parent == this && !c->m_running) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    // Set before the children exit, so a child added by one of their handlers is not entered.
    m_running = false;
    std::vector<Node*> kids = m_children;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->m_parent == this && c->m_running) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    unscheduleUpdate();
    std::vector<Node*> kids = m_children;
    for (Node* c : kids) c->cleanup();
}

void Node::scheduleUpdate() {
    // The flag keeps the node from being scheduled with the Director twice.
    if (m_scheduled) return;
    m_scheduled = true;
    Director::instance().scheduleNode(this);
}

void Node::unscheduleUpdate() {
    if (!m_scheduled) return;
    m_scheduled = false;
    Director::instance().unscheduleNode(this);
}

void Node::update(float) {}

void Node::visit() {
    // A hidden node hides its whole subtree, and m_worldCache keeps the value of its last visible
    // visit.
    if (!m_visible) return;
    // Relies on the parent having refreshed its cache earlier in the same top-down walk.
    m_worldCache = m_parent ? m_parent->m_worldCache * nodeToParentTransform() : nodeToParentTransform();
    sortChildren();
    // Retained for the walk: a draw override may remove nodes.
    std::vector<Node*> kids = m_children;
    for (Node* c : kids) c->retain();
    size_t i = 0;
    // Children with negative z are drawn behind this node: with z values -1, 0 and 2 the order is
    // -1, the node itself, 0, 2.
    for (; i < kids.size() && kids[i]->m_z < 0; ++i)
        if (kids[i]->m_parent == this) kids[i]->visit();
    draw();
    // Continues at the first child whose z is not negative; the parent check skips children
    // removed by draw or by a sibling.
    for (; i < kids.size(); ++i)
        if (kids[i]->m_parent == this) kids[i]->visit();
    for (Node* c : kids) c->release();
}

void Node::draw() {}

}  // namespace eng
