// Reference counting with retain, release and an autorelease pool drained once per frame.
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

// Base of every engine object that is shared by reference count; starts with one reference.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the autorelease pool, which drops it at the end of the frame.
    RefCounted* autorelease();
    // The current number of references.
    unsigned int referenceCount() const { return m_refs; }

private:
    unsigned int m_refs = 1;
};

// The pool of references to drop at the end of the frame.
class ReleasePool {
public:
    // The process-wide pool.
    static ReleasePool& instance();
    // Queues one reference of the object to be dropped at the next drain.
    void add(RefCounted* obj);
    // Drops every queued reference (objects autoreleased while draining wait for the next drain).
    void drain();
    // Number of queued references.
    size_t size() const { return m_objects.size(); }

private:
    std::vector<RefCounted*> m_objects;
};

}  // namespace eng
