// The online transport: the relay's poll cycle, its message text and its replies.
#include "KaNetworkCommsOnline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KaConfigManager.h"
#include "KaGameMessage.h"
#include "KaNetLogSink.h"

namespace
{
// Moves game messages through a relay that is polled one request at a time. Sends only fill the
// outgoing queues; Update then settles the last post and runs one step of a repeating cycle that
// fetches, posts or asks for status. Replies come back through OnCurlDataReceived, which sorts
// them by the key before the first colon and puts valid messages in the base class lists. Each
// server and client pair has a next expected number per direction: it filters repeats on arrival,
// holds back early messages in the getters, and advances when a message is removed.
const char* const kKeyForServer = "NextMessageForServer";
const char* const kKeyForClient = "NextMessageForClient";
const char* const kKeyKeepAlive = "KeepAliveStatus";
const char* const kKeyConnect = "WebServersOnConnectMessage";
const char* const kKeyChat = "ChatTextForClient";
const char* const kReplyDropped = "KeepAliveStatus:PlayerHasDropped";
// The relay's connect message is shown cut to this length.
const std::size_t kMaxConnectMessage = 200;
const int kMaxChatItems = 64;

std::string Hex(std::uint32_t value)
{
    char buf[16];
    // No leading zeros: 255 gives ff and 0 gives 0. Eight digits and the terminator fit the buffer
    // easily.
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(value));
    return buf;
}

