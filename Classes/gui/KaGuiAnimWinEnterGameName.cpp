// The game-name window and its look-ups at the relay.
#include "KaGuiAnimWinEnterGameName.h"

#include <cstdio>

#include "KaGameServer.h"
#include "KaGuiAnimTextEntry.h"
#include "KaGuiHost.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "RyRandomFast.h"

namespace
{
constexpr const char* kTitleFont = "old_sans_black_48.fnt";
constexpr const char* kHintFont = "old_sans_black_30.fnt";
constexpr const char* kErrorFont = "old_sans_black_40.fnt";
constexpr const char* kEntryFont = "old_sans_black_40.fnt";
constexpr const char* kEntryBackground = "GuiTextEntryBg.png";
constexpr float kEntryAlpha = 0.75f;
// Design offsets of the labels from the window centre.
constexpr float kTitleY = 150.0f;
constexpr float kHintY = 100.0f;
constexpr float kErrorY = -70.0f;
// The labels stay on one line inside the window's background, shrunk where a text is wider.
constexpr float kLabelMaxWidth = 760.0f;
constexpr float kNoWrapWidth = 8192.0f;

constexpr const char* kOperationNameTaken = "GetIsServerNameTaken";
constexpr const char* kOperationStatus = "GetServerStatus";

// PlaceLabels calls this on every Update, so the string is set only when it differs. A null label
// is allowed, as the labels are null after Deinit.
void SetLabel(KaLabelBmFont* label, const char* text)
{
    if (label != nullptr && label->getString() != text)
        label->setString(text);
}

void ShowLabel(KaLabelBmFont* label, bool visible)
{
    if (label != nullptr)
        label->setVisible(visible);
}
} // namespace

KaGuiAnimWinEnterGameName::~KaGuiAnimWinEnterGameName()
{
    // The client holds the address of a member of this window, so it has to be taken out before
    // the member goes, even when Deinit was not called.
    if (g_pKaCurl != nullptr)
        g_pKaCurl->RemoveListener(&m_CurlListener);
}

std::string KaGuiAnimWinEnterGameName::MakeRandomGameName()
{
    std::string name;
    // The remainder is taken before the addition, so the letters run from 'a' to 'z': a random
    // value of 27 leaves 1 and gives 'b'.
    for (int i = 0; i < kRandomNameLength; ++i)
        name += static_cast<char>('a' + RyRandomFast::GetGlobal().Next() % 26);
    return name;
}

void KaGuiAnimWinEnterGameName::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    m_uClearButtonId = AddWindowButton("GuiButtonClearTextUp.png", 200.0f, 0.0f);
    m_uBackButtonId = AddWindowButton("GuiButtonBackUp.png", -200.0f, -170.0f);
    m_uNextButtonId = AddWindowButton("GuiButtonNextUp.png", 200.0f, -170.0f);
    CreateEntry();
    m_pTitleLabel = AddHiddenLabel(kTitleFont, true);
    m_pHintLabel = AddHiddenLabel(kHintFont, true);
    m_pErrorLabel = AddHiddenLabel(kErrorFont, false);
    m_bNextPressed = false;
    m_uRequestState = REQUEST_IDLE;
    // The owner is filled in before the listener is registered, so that no reply can arrive at a
    // listener without one.
    m_CurlListener.pOwner = this;
    if (g_pKaCurl != nullptr)
        g_pKaCurl->AddListener(&m_CurlListener);
}

// The entry starts with a random name, so Next can be pressed without typing anything. The manager
// takes the entry through AddGui; m_pEntry is set only after that worked, and the other methods
// test it for null.
void KaGuiAnimWinEnterGameName::CreateEntry()
{
    if (m_pManager == nullptr)
        return;
    KaGuiAnimTextEntry* entry = new KaGuiAnimTextEntry();
    entry->Setup(MakeRandomGameName().c_str(), kEntryFont);
    m_uEntryId = m_pManager->AddGui(entry, this);
    if (m_uEntryId == 0)
    {
        // A host that builds nothing: the window goes without an entry.
        delete entry;
        return;
    }
    m_pEntry = entry;
    if (KaSprite* background = entry->AddImage(KaUtils::MakeTexturePath(kEntryBackground), KaGui::kZClipNode))
    {
        entry->SetBackground(background);
        // The image's size is in unscaled units, while the entry's is in pixels: a 400 x 60 image
        // at a screen scale of 1.5 makes an entry of 600 x 90.
        const eng::Size content = background->getContentSize();
        entry->SetSize(content.width * KaUtils::GetScaleY(), content.height * KaUtils::GetScaleY());
    }
    entry->SetMaxLength(kMaxNameLength);
    entry->SetLocalPosition(0.0f, 0.0f);
    entry->SetImagesAlpha(kEntryAlpha);
    entry->SetAlignment(KaGuiAnimTextEntry::kAlignCentre);
    entry->SetImagesColor(eng::Rgb(0, 0, 0));
}

