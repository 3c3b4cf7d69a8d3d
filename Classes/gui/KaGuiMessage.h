// The GUI's event record: a kind, the sending element's id and a list of ints.
#pragma once

#include <cstdint>

#include "RyList.h"

class KaGuiMessage
{
public:
    // Kinds (1, 5, 10 and 11 are unused).
    static constexpr std::uint32_t kButtonDown = 0;
    static constexpr std::uint32_t kButtonClicked = 2;
    static constexpr std::uint32_t kButtonReleasedOutside = 3;
    static constexpr std::uint32_t kComboDown = 4;
    static constexpr std::uint32_t kComboChanged = 6;
    static constexpr std::uint32_t kComboReleasedOutside = 7;
    // Named events: the first int is the name hash of the event text.
    static constexpr std::uint32_t kEventToListeners = 8;
    static constexpr std::uint32_t kEventToParent = 9;
    static constexpr std::uint32_t kToggleOn = 12;
    static constexpr std::uint32_t kToggleOff = 13;
    static constexpr std::uint32_t kShow = 14;
    static constexpr std::uint32_t kHide = 15;

    // One int of the message.
    struct Data
    {
        std::int32_t iValue;
    };

    KaGuiMessage(std::uint32_t kind, std::uint32_t sender) : m_uKind(kind), m_uSender(sender) {}
    KaGuiMessage(const KaGuiMessage&) = delete;
    KaGuiMessage& operator=(const KaGuiMessage&) = delete;
    virtual ~KaGuiMessage();

    // The process-wide show and hide messages (sender 0, no ints).
    static const KaGuiMessage& Show();
    static const KaGuiMessage& Hide();

    std::uint32_t GetKind() const { return m_uKind; }
    std::uint32_t GetSender() const { return m_uSender; }

    void AddInt(std::int32_t value);
    // Appends every int of the other message, in order.
    void AddIntsFrom(const KaGuiMessage& other);
    int GetIntCount() const { return m_Data.GetCount(); }
    // The int at the index, or 0 when there is none.
    std::int32_t GetInt(int index) const;
    const RyList& GetData() const { return m_Data; }

private:
    std::uint32_t m_uKind;
    std::uint32_t m_uSender;
    RyList m_Data;
};