// 1 to 8 hex digits, nothing else.
bool ParseHexField(const std::string& field, std::uint32_t& out)
{
    // Eight hex digits fill exactly 32 bits, so the sum below cannot overflow. An empty field is
    // refused here because the loop would otherwise read it as 0.
    if (field.empty() || field.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (char c : field)
    {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // For 1f the value goes 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    out = value;
    return true;
}

// A signed 32-bit decimal, nothing else.
bool ParseIntField(const std::string& field, std::int32_t& out)
{
    // Eleven characters are enough for the longest value, -2147483648.
    if (field.empty() || field.size() > 11)
        return false;
    std::size_t i = (field[0] == '-' || field[0] == '+') ? 1 : 0;
    // A sign with no digit after it is not a number.
    if (i == field.size())
        return false;
    // Checked by hand because strtoll itself would skip leading blanks and stop quietly at the
    // first odd character.
    for (std::size_t j = i; j < field.size(); ++j)
        if (field[j] < '0' || field[j] > '9')
            return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    // Eleven characters always fit a long long, so the 32-bit range can be tested after the
    // conversion: 2147483647 passes and 2147483648 is refused.
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// Printable text only, cut to a bound: the relay's words reach the screen as plain data.
std::string PlainText(const std::string& text, std::size_t maxLength)
{
    std::string out;
    for (char c : text)
    {
        if (out.size() >= maxLength)
            break;
        const unsigned char u = static_cast<unsigned char>(c);
        // Control characters, line breaks among them, become blanks, so the result stays on one
        // line. Bytes from 0x80 up are kept, and the bound counts bytes.
        out += (u < 0x20 || u == 0x7F) ? ' ' : c;
    }
    return out;
}
} // namespace

KaNetworkCommsOnline::KaNetworkCommsOnline() { Init(); }

KaNetworkCommsOnline::~KaNetworkCommsOnline() { Deinit(); }

void KaNetworkCommsOnline::Init()
{
    // The owner is set before the listener is registered, so the listener is complete by the time
    // the client knows it.
    m_Listener.pOwner = this;
    if (g_pKaCurl)
        g_pKaCurl->AddListener(&m_Listener);
    m_iPollStep = 0;
    m_fKeepAliveSeconds = 0.0f;
    m_bGameStarted = false;
    m_bConnectMessageRequested = false;
    const KaConfigManager* pConfig = KaConfigManager::GetInstance();
    m_bPrintNetworkMessages = pConfig && pConfig->GetBool("bPrintNetworkMessages", false);
    m_ePending = Pending::None;
    m_uPendingTicket = 0;
    m_pPendingMsg = nullptr;
}

void KaNetworkCommsOnline::Deinit()
{
    // The base call covers the received messages and the chat; the two outgoing queues belong to
    // this class and are emptied here.
    KaNetworkComms::Deinit();
    DeleteMessages(m_OutgoingToServer);
    DeleteMessages(m_OutgoingToClient);
    m_ePending = Pending::None;
    // The pending message lived in one of the queues just emptied, so the pointer must not outlive
    // them.
    m_pPendingMsg = nullptr;
    if (g_pKaCurl)
        g_pKaCurl->RemoveListener(&m_Listener);
}

void KaNetworkCommsOnline::SendMessageToServer(const KaGameMessage& msg) { AppendCopy(m_OutgoingToServer, msg); }

void KaNetworkCommsOnline::SendMessageToClient(const KaGameMessage& msg) { AppendCopy(m_OutgoingToClient, msg); }

std::string KaNetworkCommsOnline::SerializeMessage(const KaGameMessage& msg)
{
    // Server 26, client 3, number 7, type 2 and the ints 5 and -1 give 1a:3:7:2:5:-1: as text. The
    // closing colon matters, because ParseMessage counts a field only once its colon is read.
    std::string text = Hex(msg.ServerId) + ":" + Hex(msg.ClientId) + ":" + std::to_string(msg.MsgNumber) + ":" +
                       std::to_string(msg.MsgType) + ":";
    for (int i = 0; i < msg.GetMsgLength(); ++i)
        text += std::to_string(msg.GetInt(i)) + ":";
    return text;
}

bool KaNetworkCommsOnline::ParseMessage(KaGameMessage& msg, const std::string& reply)
{
    std::vector<std::string> fields;
    std::string field;
    bool bInComment = false;
    for (char c : reply)
    {
        if (bInComment)
        {
            // The text on both sides of a comment joins up, so 1*x*2: reads as the field 12. An
            // asterisk that is never closed hides the rest of the reply.
            bInComment = c != '*';
            continue;
        }
        if (c == '*')
            bInComment = true;
        else if (c == ':')
        {
            fields.push_back(field);
            field.clear();
            // The key, two ids, number and type make 5 fields, so with 64 ints the limit is 69.
            // Testing at each colon stops an overlong reply early.
            if (static_cast<int>(fields.size()) > 5 + kMaxInts)
                return false;
        }
        else
            field += c;
    }
    // Characters after the last ':' are not part of the message.
    if (fields.size() < 5 || (fields[0] != kKeyForServer && fields[0] != kKeyForClient))
        return false;
    std::uint32_t serverId = 0, clientId = 0;
    std::int32_t number = 0, type = 0;
    if (!ParseHexField(fields[1], serverId) || !ParseHexField(fields[2], clientId) ||
        !ParseIntField(fields[3], number) || !ParseIntField(fields[4], type))
        return false;
    // Numbers count up from 0, so a negative one belongs to no stream.
    if (number < 0 || type < 0 || type >= KaGameMessage::MsgTypeNone)
        return false;
    msg.ServerId = serverId;
    msg.ClientId = clientId;
    msg.MsgNumber = number;
    msg.MsgType = type;
    // Ints already in the message are dropped first, because AddInt below adds to the list.
    msg.ClearDataList();
    for (std::size_t i = 5; i < fields.size(); ++i)
    {
        std::int32_t value = 0;
        if (!ParseIntField(fields[i], value))
            return false;
        msg.AddInt(value);
    }
    return true;
}

void KaNetworkCommsOnline::Update(float dt)
{
    // Time counts on frames with a transfer in flight too, so slow requests do not stretch the
    // keep-alive interval.
    m_fKeepAliveSeconds += dt;
    if (!g_pKaCurl || g_pKaCurl->IsTransferInFlight())
        return;
    // This must come before RunStep, which can post again and overwrite the pending ticket and
    // message. The step advances only on frames that get this far, so a slow transfer delays the
    // cycle but skips nothing.
    ResolvePending();
    RunStep(m_iPollStep);
    m_iPollStep = (m_iPollStep + 1) % kPollSteps;
}

void KaNetworkCommsOnline::RunStep(int step)
{
    std::uint32_t serverId = 0, clientId = 0;
    switch (step)
    {
    case 0:
        serverId = LocalServerId();
        // An id of 0 means this process hosts no server, and the step passes without a request.
        if (serverId != 0)
            g_pKaCurl->Get("Operation=GetNextMessageForServer&ServerId=" + Hex(serverId));
        break;
    case 1:
        if (LocalClient(serverId, clientId))
            g_pKaCurl->Get("Operation=GetNextMessageForClient&ServerId=" + Hex(serverId) + "&ClientId=" + Hex(clientId));
        break;
    case 2:
        SendFirst(m_OutgoingToServer, "SendMessageToServer", Pending::ToServer);
        break;
    case 3:
        SendFirst(m_OutgoingToClient, "SendMessageToClient", Pending::ToClient);
        break;
    case 6:
        if (m_bGameStarted)
        {
            // Cleared before the post, and raised again either below, when the client gives no
            // ticket, or in ResolvePending, when the post fails.
            m_bGameStarted = false;
            serverId = LocalServerId();
            if (serverId != 0)
            {
                m_uPendingTicket = g_pKaCurl->Post("Operation=PostNewServerStatus&ServerId=" + Hex(serverId) + "&Data=game_started");
                m_ePending = m_uPendingTicket ? Pending::Status : Pending::None;
                // Not sent: try again on the next cycle.
                m_bGameStarted = m_uPendingTicket == 0;
            }
        }
        break;
    case 7:
        if (!m_bConnectMessageRequested)
        {
            // Set when the request is made, not when it is answered, so the message is asked for
            // once after each Init.
            m_bConnectMessageRequested = true;
            g_pKaCurl->Get("Operation=GetWebServersOnConnectMessage");
        }
        break;
    case 8:
        if (m_fKeepAliveSeconds > kKeepAliveInterval)
        {
            // Subtracting instead of zeroing keeps the remainder: 5.3 seconds leaves 0.3. After a
            // long stall of 12 seconds, 7 remain and the next cycle asks again.
            m_fKeepAliveSeconds -= kKeepAliveInterval;
            if (LocalClient(serverId, clientId))
                g_pKaCurl->Get("Operation=GetKeepAliveStatus&ServerId=" + Hex(serverId) + "&ClientId=" + Hex(clientId));
        }
        break;
    default: // 4 and 5 send nothing; 9 only closes the cycle
        break;
    }
}

void KaNetworkCommsOnline::SendFirst(RyList& queue, const char* pOperation, Pending kind)
{
    if (queue.IsEmpty())
        return;
    // The message is only read here and stays at the front until ResolvePending sees it accepted.
    // Later messages wait behind it, which keeps the sending order.
    KaGameMessage* pMsg = static_cast<KaGameMessage*>(queue.FrontItem());
    const std::string body = std::string("Operation=") + pOperation + "&ServerId=" + Hex(pMsg->ServerId) +
                             "&ClientId=" + Hex(pMsg->ClientId) + "&Data=" + SerializeMessage(*pMsg);
    m_uPendingTicket = g_pKaCurl->Post(body);
    // Ticket 0 means nothing was sent. The pending state is then left at None, and the same
    // message is tried on the next cycle.
    if (m_uPendingTicket != 0)
    {
        m_ePending = kind;
        m_pPendingMsg = pMsg;
    }
}

void KaNetworkCommsOnline::ResolvePending()
{
    if (m_ePending == Pending::None)
        return;
    // Update gets here only with no transfer in flight, so the posted request has ended one way or
    // the other.
    const bool bAccepted = g_pKaCurl->FinishedOk(m_uPendingTicket);
    switch (m_ePending)
    {
    case Pending::ToServer:
    case Pending::ToClient:
    {
        // Sends append at the tail, so the posted message is still at the front; comparing the
        // pointers confirms it before anything is deleted.
        RyList& queue = m_ePending == Pending::ToServer ? m_OutgoingToServer : m_OutgoingToClient;
        // Only the relay's acceptance takes a message off its queue; otherwise it goes again.
        if (bAccepted && queue.FrontItem() == m_pPendingMsg)
            RemoveAndDelete(queue, m_pPendingMsg);
        else if (!bAccepted)
            KaNetLogSink::Console("The relay did not take a message; it is sent again.");
        break;
    }
    case Pending::Status:
        if (!bAccepted)
            m_bGameStarted = true;
        break;
    case Pending::None:
        break;
    }
    // Reset in every case, so one result is not applied twice.
    m_ePending = Pending::None;
    m_uPendingTicket = 0;
    m_pPendingMsg = nullptr;
}

void KaNetworkCommsOnline::OnCurlDataReceived(const std::string& reply)
{
    // Only the first colon splits, so a value may hold colons itself. A reply without one is all
    // key with an empty value. Message replies are passed on whole, because ParseMessage checks
    // the key again as its first field. Unknown keys are ignored.
    const std::size_t colon = reply.find(':');
    const std::string key = colon == std::string::npos ? reply : reply.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : reply.substr(colon + 1);
    if (key == kKeyForServer)
        ReceiveMessage(reply, m_MessagesForServers, m_NextForServer);
    else if (key == kKeyForClient)
        ReceiveMessage(reply, m_MessagesForClients, m_NextForClient);
    else if (key == kKeyKeepAlive)
    {
        // The whole reply is compared, so any other keep-alive status shows nothing.
        if (reply == kReplyDropped)
            KaNetLogSink::Hud(kDroppedLine, 255, 0, 0);
    }
    else if (key == kKeyConnect)
        KaNetLogSink::Hud(PlainText(value, kMaxConnectMessage).c_str(), 255, 255, 0);
    else if (key == kKeyChat)
    {
        // Once 64 items wait unread, further chat lines are dropped.
        if (m_ChatReceived.GetCount() < kMaxChatItems)
            m_ChatReceived.PushBack(new KaNetworkChatText(PlainText(value, kMaxConnectMessage)));
    }
}

void KaNetworkCommsOnline::ReceiveMessage(const std::string& reply, RyList& list,
                                          std::map<std::pair<std::uint32_t, std::uint32_t>, int>& next)
{
    KaGameMessage* pMsg = new KaGameMessage();
    if (!ParseMessage(*pMsg, reply))
    {
        KaNetLogSink::Console("Refused a damaged message from the relay.");
        delete pMsg;
        return;
    }
    const auto found = next.find({pMsg->ServerId, pMsg->ClientId});
    // A pair with no entry has had nothing taken yet, so its stream starts at number 0.
    const int expected = found == next.end() ? 0 : found->second;
    // Numbers below the expected one were already taken; the loop then looks for the same number
    // still waiting in the list.
    bool bRepeat = pMsg->MsgNumber < expected;
    for (RyList::Node* n = list.First(); !bRepeat && n != list.End(); n = n->pNext)
    {
        const KaGameMessage* pQueued = static_cast<const KaGameMessage*>(n->pItem);
        bRepeat = pQueued->ServerId == pMsg->ServerId && pQueued->ClientId == pMsg->ClientId &&
                  pQueued->MsgNumber == pMsg->MsgNumber;
    }
    // A repeat of a message already queued or taken is dropped: the relay may hand one out again.
    if (bRepeat || list.GetCount() >= kMaxQueued || pMsg->MsgNumber - expected > kMaxAhead)
    {
        // With 5 expected, number 517 is still accepted and 518 is refused, being 513 ahead.
        // Repeats are dropped without a console line, since they are normal.
        if (!bRepeat)
            KaNetLogSink::Console("Refused a message from the relay: too far ahead of its stream.");
        delete pMsg;
        return;
    }
    // From here the list owns the message. FirstReady looks for the exact expected number, so a
    // gap in the stream holds back what follows it.
    list.InsertByPriority(pMsg, pMsg->MsgNumber);
}

KaGameMessage* KaNetworkCommsOnline::FirstReady(const RyList& list, std::uint32_t serverId, bool bMatchClient,
                                                std::uint32_t clientId,
                                                const std::map<std::pair<std::uint32_t, std::uint32_t>, int>& next) const
{
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
    {
        KaGameMessage* pMsg = static_cast<KaGameMessage*>(n->pItem);
        // For the server the client id is not matched, yet each message is still compared with its
        // own client's expected number, so a gap in one client's stream does not block another's.
        if (pMsg->ServerId != serverId || (bMatchClient && pMsg->ClientId != clientId))
            continue;
        const auto found = next.find({pMsg->ServerId, pMsg->ClientId});
        const int expected = found == next.end() ? 0 : found->second;
        // With 3 and 5 waiting and 3 expected, 3 is returned. Once it is removed 4 is expected,
        // and 5 stays hidden until 4 has arrived and been taken.
        if (pMsg->MsgNumber == expected)
            return pMsg;
    }
    return nullptr;
}

KaGameMessage* KaNetworkCommsOnline::GetNextMessageForServer(std::uint32_t serverId)
{
    return FirstReady(m_MessagesForServers, serverId, false, 0, m_NextForServer);
}

KaGameMessage* KaNetworkCommsOnline::GetNextMessageForClient(std::uint32_t serverId, std::uint32_t clientId)
{
    return FirstReady(m_MessagesForClients, serverId, true, clientId, m_NextForClient);
}

void KaNetworkCommsOnline::RecordTaken(std::map<std::pair<std::uint32_t, std::uint32_t>, int>& next,
                                       const KaGameMessage& msg)
{
    // The lookup creates a missing entry with the value 0, matching the default used by the
    // readers.
    int& expected = next[{msg.ServerId, msg.ClientId}];
    // The number only moves forward: taking 3 makes it 4. The upper test keeps the addition from
    // overflowing.
    if (msg.MsgNumber >= expected && msg.MsgNumber < INT32_MAX)
        expected = msg.MsgNumber + 1;
}

void KaNetworkCommsOnline::RemoveAndDeleteMessageForServer(KaGameMessage* pMsg)
{
    // Recorded before the removal, which frees the message. Only a message really in this list
    // advances the stream; without that step the next number would never be handed out.
    if (pMsg && m_MessagesForServers.Contains(pMsg))
        RecordTaken(m_NextForServer, *pMsg);
    RemoveAndDelete(m_MessagesForServers, pMsg);
}

void KaNetworkCommsOnline::RemoveAndDeleteMessageForClient(KaGameMessage* pMsg)
{
    // The same order as for the server, but with the map of the other direction, because the two
    // streams are numbered apart.
    if (pMsg && m_MessagesForClients.Contains(pMsg))
        RecordTaken(m_NextForClient, *pMsg);
    RemoveAndDelete(m_MessagesForClients, pMsg);
}