KaLabelBmFont* KaGuiAnimWinEnterGameName::AddHiddenLabel(const char* font, bool centred)
{
    KaLabelBmFont* label = AddLabel("", font, centred);
    if (label != nullptr)
    {
        // The wrap width is far beyond any text used here, so the label does not break into lines;
        // FitLabelToWidth shrinks it instead. Opacity is full from the start because showing and
        // hiding go through setVisible.
        label->setWidth(kNoWrapWidth);
        label->setOpacity(255);
        label->setVisible(false);
    }
    return label;
}

void KaGuiAnimWinEnterGameName::Deinit()
{
    KaGuiAnimWin::Deinit();
    // These pointers are borrowed. Clearing them makes GetName, SetLabel and PlaceLabels take
    // their null paths if they are called after the tear-down.
    m_pEntry = nullptr;
    m_pTitleLabel = m_pHintLabel = m_pErrorLabel = nullptr;
    if (g_pKaCurl != nullptr)
        g_pKaCurl->RemoveListener(&m_CurlListener);
}

void KaGuiAnimWinEnterGameName::SetRandomName()
{
    if (m_pEntry != nullptr)
        m_pEntry->ResetText(MakeRandomGameName());
}

void KaGuiAnimWinEnterGameName::ClearName()
{
    if (m_pEntry != nullptr)
        m_pEntry->ResetText("");
}

// Empty without an entry or its text label, which StartIdleCheck treats like an empty field: no
// look-up starts.
std::string KaGuiAnimWinEnterGameName::GetName() const
{
    if (m_pEntry == nullptr || m_pEntry->GetTextLabel() == nullptr)
        return std::string();
    return m_pEntry->GetText();
}

void KaGuiAnimWinEnterGameName::Update(float dt)
{
    // The request step may put a new error text in its label, so the labels are placed after it
    // and the new text is fitted and centred in the same Update.
    KaGuiAnimWin::Update(dt);
    UpdateRequest(dt);
    PlaceLabels();
}

void KaGuiAnimWinEnterGameName::UpdateRequest(float dt)
{
    if (m_uRequestState != REQUEST_IDLE)
    {
        // The clock runs from the accepted press through sending and waiting together, so time
        // spent waiting for a busy client counts too. It is checked before the reply: an answer
        // that came in just as the time ran out is discarded.
        m_fRequestTime += dt;
        if (m_fRequestTime > kLookupTimeout)
        {
            Refuse(kTextNoAnswer);
            return;
        }
    }
    switch (m_uRequestState)
    {
    case REQUEST_IDLE:
        StartIdleCheck();
        break;
    case REQUEST_SEND_NAME_QUERY:
        SendQuery(kOperationNameTaken, REQUEST_WAIT_NAME_REPLY);
        break;
    case REQUEST_SEND_STATUS_QUERY:
        SendQuery(kOperationStatus, REQUEST_WAIT_STATUS_REPLY);
        break;
    case REQUEST_WAIT_NAME_REPLY:
    case REQUEST_WAIT_STATUS_REPLY:
        TakeReply();
        break;
    default:
        ResetRequest();
        break;
    }
}

// Takes the press first, so it is used up even if the name is empty or neither mode is set; in
// both cases the window stays idle with its old error removed. The name is copied here, and later
// typing does not change what is asked.
void KaGuiAnimWinEnterGameName::StartIdleCheck()
{
    if (!m_bNextPressed)
        return;
    m_bNextPressed = false;
    SetLabel(m_pErrorLabel, "");
    m_strRequestName = GetName();
    if (m_strRequestName.empty())
        return;
    m_fRequestTime = 0.0f;
    if (m_bCreateMode)
        m_uRequestState = REQUEST_SEND_NAME_QUERY;
    else if (m_bJoinMode)
        m_uRequestState = REQUEST_SEND_STATUS_QUERY;
}

