// The process's one HTTP client: one non-blocking request at a time, pumped once per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "RyList.h"

// The relay's address when the settings name none: a relay on this machine.
#define KA_CURL_DEFAULT_RELAY "http://127.0.0.1:8080/Vorstal.php"

class KaCurl
{
public:
    // Receives every reply of the shared client, also those of other requesters.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnCurlDataReceived(const std::string& reply) = 0;
    };

    // Creates the singleton (nothing when it exists); its endpoint comes from sRelayAddress.
    static void CreateInstance();
    // Deletes the singleton and clears the pointer.
    static void DeleteInstance();

    KaCurl();
    KaCurl(const KaCurl&) = delete;
    KaCurl& operator=(const KaCurl&) = delete;
    virtual ~KaCurl();

    // Each starts a transfer and runs one perform step. When a transfer is in flight the call is
    // ignored and returns 0; otherwise it returns the transfer's ticket (never 0).
    std::uint32_t Post(const std::string& body);
    std::uint32_t Get(const std::string& query);
    // A GET of the endpoint itself, with no query.
    std::uint32_t Test();

    // Finishes completed transfers (delivering a good reply whole to the listeners), then runs one
    // perform step. Once per frame.
    void Update();

    bool IsTransferInFlight() const { return m_pEasy != nullptr; }
    // The ticket of the transfer in flight, 0 when idle: a requester whose ticket is no longer
    // in flight knows its transfer has finished.
    std::uint32_t GetTicketInFlight() const { return m_pEasy != nullptr ? m_uTicket : 0; }
    bool IsDispatching() const { return m_bDispatching; }

    // The outcome of the most recently finished transfer: its ticket (0 before any), whether it
    // succeeded (no transport error, a 2xx status), and its HTTP status (0 when none arrived).
    std::uint32_t GetLastFinishedTicket() const { return m_uLastFinishedTicket; }
    bool WasLastFinishedOk() const { return m_bLastFinishedOk; }
    long GetLastFinishedStatus() const { return m_lLastFinishedStatus; }
    // libcurl's result code of that transfer (0: no transport error).
    int GetLastFinishedError() const { return m_iLastFinishedError; }
    // Whether the transfer with this ticket finished and succeeded; the last few are remembered,
    // so a requester learns its outcome even when another request went out after it.
    bool FinishedOk(std::uint32_t ticket) const;

    const std::string& GetEndpoint() const { return m_sEndpoint; }
    void SetEndpoint(const std::string& endpoint) { m_sEndpoint = endpoint; }
    // The relay script's address from the setting sRelayAddress: a full address ending in ".php"
    // is used as it is, any other is taken as the folder that holds "Vorstal.php". Without the
    // setting: KA_CURL_DEFAULT_RELAY.
    static std::string RelayAddressFromSettings();
    static std::string RelayAddressFromText(const std::string& value);

    // Limits of one transfer, in milliseconds (connect, whole transfer).
    void SetTimeouts(long connectMs, long totalMs);

    // A listener added while replies are delivered joins right after the delivery; one removed
    // then gets no further reply and leaves the list right after it. Adding twice adds once.
    void AddListener(Listener* pListener);
    void RemoveListener(Listener* pListener);
    bool HasListener(const Listener* pListener) const;

    // libcurl's write function: gathers the body of the transfer in flight.
    static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* userData);

    // A reply longer than this ends its transfer as failed.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr long kDefaultConnectTimeoutMs = 5000;
    static constexpr long kDefaultTotalTimeoutMs = 15000;
    static constexpr long kMaxRedirects = 4;

private:
    // libcurl's global state, the multi handle, the endpoint from the settings.
    void Init();
    std::uint32_t Start(const std::string& url, bool bPost);
    void Finish(void* pEasy, int curlResult);
    void Deliver(const std::string& reply);
    void ApplyPendingListeners();

    RyList m_Listeners;
    bool m_bDispatching = false;
    int m_iRunning = 0;
    void* m_pEasy = nullptr;
    void* m_pMulti = nullptr;
    std::string m_sEndpoint;
    std::string m_sPostBody;
    std::string m_sGetAddress;

    // The body of the transfer in flight, and whether it grew past kMaxReplyBytes.
    std::string m_sReply;
    bool m_bReplyTooLong = false;
    std::uint32_t m_uTicket = 0;
    std::uint32_t m_uNextTicket = 1;
    std::uint32_t m_uLastFinishedTicket = 0;
    bool m_bLastFinishedOk = false;
    long m_lLastFinishedStatus = 0;
    int m_iLastFinishedError = 0;
    struct Outcome
    {
        std::uint32_t uTicket = 0;
        bool bOk = false;
    };
    static constexpr int kOutcomes = 8;
    Outcome m_Outcomes[kOutcomes];
    int m_iNextOutcome = 0;
    long m_lConnectTimeoutMs = kDefaultConnectTimeoutMs;
    long m_lTotalTimeoutMs = kDefaultTotalTimeoutMs;
    // Listeners added during a delivery, joining after it.
    RyList m_PendingAdds;
};

// Forwards every reply to its owner's OnCurlDataReceived.
template <class Owner>
class KaCurlListener : public KaCurl::Listener
{
public:
    void OnCurlDataReceived(const std::string& reply) override
    {
        if (pOwner)
            pOwner->OnCurlDataReceived(reply);
    }
    Owner* pOwner = nullptr;
};

extern KaCurl* g_pKaCurl;
