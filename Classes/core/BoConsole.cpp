// Developer console core: items, the line parser, history and name completion.
#include "BoConsole.h"

#include "BoConsoleOutput.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

// Lets typed lines show and set program variables or run commands by name. OnCharacter builds the
// input; at a line feed it either accepts a pending completion or passes the line to
// ParseCommandLine, which splits it, finds the item and runs, shows or sets it. Update refreshes
// the completion that OnCharacter relies on, so it has to run between keystrokes. The item table
// owns its Item objects but not the variables they point to, which must outlive them. Init
// registers the built-in items; Deinit frees items, history and matches.
std::string g_strBoConsoleName = "Tuv";
int g_iBoConsoleHp = 0;

namespace
{
// The order must follow the CTYPE values, since GetTypeName uses the value as an index.
constexpr const char* kTypeNames[] = {
    "CTYPE_BOOL", "CTYPE_UCHAR", "CTYPE_CHAR", "CTYPE_UINT",
    "CTYPE_INT", "CTYPE_FLOAT", "CTYPE_STRING", "CTYPE_FUNCTION",
};

// Treating '=' as a blank makes "hp=5", "hp = 5" and "hp 5" the same command.
bool IsSeparator(char c) { return c == '=' || c == ' ' || c == '\t' || c == '\n'; }

std::string Upper(const std::string& text)
{
    std::string out(text);
    // toupper takes only unsigned char values or EOF, so a negative char has to be converted
    // first.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The index-th owned string of a list, or "" past the end.
std::string StringAt(const RyList& list, int index)
{
    int i = 0;
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext, ++i)
        if (i == index)
            return *static_cast<std::string*>(n->pItem);
    return std::string();
}

void DeleteOwnedStrings(RyList& list)
{
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
        delete static_cast<std::string*>(n->pItem);
    list.Clear();
}

// "name = value": numbers in the stream's default form, a char as itself.
std::string ShowValue(const BoConsole::Item& item)
{
    std::ostringstream out;
    switch (item.type)
    {
    case BoConsole::CTYPE_BOOL: out << (*static_cast<bool*>(item.pTarget) ? "true" : "false"); break;
    case BoConsole::CTYPE_UCHAR: out << static_cast<unsigned>(*static_cast<unsigned char*>(item.pTarget)); break;
    case BoConsole::CTYPE_CHAR: out << *static_cast<char*>(item.pTarget); break;
    case BoConsole::CTYPE_UINT: out << *static_cast<unsigned int*>(item.pTarget); break;
    case BoConsole::CTYPE_INT: out << *static_cast<int*>(item.pTarget); break;
    case BoConsole::CTYPE_FLOAT: out << *static_cast<float*>(item.pTarget); break;
    case BoConsole::CTYPE_STRING: out << *static_cast<std::string*>(item.pTarget); break;
    case BoConsole::CTYPE_FUNCTION: break;
    }
    return out.str();
}

// The value as the listing writes it.
std::string ListValue(const BoConsole::Item& item)
{
    switch (item.type)
    {
    case BoConsole::CTYPE_BOOL: return RyToString(*static_cast<bool*>(item.pTarget));
    case BoConsole::CTYPE_UCHAR: return RyToString(*static_cast<unsigned char*>(item.pTarget));
    case BoConsole::CTYPE_CHAR: return RyToString(*static_cast<char*>(item.pTarget));
    case BoConsole::CTYPE_UINT: return RyToString(*static_cast<unsigned int*>(item.pTarget));
    case BoConsole::CTYPE_INT: return RyToString(*static_cast<int*>(item.pTarget));
    case BoConsole::CTYPE_FLOAT: return RyToString(*static_cast<float*>(item.pTarget));
    case BoConsole::CTYPE_STRING: return *static_cast<std::string*>(item.pTarget);
    case BoConsole::CTYPE_FUNCTION: break;
    }
    return std::string();
}

void SetValue(const BoConsole::Item& item, const char* text)
{
    switch (item.type)
    {
    case BoConsole::CTYPE_BOOL: *static_cast<bool*>(item.pTarget) = RyStringToBool(text); break;
    case BoConsole::CTYPE_UCHAR: *static_cast<unsigned char*>(item.pTarget) = static_cast<unsigned char>(std::atoi(text)); break;
    // Reads a character code, not a letter: "65" stores 'A', which ShowValue then prints as A.
    case BoConsole::CTYPE_CHAR: *static_cast<char*>(item.pTarget) = static_cast<char>(std::atoi(text)); break;
    case BoConsole::CTYPE_UINT: *static_cast<unsigned int*>(item.pTarget) = static_cast<unsigned int>(std::atoi(text)); break;
    case BoConsole::CTYPE_INT: *static_cast<int*>(item.pTarget) = RyStringToInt(text); break;
    case BoConsole::CTYPE_FLOAT: *static_cast<float*>(item.pTarget) = static_cast<float>(std::atof(text)); break;
    case BoConsole::CTYPE_STRING: *static_cast<std::string*>(item.pTarget) = text; break;
    case BoConsole::CTYPE_FUNCTION: break;
    }
}
} // namespace

