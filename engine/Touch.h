// Touches: the left mouse button is touch 0; delegates receive began, moved, ended, cancelled.
#pragma once
#include <vector>

#include "Types.h"

namespace eng {

// One finger. Locations "in view" have the origin top-left and y down; the others are y-up.
class Touch {
public:
    // The finger's id (0 for the left mouse button).
    int getId() const { return m_id; }
    // Current location, view coordinates (top-left origin, y down).
    Vec2 getLocationInView() const { return m_location; }
    // Location of the previous event, view coordinates.
    Vec2 getPreviousLocationInView() const { return m_previous; }
    // Location where the touch began, view coordinates.
    Vec2 getStartLocationInView() const { return m_start; }
    // Current location, y-up window coordinates.
    Vec2 getLocation() const;
    // Previous location, y-up window coordinates.
    Vec2 getPreviousLocation() const;

    // Sets the id and the first location (used by the layer's event pump and by tests).
    void begin(int id, const Vec2& viewPoint);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& viewPoint);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

// The touches of one event, in order.
using TouchList = std::vector<Touch*>;

// Receives touch events; every began is followed by an ended or a cancelled.
class TouchDelegate {
public:
    virtual ~TouchDelegate();
    // Fingers went down.
    virtual void touchesBegan(const TouchList& touches);
    // Fingers moved while down.
    virtual void touchesMoved(const TouchList& touches);
    // Fingers went up.
    virtual void touchesEnded(const TouchList& touches);
    // The touches were taken away (focus lost, window minimised).
    virtual void touchesCancelled(const TouchList& touches);
};

// Routes touches to the registered delegates in registration order.
class TouchDispatcher {
public:
    // The process-wide dispatcher.
    static TouchDispatcher& instance();
    // Registers a delegate (once); safe during dispatch.
    void addDelegate(TouchDelegate* d);
    // Unregisters a delegate; safe during dispatch (it gets no further call).
    void removeDelegate(TouchDelegate* d);
    // True when the delegate is registered.
    bool hasDelegate(TouchDelegate* d) const;

    // Left button pressed at a view point: touch 0 began.
    void mouseDown(const Vec2& viewPoint);
    // Mouse moved: touch 0 moved while the button is held.
    void mouseMoved(const Vec2& viewPoint);
    // Left button released: touch 0 ended.
    void mouseUp(const Vec2& viewPoint);
    // Focus lost or window minimised: a touch in progress is cancelled.
    void cancelAll();
    // True while touch 0 is down.
    bool isTouchDown() const { return m_down; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase);

    std::vector<TouchDelegate*> m_delegates;
    Touch m_touch;
    bool m_down = false;
};

}  // namespace eng
