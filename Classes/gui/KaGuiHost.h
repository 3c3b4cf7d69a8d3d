// What a GUI element needs of the manager that owns it: elements know one another only by id.
#pragma once

#include <cstdint>

class KaGui;

class KaGuiHost
{
public:
    virtual ~KaGuiHost() = default;
    // The element with the id, or null.
    virtual KaGui* FindGui(std::uint32_t id) = 0;
    // The root element (id 0): top-level elements are placed relative to it.
    virtual KaGui* GetRootGui() = 0;
    // Queues the element for the next flush; null and an element already queued are ignored.
    virtual void MarkForDeletion(KaGui* gui) = 0;
};
