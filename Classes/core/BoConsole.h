// Developer console core: named variables and commands, the line parser, history and completion.
#pragma once

#include "RyHashTable.h"
#include "RyList.h"
#include "RyString.h"

#include <string>
#include <vector>

// The drawn console derives from this and shows the output, the input line and the suggestion.
// Without one, output lines still reach the published console output (BoConsoleOutput).
class BoConsole
{
public:
    // An item's type; the names are the words ".list" prints.
    enum CTYPE
    {
        CTYPE_BOOL = 0,
        CTYPE_UCHAR = 1,
        CTYPE_CHAR = 2,
        CTYPE_UINT = 3,
        CTYPE_INT = 4,
        CTYPE_FLOAT = 5,
        CTYPE_STRING = 6,   // target: a std::string
        CTYPE_FUNCTION = 7, // target: a command function
    };

    using Tokens = std::vector<std::string>;
    // A command, or the handler of an unrecognised first word; gets every token, the name first.
    using CommandFn = void (*)(BoConsole* pConsole, const Tokens& tokens);

    // One named variable or command, owned by the console.
    struct Item
    {
        std::string name;
        CTYPE type;
        void* pTarget;        // the variable (types 0..6)
        CommandFn pfnCommand; // the command (type 7)
    };

    static constexpr int kItemSlots = 256;
    static constexpr int kDefaultHistoryLimit = 15;
    static constexpr std::size_t kMaxInputLength = 255;
    static constexpr float kBackspaceRepeat = 0.09f;
    static constexpr int kListWidth = 20;

    BoConsole();
    BoConsole(const BoConsole&) = delete;
    BoConsole& operator=(const BoConsole&) = delete;
    virtual ~BoConsole();

    virtual void Update(float dt);
    // The base writes to the published console output in its current colour.
    virtual void AddOutputLine(const std::string& text);
    virtual void SetInputText(const std::string& text) { (void)text; }
    virtual void SetSuggestionText(const std::string& text) { (void)text; }
    // The base clears the published console output.
    virtual void ClearOutput();

    // The built-in items "name", "hp", ".remove", ".list", ".clear" and the default handler.
    void Init();
    // Deletes every item and empties the history and the matches.
    void Deinit();

    // Nothing (false) when the name is taken or empty, the table is full or the target is null.
    bool AddItem(const std::string& name, void* pTarget, CTYPE type);
    bool AddItem(const std::string& name, CommandFn pfnCommand);
    void DeleteItem(const std::string& name);
    // The item of exactly that name (case-sensitive), or null.
    Item* FindItem(const std::string& name) const;
    int GetItemCount() const { return m_Items.GetCount(); }

    void Print(const std::string& text);
    // A typed character: line feed completes a pending name or runs the line.
    void OnCharacter(char c);
    void OnBackspace();
    // Echo, history, then the item named by the first token.
    void ParseCommandLine(const std::string& line);
    // Name completion from the input, ignoring letter case.
    void SetSuggestion();

    // Tokens split at "=", blank, tab and line feed.
    static Tokens Tokenize(const std::string& line);
    // Appends "_" until the text is one longer than the width; longer text stays as it is.
    static std::string PadToWidth(const std::string& text, int width);
    static const char* GetTypeName(CTYPE type);

    void SetUnknownCommandHandler(CommandFn pfn) { m_pfnUnknownCommand = pfn; }

    const std::string& GetInput() const { return m_strInput; }
    const std::string& GetShownInput() const { return m_strShownInput; }
    const std::string& GetCompletedName() const { return m_strCompletedName; }
    const std::string& GetCompletionRemainder() const { return m_strCompletionRemainder; }
    int GetHistoryCount() const { return m_History.GetCount(); }
    // Line 0 is the oldest; "" past the end.
    std::string GetHistoryLine(int index) const;
    int GetMatchCount() const { return m_Matches.GetCount(); }
    std::string GetMatch(int index) const;
    int GetHistoryLimit() const { return m_iHistoryLimit; }
    int GetHistoryPosition() const { return m_iHistoryPosition; }
    void SetHistoryPosition(int position) { m_iHistoryPosition = position; }

    void SetBackspaceHeld(bool held) { m_bBackspaceHeld = held; }
    bool IsBackspaceHeld() const { return m_bBackspaceHeld; }
    void SetBackspaceTimer(float seconds) { m_fBackspaceTimer = seconds; }
    float GetBackspaceTimer() const { return m_fBackspaceTimer; }
    // Completion stays off until the next typed character.
    void SetCompletionOff(bool off) { m_bCompletionOff = off; }
    bool IsCompletionOff() const { return m_bCompletionOff; }
    void SetSuggestionCleared(bool cleared) { m_bSuggestionCleared = cleared; }

    static void DefaultUnknownCommand(BoConsole* pConsole, const Tokens& tokens);
    static void CommandRemove(BoConsole* pConsole, const Tokens& tokens);
    static void CommandList(BoConsole* pConsole, const Tokens& tokens);
    static void CommandClear(BoConsole* pConsole, const Tokens& tokens);

protected:
    // Four flags the drawn console keeps for itself.
    bool m_abSubclassFlags[4] = {false, false, false, false};

private:
    using ItemTable = RyHashTable<kItemSlots, Item*>;

    bool InsertItem(Item* pItem);
    void RunVariable(Item& item, const Tokens& tokens);
    void AddToHistory(const std::string& line);
    void RemoveLastCharacter();

    CommandFn m_pfnUnknownCommand = &BoConsole::DefaultUnknownCommand;
    ItemTable m_Items;  // by RyHashStringExact of the name
    RyList m_History;   // owned std::string, oldest first
    RyList m_Matches;   // owned std::string, the names the last completion matched
    int m_iHistoryLimit = kDefaultHistoryLimit;
    int m_iHistoryPosition = 0;
    bool m_bBackspaceHeld = false;
    bool m_bCompletionOff = false;
    float m_fBackspaceTimer = 0.0f;
    std::string m_strInput;
    std::string m_strShownInput;
    std::string m_strCompletionRemainder;
    std::string m_strCompletedName;
    bool m_bSuggestionCleared = false;
};

// The built-in variables "name" (first "Tuv") and "hp" (0), shared by every console.
extern std::string g_strBoConsoleName;
extern int g_iBoConsoleHp;
