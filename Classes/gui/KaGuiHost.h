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
    // Gives a new element an id, initialises it and links it under the parent (the root for
    // null); 0 when refused, the element then unowned. Lets a control build its own parts (a
    // slider's knob). A host that builds nothing keeps this default.
    virtual std::uint32_t AddGui(KaGui*, KaGui*) { return 0; }
};