BoConsole::BoConsole() = default;

BoConsole::~BoConsole() { Deinit(); }

void BoConsole::Init()
{
    AddItem("name", &g_strBoConsoleName, CTYPE_STRING);
    AddItem("hp", &g_iBoConsoleHp, CTYPE_INT);
    AddItem(".remove", &BoConsole::CommandRemove);
    AddItem(".list", &BoConsole::CommandList);
    AddItem(".clear", &BoConsole::CommandClear);
    m_pfnUnknownCommand = &BoConsole::DefaultUnknownCommand;
    m_strInput.clear();
    m_strShownInput.clear();
    m_iHistoryLimit = kDefaultHistoryLimit;
    m_iHistoryPosition = 0;
    m_bBackspaceHeld = false;
    m_bCompletionOff = false;
    for (bool& flag : m_abSubclassFlags)
        flag = false;
    m_fBackspaceTimer = 0.0f;
}

void BoConsole::Deinit()
{
    for (unsigned slot = 0; slot < ItemTable::kSlots; ++slot)
        delete m_Items.GetValueAt(slot);
    m_Items.Clear();
    DeleteOwnedStrings(m_History);
    DeleteOwnedStrings(m_Matches);
}

bool BoConsole::AddItem(const std::string& name, void* pTarget, CTYPE type)
{
    // A function item without a command pointer would be called through null by ParseCommandLine,
    // so that type has to come through the other overload.
    if (type == CTYPE_FUNCTION || pTarget == nullptr)
        return false;
    return InsertItem(new Item{name, type, pTarget, nullptr});
}

bool BoConsole::AddItem(const std::string& name, CommandFn pfnCommand)
{
    if (pfnCommand == nullptr)
        return false;
    return InsertItem(new Item{name, CTYPE_FUNCTION, nullptr, pfnCommand});
}

// Takes ownership in either case: on false the item is already deleted, so callers must not touch
// the pointer after the call.
bool BoConsole::InsertItem(Item* pItem)
{
    // An existing name, an empty name or a full table leaves the table as it was.
    if (m_Items.Insert(RyHashStringExact(pItem->name.c_str()), pItem))
        return true;
    delete pItem;
    return false;
}

void BoConsole::DeleteItem(const std::string& name)
{
    // FindItem compares the name as well, so a different item that shares the hash is not removed
    // by mistake.
    Item* pItem = FindItem(name);
    if (pItem == nullptr)
        return;
    m_Items.Remove(RyHashStringExact(name.c_str()));
    delete pItem;
}

BoConsole::Item* BoConsole::FindItem(const std::string& name) const
{
    Item* pItem = m_Items.Find(RyHashStringExact(name.c_str()));
    // Another name with the same hash is not this item.
    return (pItem != nullptr && pItem->name == name) ? pItem : nullptr;
}

