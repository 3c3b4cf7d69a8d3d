// The developer console's coloured output lines and the process-wide output pointer.
#include "BoConsoleOutput.h"

namespace
{
// Keeps a bounded queue of coloured lines and tells one optional listener of each addition or
// clearing once the queue has changed; a file-local pointer, not owned, publishes one instance to
// the whole process.
BoConsoleOutput* s_pOutput = nullptr;
}

BoConsoleOutput::BoConsoleOutput(int lineLimit) : m_iLineLimit(lineLimit > 0 ? lineLimit : 1) {}

BoConsoleOutput::~BoConsoleOutput()
{
    // Never leave the published pointer dangling.
    if (s_pOutput == this)
        s_pOutput = nullptr;
}

void BoConsoleOutput::AddLine(const std::string& text) { AddLine(text, m_Colour); }

void BoConsoleOutput::AddLine(const std::string& text, Colour colour)
{
    m_Lines.push_back(Line{text, colour});
    while (static_cast<int>(m_Lines.size()) > m_iLineLimit)
        m_Lines.pop_front();
    // The limit is at least 1, so the new line survives the trimming and back() is valid here.
    if (m_pListener != nullptr)
        m_pListener->OnConsoleLine(m_Lines.back());
}

void BoConsoleOutput::Clear()
{
    m_Lines.clear();
    if (m_pListener != nullptr)
        m_pListener->OnConsoleCleared();
}

void BoConsoleOutput::Set(BoConsoleOutput* pOutput) { s_pOutput = pOutput; }

BoConsoleOutput* BoConsoleOutput::Get() { return s_pOutput; }