// Moves on to waitState only once the client has given a ticket. While the client is busy the
// state stays as it is, so the next Update tries again until the look-up times out.
void KaGuiAnimWinEnterGameName::SendQuery(const char* operation, std::uint32_t waitState)
{
    if (g_pKaCurl == nullptr)
    {
        Refuse(kTextNoAnswer);
        return;
    }
    // The client carries one request at a time: wait until another requester's is done.
    if (g_pKaCurl->IsTransferInFlight())
        return;
    char query[128];
    // The relay is asked by number, not by name: an id of 0x1a2b gives
    // "Operation=GetServerStatus&ServerId=1a2b". The longer operation with eight hex digits comes
    // to 48 characters, well within the buffer.
    std::snprintf(query, sizeof query, "Operation=%s&ServerId=%x", operation,
                  static_cast<unsigned>(KaGameServer::IdFromName(m_strRequestName)));
    g_pKaCurl->SetEndpoint(KaCurl::RelayAddressFromSettings());
    // Emptied before the request starts, since TakeReply takes any text found here as the answer.
    m_strReply.clear();
    m_uTicket = g_pKaCurl->Get(query);
    // Ticket 0 means that no request was started; ResetRequest uses the same value for having
    // none.
    if (m_uTicket == 0)
    {
        Refuse(kTextNoAnswer);
        return;
    }
    m_uRequestState = waitState;
}

void KaGuiAnimWinEnterGameName::TakeReply()
{
    if (m_strReply.empty())
    {
        // The client delivers a good reply as it finishes the transfer: a transfer that is over
        // without one failed (no connection, an error status or an empty body).
        if (g_pKaCurl == nullptr || g_pKaCurl->GetTicketInFlight() != m_uTicket)
            Refuse(kTextNoAnswer);
        return;
    }
    const std::string reply = m_strReply;
    // The reply is judged together with the state, so one that fits the other query ends as a bad
    // reply. Creating needs the name to be free; joining needs a game that is still in its lobby,
    // and one that has started is refused with the text for a full game.
    if (m_uRequestState == REQUEST_WAIT_NAME_REPLY && reply == kReplyNameTaken)
        Refuse(kTextNameTaken);
    else if (m_uRequestState == REQUEST_WAIT_STATUS_REPLY && reply == kReplyNoServer)
        Refuse(kTextNoServer);
    else if (m_uRequestState == REQUEST_WAIT_STATUS_REPLY && reply == kReplyStarted)
        Refuse(kTextGameFull);
    else if ((m_uRequestState == REQUEST_WAIT_NAME_REPLY && reply == kReplyNameFree) ||
             (m_uRequestState == REQUEST_WAIT_STATUS_REPLY && reply == kReplyLobby))
    {
        // The entry may have been typed in while the relay answered: what goes on (and what the
        // owner reads from the entry) is the name the relay agreed to.
        const std::string checked = m_strRequestName;
        // Reset before the event goes out, so a listener that calls back into the window finds it
        // idle. The create or join mode is kept, unlike in Leave.
        ResetRequest();
        if (m_pEntry != nullptr && GetName() != checked)
            m_pEntry->ResetText(checked);
        RaiseEvent(kEventNext, {}, kToListeners);
    }
    else
        Refuse(kTextBadReply);
}

// Only stores the text; the next Update acts on it through TakeReply. ResetRequest sets the ticket
// to 0, so an answer that arrives after a timeout, Back or a hide fails the test below.
void KaGuiAnimWinEnterGameName::OnCurlDataReceived(const std::string& reply)
{
    const bool waiting = m_uRequestState == REQUEST_WAIT_NAME_REPLY || m_uRequestState == REQUEST_WAIT_STATUS_REPLY;
    // Other requesters' replies and late answers to a look-up given up on are not this one's.
    if (waiting && g_pKaCurl != nullptr && m_uTicket != 0 && g_pKaCurl->GetLastFinishedTicket() == m_uTicket)
        m_strReply = reply;
}