void BoConsole::Print(const std::string& text) { AddOutputLine(text); }

void BoConsole::AddOutputLine(const std::string& text)
{
    if (BoConsoleOutput* pOutput = BoConsoleOutput::Get())
        pOutput->AddLine(text);
}

void BoConsole::ClearOutput()
{
    if (BoConsoleOutput* pOutput = BoConsoleOutput::Get())
        pOutput->Clear();
}

void BoConsole::OnCharacter(char c)
{
    m_bCompletionOff = false;
    if (c == '\n')
    {
        // A line feed first completes and only the next one runs: with "na" typed and "name"
        // suggested, the input becomes "name". The following Update finds no remainder, so another
        // line feed passes the line on.
        if (!m_strCompletionRemainder.empty())
        {
            m_strInput = m_strCompletedName;
            m_strShownInput = m_strInput;
            SetInputText(m_strShownInput);
            m_strCompletionRemainder.clear();
            m_strCompletedName.clear();
            SetSuggestionText(std::string());
            return;
        }
        const std::string line(m_strInput);
        ParseCommandLine(line);
        m_strInput.clear();
        m_strShownInput.clear();
        SetInputText(m_strShownInput);
        SetSuggestionText(std::string());
        return;
    }
    // Characters past the limit are dropped; the line feed is handled above, so a full line can
    // still be run.
    if (m_strInput.size() < kMaxInputLength)
    {
        m_strInput += c;
        m_strShownInput += c;
        SetInputText(m_strShownInput);
    }
}

void BoConsole::OnBackspace()
{
    RemoveLastCharacter();
    SetInputText(m_strShownInput);
}

void BoConsole::RemoveLastCharacter()
{
    if (m_strInput.empty())
        return;
    m_strInput.pop_back();
    if (!m_strShownInput.empty())
        m_strShownInput.pop_back();
}

void BoConsole::Update(float dt)
{
    if (m_bSuggestionCleared)
        SetSuggestionText(std::string());
    else
        SetSuggestion();

    if (m_bBackspaceHeld)
    {
        // The timer is reset rather than carried over, so one update removes at most one character
        // however long dt is.
        m_fBackspaceTimer -= dt;
        if (m_fBackspaceTimer <= 0.0f)
        {
            OnBackspace();
            m_fBackspaceTimer = kBackspaceRepeat;
        }
    }
}

BoConsole::Tokens BoConsole::Tokenize(const std::string& line)
{
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && IsSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i]))
            ++i;
        // Separators at the end of the line leave an empty run, which must not become a token: "hp
        // = 12 " gives just hp and 12.
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

void BoConsole::ParseCommandLine(const std::string& line)
{
    AddOutputLine(line);
    AddToHistory(line);

    const Tokens tokens = Tokenize(line);
    if (tokens.empty())
        return;

    // The lookup is case-sensitive, unlike completion, so "HP" does not reach the item hp.
    Item* pItem = FindItem(tokens[0]);
    if (pItem == nullptr)
    {
        if (m_pfnUnknownCommand != nullptr)
            m_pfnUnknownCommand(this, tokens);
        return;
    }
    if (pItem->type == CTYPE_FUNCTION)
    {
        // The command may delete its own item: nothing touches it afterwards.
        pItem->pfnCommand(this, tokens);
        return;
    }
    RunVariable(*pItem, tokens);
}

void BoConsole::RunVariable(Item& item, const Tokens& tokens)
{
    // The token count picks the action: "hp" prints the value and "hp = 5" stores it. With more
    // tokens a string takes them joined without blanks, so "name = a b" stores "ab", and other
    // types stay unchanged.
    if (tokens.size() == 1)
        Print(item.name + " = " + ShowValue(item));
    else if (tokens.size() == 2)
        SetValue(item, tokens[1].c_str());
    else if (item.type == CTYPE_STRING)
    {
        std::string joined;
        for (std::size_t i = 1; i < tokens.size(); ++i)
            joined += tokens[i];
        *static_cast<std::string*>(item.pTarget) = joined;
    }
}

