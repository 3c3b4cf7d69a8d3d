// Touch 0 from the left mouse button, routed to the touch delegates.
#include "Touch.h"

#include <algorithm>

#include "Director.h"

namespace eng {

// Flips y against the window height at the time of the call: with a height of 320, view y 50
// becomes 270.
Vec2 Touch::getLocation() const {
    return Vec2(m_location.x, Director::instance().getWinSize().height - m_location.y);
}

Vec2 Touch::getPreviousLocation() const {
    return Vec2(m_previous.x, Director::instance().getWinSize().height - m_previous.y);
}

void Touch::begin(int id, const Vec2& viewPoint) {
    m_id = id;
    m_location = m_previous = m_start = viewPoint;
}

void Touch::moveTo(const Vec2& viewPoint) {
    m_previous = m_location;
    m_location = viewPoint;
}

// Leaving the dispatcher here keeps a delegate destroyed inside a handler from being called later
// in the same dispatch.
TouchDelegate::~TouchDelegate() { TouchDispatcher::instance().removeDelegate(this); }
void TouchDelegate::touchesBegan(const TouchList&) {}
void TouchDelegate::touchesMoved(const TouchList&) {}
void TouchDelegate::touchesEnded(const TouchList&) {}
void TouchDelegate::touchesCancelled(const TouchList&) {}

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher d;
    return d;
}

void TouchDispatcher::addDelegate(TouchDelegate* d) {
    if (d && !hasDelegate(d)) m_delegates.push_back(d);
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), d);
    if (it != m_delegates.end()) m_delegates.erase(it);
}

bool TouchDispatcher::hasDelegate(TouchDelegate* d) const {
    return std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end();
}

// The list lives only for this call and its pointer leads to m_touch, which the next event
// overwrites; a handler that needs the values later must copy them.
void TouchDispatcher::dispatch(Phase phase) {
    TouchList list{&m_touch};
    // A snapshot: delegates may register or leave during the calls; one that left is skipped.
    std::vector<TouchDelegate*> batch = m_delegates;
    for (TouchDelegate* d : batch) {
        // The test compares pointers without following them, so a delegate already destroyed is
        // passed over. One added during the calls is not in the batch and first hears the next
        // event.
        if (!hasDelegate(d)) continue;
        switch (phase) {
            case Phase::Began: d->touchesBegan(list); break;
            case Phase::Moved: d->touchesMoved(list); break;
            case Phase::Ended: d->touchesEnded(list); break;
            case Phase::Cancelled: d->touchesCancelled(list); break;
        }
    }
}

void TouchDispatcher::mouseDown(const Vec2& viewPoint) {
    if (m_down) return;
    m_down = true;
    m_touch.begin(0, viewPoint);
    dispatch(Phase::Began);
}

void TouchDispatcher::mouseMoved(const Vec2& viewPoint) {
    if (!m_down) return;
    // A report at the unchanged point is dropped, which also keeps the previous location from the
    // last real move.
    if (viewPoint.x == m_touch.getLocationInView().x && viewPoint.y == m_touch.getLocationInView().y) return;
    m_touch.moveTo(viewPoint);
    dispatch(Phase::Moved);
}

void TouchDispatcher::mouseUp(const Vec2& viewPoint) {
    if (!m_down) return;
    m_down = false;
    m_touch.moveTo(viewPoint);
    dispatch(Phase::Ended);
}

void TouchDispatcher::cancelAll() {
    // After a cancel m_down is false, so the later button release does not send an ended as well.
    if (!m_down) return;
    m_down = false;
    dispatch(Phase::Cancelled);
}

}  // namespace eng
