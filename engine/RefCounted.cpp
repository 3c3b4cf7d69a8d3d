// Reference counting and the autorelease pool.
#include "RefCounted.h"

#include <cassert>

namespace eng {

RefCounted::~RefCounted() = default;

void RefCounted::retain() { ++m_refs; }

void RefCounted::release() {
    assert(m_refs > 0);
    if (--m_refs == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(RefCounted* obj) {
    if (obj) m_objects.push_back(obj);
}

void ReleasePool::drain() {
    // Destructors may autorelease again; those wait for the next drain.
    std::vector<RefCounted*> batch;
    batch.swap(m_objects);
    for (RefCounted* o : batch) o->release();
}

}  // namespace eng