void BoConsole::AddToHistory(const std::string& line)
{
    // Only a repeat of the newest line is skipped; a, b, a keeps all three.
    if (!m_History.IsEmpty() && *static_cast<std::string*>(m_History.BackItem()) == line)
        return;
    m_History.PushBack(new std::string(line));
    // The newest line is already in, so a limit of 3 drops the oldest when a fourth arrives. The
    // empty test stops the loop if the limit is negative.
    while (m_History.GetCount() > m_iHistoryLimit && !m_History.IsEmpty())
    {
        delete static_cast<std::string*>(m_History.FrontItem());
        m_History.RemoveNode(m_History.First());
    }
}

void BoConsole::SetSuggestion()
{
    if (m_bCompletionOff)
        return;
    m_strCompletedName.clear();
    m_strCompletionRemainder.clear();
    DeleteOwnedStrings(m_Matches);
    if (m_strInput.empty())
    {
        SetSuggestionText(std::string());
        return;
    }
    const std::string input = Upper(m_strInput);
    for (unsigned slot = 0; slot < ItemTable::kSlots; ++slot)
    {
        const Item* pItem = m_Items.GetValueAt(slot);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; both sides are upper case, so case does not matter.
        if (pItem == nullptr || Upper(pItem->name).rfind(input, 0) != 0)
            continue;
        m_Matches.PushBack(new std::string(pItem->name));
        // The first match in slot order becomes the suggestion, and an empty name marks that none
        // is chosen yet. Upper keeps the length, so for "na" the remainder of "name" is "me".
        if (m_strCompletedName.empty())
        {
            m_strCompletedName = pItem->name;
            m_strCompletionRemainder = pItem->name.substr(input.size());
            SetSuggestionText(m_strCompletedName);
        }
    }
}

std::string BoConsole::PadToWidth(const std::string& text, int width)
{
    std::string out(text);
    // Pads to one more than the width: with width 4, "hp" becomes "hp___", while a text of five or
    // more characters comes back unchanged.
    while (static_cast<int>(out.size()) < width + 1)
        out += '_';
    return out;
}

const char* BoConsole::GetTypeName(CTYPE type)
{
    const int i = static_cast<int>(type);
    return (i >= 0 && i <= CTYPE_FUNCTION) ? kTypeNames[i] : "";
}

std::string BoConsole::GetHistoryLine(int index) const { return StringAt(m_History, index); }

std::string BoConsole::GetMatch(int index) const { return StringAt(m_Matches, index); }

// Relies on at least one token, which ParseCommandLine ensures by returning early on an empty
// list.
void BoConsole::DefaultUnknownCommand(BoConsole* pConsole, const Tokens& tokens)
{
    pConsole->Print("Unknown command " + tokens[0]);
}

void BoConsole::CommandRemove(BoConsole* pConsole, const Tokens& tokens)
{
    // The tokens are copies of the typed text, so they stay valid even when the item deleted is
    // .remove itself.
    if (tokens.size() >= 2)
        pConsole->DeleteItem(tokens[1]);
}

void BoConsole::CommandList(BoConsole* pConsole, const Tokens& tokens)
{
    (void)tokens;
    for (unsigned slot = 0; slot < ItemTable::kSlots; ++slot)
    {
        const Item* pItem = pConsole->m_Items.GetValueAt(slot);
        if (pItem == nullptr)
            continue;
        std::string line = PadToWidth(pItem->name, kListWidth);
        // A function item has no target to read, so its row has no value column.
        if (pItem->type != CTYPE_FUNCTION)
            line += PadToWidth(ListValue(*pItem), kListWidth);
        line += GetTypeName(pItem->type);
        pConsole->Print(line);
    }
}

void BoConsole::CommandClear(BoConsole* pConsole, const Tokens& tokens)
{
    (void)tokens;
    pConsole->ClearOutput();
}
