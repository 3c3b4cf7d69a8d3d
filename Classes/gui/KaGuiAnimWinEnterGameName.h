// Asks for the name of an online game and checks it with the relay before letting the player on.
#pragma once

#include <cstdint>
#include <string>

#include "KaCurl.h"
#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimTextEntry;
class KaLabelBmFont;

class KaGuiAnimWinEnterGameName : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventNext = RyHashString("NextButtonPressed");

    enum RequestState : std::uint32_t
    {
        REQUEST_IDLE = 0,
        REQUEST_SEND_NAME_QUERY = 1,
        REQUEST_WAIT_NAME_REPLY = 2,
        REQUEST_SEND_STATUS_QUERY = 3,
        REQUEST_WAIT_STATUS_REPLY = 4,
    };

    static constexpr std::uint32_t kMaxNameLength = 20;
    static constexpr int kRandomNameLength = 8;
    // A look-up that has no answer after this long is given up.
    static constexpr float kLookupTimeout = 10.0f;

    // The relay's answers that the window knows, compared whole.
    static constexpr const char* kReplyNameTaken = "IsServerNameTaken=true";
    static constexpr const char* kReplyNameFree = "IsServerNameTaken=false";
    static constexpr const char* kReplyNoServer = "ServerStatus=noserver";
    static constexpr const char* kReplyLobby = "ServerStatus=lobby";
    static constexpr const char* kReplyStarted = "ServerStatus=game_started";

    static constexpr const char* kTextNameTaken = "That game name is taken.  Please specify another name.";
    static constexpr const char* kTextNoServer = "That game does not exist.  Please specify another name.";
    static constexpr const char* kTextGameFull = "That game is full.  Please specify another name.";
    static constexpr const char* kTextNoAnswer = "The game server could not be reached.  Please try again.";
    static constexpr const char* kTextBadReply = "The game server gave an unexpected answer.  Please try again.";

    static constexpr const char* kTitleCreate = "Enter the name of the game to create.";
    static constexpr const char* kHintCreate = "(Share this name with joining players, so that they can connect.)";
    static constexpr const char* kTitleJoin = "Enter the name of the game to join.";
    static constexpr const char* kHintJoin = "(Request the name from the player who created the game.)";

    KaGuiAnimWinEnterGameName() = default;
    ~KaGuiAnimWinEnterGameName() override;

    // The background, clear, back and next, the name entry with a random name, the three labels;
    // listens to the HTTP client.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Stops listening to the HTTP client.
    void Deinit() override;
    // The look-up step, then the labels' places and texts.
    void Update(float dt) override;
    // Clear empties the entry (not during a look-up), back leaves, next asks for a look-up; hide
    // drops a look-up.
    void HandleMessage(const KaGuiMessage& message) override;
    // While shown: leaves as Back does; always taken.
    bool OnKeyBack() override;

    // Every reply of the shared HTTP client arrives here; only the answer to this window's own
    // look-up is kept.
    void OnCurlDataReceived(const std::string& reply);

    // Eight lower-case letters from the process-wide fast generator.
    static std::string MakeRandomGameName();

    // A fresh random name in the entry.
    void SetRandomName();
    // An empty entry.
    void ClearName();
    // The entry's text (empty before the entry has drawn its text); once a look-up has raised
    // Next, the name that was looked up.
    std::string GetName() const;

    void SetCreateMode(bool on) { m_bCreateMode = on; }
    void SetJoinMode(bool on) { m_bJoinMode = on; }
    bool GetCreateMode() const { return m_bCreateMode; }
    bool GetJoinMode() const { return m_bJoinMode; }
    std::uint32_t GetRequestState() const { return m_uRequestState; }
    KaGuiAnimTextEntry* GetEntry() const { return m_pEntry; }
    KaLabelBmFont* GetTitleLabel() const { return m_pTitleLabel; }
    KaLabelBmFont* GetHintLabel() const { return m_pHintLabel; }
    KaLabelBmFont* GetErrorLabel() const { return m_pErrorLabel; }
    // Clear, back, next (0: none).
    std::uint32_t GetClearButtonId() const { return m_uClearButtonId; }
    std::uint32_t GetBackButtonId() const { return m_uBackButtonId; }
    std::uint32_t GetNextButtonId() const { return m_uNextButtonId; }

private:
    void CreateEntry();
    KaLabelBmFont* AddHiddenLabel(const char* font, bool centred);
    void UpdateRequest(float dt);
    void StartIdleCheck();
    void SendQuery(const char* operation, std::uint32_t waitState);
    void TakeReply();
    // Ends the look-up with the text on the error line and the window idle again.
    void Refuse(const char* text);
    // Forgets a look-up in flight: idle, no reply, no pending Next.
    void ResetRequest();
    void Leave();
    void PlaceLabels();

    KaCurlListener<KaGuiAnimWinEnterGameName> m_CurlListener;
    KaLabelBmFont* m_pTitleLabel = nullptr;
    KaLabelBmFont* m_pHintLabel = nullptr;
    KaLabelBmFont* m_pErrorLabel = nullptr;
    bool m_bCreateMode = false;
    bool m_bJoinMode = false;
    KaGuiAnimTextEntry* m_pEntry = nullptr;
    std::uint32_t m_uEntryId = 0;
    std::uint32_t m_uBackButtonId = 0;
    std::uint32_t m_uNextButtonId = 0;
    std::uint32_t m_uClearButtonId = 0;
    bool m_bNextPressed = false;
    std::uint32_t m_uRequestState = REQUEST_IDLE;
    std::string m_strReply;
    // The name being looked up, the HTTP client's ticket of its query and the time it has taken.
    std::string m_strRequestName;
    std::uint32_t m_uTicket = 0;
    float m_fRequestTime = 0.0f;
};
