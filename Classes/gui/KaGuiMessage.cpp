// The GUI's event record.
#include "KaGuiMessage.h"

KaGuiMessage::~KaGuiMessage()
{
    // The list holds bare pointers, so the records made by AddInt are deleted here before the
    // nodes go.
    m_Data.ForEach<Data>([](Data* d) { delete d; });
    m_Data.Clear();
}

const KaGuiMessage& KaGuiMessage::Show()
{
    // Built on the first call and then shared; being const, it cannot be given ints.
    static const KaGuiMessage message(kShow, 0);
    return message;
}

const KaGuiMessage& KaGuiMessage::Hide()
{
    static const KaGuiMessage message(kHide, 0);
    return message;
}

void KaGuiMessage::AddInt(std::int32_t value)
{
    m_Data.PushBack(new Data{value});
}

void KaGuiMessage::AddIntsFrom(const KaGuiMessage& other)
{
    other.m_Data.ForEach<Data>([this](Data* d) { AddInt(d->iValue); });
}

std::int32_t KaGuiMessage::GetInt(int index) const
{
    // A negative index or one past the end matches no node.
    int i = 0;
    for (RyList::Node* n = m_Data.First(); n != m_Data.End(); n = n->pNext, ++i)
        if (i == index)
            return static_cast<Data*>(n->pItem)->iValue;
    return 0;
}