// Ends the look-up and returns to idle, so the player can change the name and press Next again.
// The text stays until the next accepted press or until the window is hidden.
void KaGuiAnimWinEnterGameName::Refuse(const char* text)
{
    ResetRequest();
    SetLabel(m_pErrorLabel, text);
    ShowLabel(m_pErrorLabel, true);
    // Also on the output, for whoever watches the run; flushed, as the output is often a pipe.
    std::printf("Game name refused: %s\n", text);
    std::fflush(stdout);
}

// Drops a waiting Next press as well, but leaves the mode, the error text and the entry alone.
void KaGuiAnimWinEnterGameName::ResetRequest()
{
    m_uRequestState = REQUEST_IDLE;
    m_strReply.clear();
    m_uTicket = 0;
    m_fRequestTime = 0.0f;
    m_bNextPressed = false;
}

// Shared by the Back button and the back key, and allowed during a look-up, which is given up.
// With both modes off, a Next press starts no query until one of them is set again.
void KaGuiAnimWinEnterGameName::Leave()
{
    m_bCreateMode = m_bJoinMode = false;
    ResetRequest();
    RaiseEvent(kEventBack, {}, kToListeners);
}

// Runs on every Update because the labels are placed from the window's absolute position and have
// to follow when it moves. Without a mode, title and hint keep their last text.
void KaGuiAnimWinEnterGameName::PlaceLabels()
{
    const float s = KaUtils::GetScaleY();
    if (m_bCreateMode || m_bJoinMode)
    {
        SetLabel(m_pTitleLabel, m_bCreateMode ? kTitleCreate : kTitleJoin);
        SetLabel(m_pHintLabel, m_bCreateMode ? kHintCreate : kHintJoin);
    }
    for (KaLabelBmFont* label : {m_pTitleLabel, m_pHintLabel, m_pErrorLabel})
        if (label != nullptr)
            FitLabelToWidth(label, kLabelMaxWidth * KaUtils::GetScaleY());
    if (m_pTitleLabel != nullptr)
        m_pTitleLabel->setPosition(m_fAbsX, m_fAbsY + kTitleY * s);
    if (m_pHintLabel != nullptr)
        m_pHintLabel->setPosition(m_fAbsX, m_fAbsY + kHintY * s);
    // This label is not centred by itself, so its left edge is moved back by half the drawn width:
    // a content width of 600 at scale 0.5 draws 300 wide and starts 150 left of the centre. The
    // scale must therefore be fitted first.
    if (m_pErrorLabel != nullptr)
        m_pErrorLabel->setPosition(m_fAbsX - m_pErrorLabel->getContentSize().width * m_pErrorLabel->getScaleX() / 2.0f,
                                   m_fAbsY + kErrorY * s);
}

void KaGuiAnimWinEnterGameName::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        if (message.GetSender() == m_uClearButtonId)
        {
            // Not while a name is being looked up: the answer is about the name that was sent.
            if (m_pEntry != nullptr && m_uRequestState == REQUEST_IDLE)
                m_pEntry->Clear();
        }
        else if (message.GetSender() == m_uBackButtonId)
            Leave();
        else if (message.GetSender() == m_uNextButtonId && m_uRequestState == REQUEST_IDLE)
            // A press while a look-up runs is dropped rather than kept for later.
            m_bNextPressed = true;
        return;
    // Show and hide go on to the base class after this, which handles the window itself. The error
    // label is not shown here; Refuse does that when there is something to say.
    case KaGuiMessage::kShow:
        ShowLabel(m_pTitleLabel, true);
        ShowLabel(m_pHintLabel, true);
        break;
    case KaGuiMessage::kHide:
        ShowLabel(m_pTitleLabel, false);
        ShowLabel(m_pHintLabel, false);
        SetLabel(m_pErrorLabel, "");
        ShowLabel(m_pErrorLabel, false);
        // A look-up still running is dropped, so a late answer cannot raise the next event from a
        // hidden window.
        ResetRequest();
        break;
    default:
        break;
    }
    KaGuiAnimWin::HandleMessage(message);
}

bool KaGuiAnimWinEnterGameName::OnKeyBack()
{
    // The key does the same as the Back button, but only while the window is fully shown; during
    // the animations it is taken without effect.
    if (m_uVisibility == kShown)
        Leave();
    return true;
}
