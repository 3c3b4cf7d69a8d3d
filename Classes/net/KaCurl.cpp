// The process's one HTTP client over libcurl's multi interface: no threads, no blocking.
#include "KaCurl.h"

#include <curl/curl.h>

// Runs one HTTP transfer at a time on libcurl's multi handle and hands good replies to a list of
// listeners. Post, Get and Test refuse while m_pEasy is set; otherwise Start sets up an easy
// handle and returns a ticket. Update then drives the transfer: Finish records its outcome and
// passes the body gathered by WriteCallback to Deliver. While Deliver walks the listeners,
// m_bDispatching defers adds and removes until ApplyPendingListeners settles them. CreateInstance
// must run before g_pKaCurl is used.
KaCurl* g_pKaCurl = nullptr;

void KaCurl::CreateInstance()
{
    if (!g_pKaCurl)
        g_pKaCurl = new KaCurl();
}

void KaCurl::DeleteInstance()
{
    delete g_pKaCurl;
    g_pKaCurl = nullptr;
}

KaCurl::KaCurl() { Init(); }

void KaCurl::Init()
{
    curl_global_init(CURL_GLOBAL_ALL);
    m_pMulti = curl_multi_init();
    m_sEndpoint = RelayAddressFromSettings();
}

KaCurl::~KaCurl()
{
    // The transfer in flight leaves the multi handle before the multi handle goes.
    if (m_pEasy)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_pMulti), static_cast<CURL*>(m_pEasy));
        curl_easy_cleanup(static_cast<CURL*>(m_pEasy));
        m_pEasy = nullptr;
    }
    if (m_pMulti)
        curl_multi_cleanup(static_cast<CURLM*>(m_pMulti));
    m_pMulti = nullptr;
    curl_global_cleanup();
    m_Listeners.Clear();
    m_PendingAdds.Clear();
}

std::string KaCurl::RelayAddressFromText(const std::string& value)
{
    if (value.empty())
        return KA_CURL_DEFAULT_RELAY;
    const std::string php = ".php";
    // The size check comes first because the unsigned subtraction would wrap for a text shorter
    // than ".php". "a/b.php" is kept, while "a" and "a/" both become "a/Vorstal.php".
    if (value.size() >= php.size() && value.compare(value.size() - php.size(), php.size(), php) == 0)
        return value;
    return value.back() == '/' ? value + "Vorstal.php" : value + "/Vorstal.php";
}

void KaCurl::SetTimeouts(long connectMs, long totalMs)
{
    m_lConnectTimeoutMs = connectMs;
    m_lTotalTimeoutMs = totalMs;
}

std::uint32_t KaCurl::Post(const std::string& body)
{
    if (m_pEasy || !m_pMulti)
        return 0;
    // libcurl does not copy the bytes given as CURLOPT_POSTFIELDS, so the body lives in a member
    // that stays unchanged until the transfer ends.
    m_sPostBody = body;
    return Start(m_sEndpoint, true);
}

std::uint32_t KaCurl::Get(const std::string& query)
{
    if (m_pEasy || !m_pMulti)
        return 0;
    // The query is appended unescaped, so the caller must encode it.
    m_sGetAddress = m_sEndpoint + "?" + query;
    return Start(m_sGetAddress, false);
}

std::uint32_t KaCurl::Test()
{
    if (m_pEasy || !m_pMulti)
        return 0;
    m_sGetAddress = m_sEndpoint;
    return Start(m_sGetAddress, false);
}

