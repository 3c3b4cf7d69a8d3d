// Layers that take touches and keypad keys, and the coloured layer.
#include "Layer.h"

#include "Director.h"
#include "Draw.h"

namespace eng {

// Ties touch and keypad registration to the running state of a node. The enable flags only record
// the wish: entering the scene registers the layer, leaving it unregisters, and a flag changed
// while running takes effect at once. The coloured layer adds a fill of its content rectangle,
// drawn with the node's own colour and opacity.
Layer* Layer::create() { return createNode<Layer>(); }

Layer::~Layer() {
    // Covers a layer destroyed without onExit; removing an unregistered delegate from the keypad
    // list does nothing.
    TouchDispatcher::instance().removeDelegate(this);
    KeypadDispatcher::instance().removeDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    if (on == m_touchEnabled) return;
    m_touchEnabled = on;
    // Outside a running scene the flag is enough, because onEnter reads it later.
    if (!m_running) return;
    if (on)
        TouchDispatcher::instance().addDelegate(this);
    else
        TouchDispatcher::instance().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (on == m_keypadEnabled) return;
    m_keypadEnabled = on;
    if (!m_running) return;
    if (on)
        KeypadDispatcher::instance().addDelegate(this);
    else
        KeypadDispatcher::instance().removeDelegate(this);
}

void Layer::onEnter() {
    // Registered before Node::onEnter enters the children, so this layer comes ahead of them in
    // the keypad order.
    if (m_touchEnabled) TouchDispatcher::instance().addDelegate(this);
    if (m_keypadEnabled) KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags are left as they are, so the layer registers again when it re-enters.
    TouchDispatcher::instance().removeDelegate(this);
    KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

ColorLayer* ColorLayer::create(const Rgba& color) {
    ColorLayer* l = new ColorLayer();
    if (l->initWithColor(color)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    ColorLayer* l = new ColorLayer();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool ColorLayer::init() { return initWithColor(Rgba(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Rgba& color) {
    Size s = Director::instance().getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    // The qualified call matters: a plain init() would reach ColorLayer::init, which calls back
    // here without end.
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    m_color = Rgb(color.r, color.g, color.b);
    m_opacity = color.a;
    return true;
}

void ColorLayer::draw() {
    // Uses the world transform that visit stores just before it calls draw.
    draw::fillLocalRect(m_worldCache, m_contentSize.width, m_contentSize.height,
                        Rgba(m_color.r, m_color.g, m_color.b, m_opacity));
}

}  // namespace eng