std::uint32_t KaCurl::Start(const std::string& url, bool bPost)
{
    CURL* pEasy = curl_easy_init();
    if (!pEasy)
        return 0;
    m_sReply.clear();
    m_bReplyTooLong = false;
    m_uTicket = m_uNextTicket++;
    // When the counter wraps, 0 is skipped, because 0 means a refused call or an idle client.
    if (m_uNextTicket == 0)
        m_uNextTicket = 1;

    curl_easy_setopt(pEasy, CURLOPT_URL, url.c_str());
    if (bPost)
    {
        // The explicit size lets a body with zero bytes in it go out whole.
        curl_easy_setopt(pEasy, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_sPostBody.size()));
        curl_easy_setopt(pEasy, CURLOPT_POSTFIELDS, m_sPostBody.c_str());
        // A redirected send stays a send.
        curl_easy_setopt(pEasy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    }
    curl_easy_setopt(pEasy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(pEasy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(pEasy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(pEasy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(pEasy, CURLOPT_CONNECTTIMEOUT_MS, m_lConnectTimeoutMs);
    curl_easy_setopt(pEasy, CURLOPT_TIMEOUT_MS, m_lTotalTimeoutMs);
    curl_easy_setopt(pEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, &KaCurl::WriteCallback);
    curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(pEasy, CURLOPT_PRIVATE, this);

    if (curl_multi_add_handle(static_cast<CURLM*>(m_pMulti), pEasy) != CURLM_OK)
    {
        curl_easy_cleanup(pEasy);
        return 0;
    }
    m_pEasy = pEasy;
    const std::uint32_t ticket = m_uTicket;
    // Even if the transfer ends within this step, its result is read only in Update's loop, so no
    // listener hears of it before the caller has its ticket.
    curl_multi_perform(static_cast<CURLM*>(m_pMulti), &m_iRunning);
    return ticket;
}

std::size_t KaCurl::WriteCallback(char* data, std::size_t size, std::size_t count, void* userData)
{
    const std::size_t bytes = size * count;
    KaCurl* pSelf = static_cast<KaCurl*>(userData);
    if (!pSelf)
        return bytes;
    // A reply of exactly 65536 bytes still passes; one byte more fails the transfer, and nothing
    // of the last block is stored.
    if (pSelf->m_sReply.size() + bytes > kMaxReplyBytes)
    {
        pSelf->m_bReplyTooLong = true;
        return 0; // ends the transfer as failed
    }
    pSelf->m_sReply.append(data, bytes);
    return bytes;
}

void KaCurl::Update()
{
    if (!m_pMulti)
        return;
    CURLM* pMulti = static_cast<CURLM*>(m_pMulti);
    int queued = 0;
    // Results are read before the perform step, so a transfer that completes in that step is
    // delivered by the next call.
    while (CURLMsg* pMsg = curl_multi_info_read(pMulti, &queued))
    {
        // The result is passed by value because the message is no longer valid once Finish removes
        // the handle.
        if (pMsg->msg == CURLMSG_DONE)
            Finish(pMsg->easy_handle, static_cast<int>(pMsg->data.result));
    }
    curl_multi_perform(pMulti, &m_iRunning);
}

void KaCurl::Finish(void* pEasyHandle, int curlResult)
{
    CURL* pEasy = static_cast<CURL*>(pEasyHandle);
    char* pPrivate = nullptr;
    curl_easy_getinfo(pEasy, CURLINFO_PRIVATE, &pPrivate);
    long status = 0;
    curl_easy_getinfo(pEasy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(m_pMulti), pEasy);
    curl_easy_cleanup(pEasy);
    if (pEasy != m_pEasy)
        return;
    // Cleared before Deliver so that a listener can start the next request from inside its
    // callback.
    m_pEasy = nullptr;

    const bool bOk = curlResult == CURLE_OK && !m_bReplyTooLong && status >= 200 && status < 300;
    m_uLastFinishedTicket = m_uTicket;
    m_bLastFinishedOk = bOk;
    m_lLastFinishedStatus = status;
    m_iLastFinishedError = curlResult;
    m_Outcomes[m_iNextOutcome] = Outcome{m_uTicket, bOk};
    // The slots form a ring of eight: the ninth finished transfer overwrites the first.
    m_iNextOutcome = (m_iNextOutcome + 1) % kOutcomes;
    std::string reply;
    // The body moves to a local because a request started by a listener clears m_sReply in Start.
    reply.swap(m_sReply);
    // An empty reply with a 2xx status counts as a success but reaches no listener; its requester
    // learns of it through the ticket.
    if (bOk && !reply.empty())
        Deliver(reply);
}

bool KaCurl::FinishedOk(std::uint32_t ticket) const
{
    // Unused slots hold ticket 0, so 0 must not match. A ticket already overwritten gives false,
    // just like a failed one.
    for (const Outcome& o : m_Outcomes)
        if (ticket != 0 && o.uTicket == ticket)
            return o.bOk;
    return false;
}

void KaCurl::Deliver(const std::string& reply)
{
    m_bDispatching = true;
    for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End(); n = n->pNext)
    {
        // A listener removed during this delivery has a null slot until the delivery ends.
        if (n->pItem)
            static_cast<Listener*>(n->pItem)->OnCurlDataReceived(reply);
    }
    m_bDispatching = false;
    ApplyPendingListeners();
}

void KaCurl::ApplyPendingListeners()
{
    for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End();)
        n = n->pItem ? n->pNext : m_Listeners.RemoveNode(n);
    for (RyList::Node* n = m_PendingAdds.First(); n != m_PendingAdds.End(); n = n->pNext)
    {
        if (!m_Listeners.Contains(n->pItem))
            m_Listeners.PushBack(n->pItem);
    }
    m_PendingAdds.Clear();
}

void KaCurl::AddListener(Listener* pListener)
{
    // A listener removed during a delivery is no longer found, so it can be added again at once
    // and rejoins at the end of the list.
    if (!pListener || HasListener(pListener))
        return;
    if (m_bDispatching)
        m_PendingAdds.PushBack(pListener);
    else
        m_Listeners.PushBack(pListener);
}

void KaCurl::RemoveListener(Listener* pListener)
{
    if (!pListener)
        return;
    // Dropping the waiting add as well keeps a listener that was added and removed in one delivery
    // from joining after it.
    m_PendingAdds.Remove(pListener);
    RyList::Node* pNode = m_Listeners.Find(pListener);
    if (!pNode)
        return;
    if (m_bDispatching)
        pNode->pItem = nullptr;
    else
        m_Listeners.RemoveNode(pNode);
}

bool KaCurl::HasListener(const Listener* pListener) const
{
    return pListener && (m_Listeners.Contains(pListener) || m_PendingAdds.Contains(pListener));
}
