// The two ways tools/relay runs the relay: PHP's built-in server (run-local.sh) and nginx with
// php-fpm (run-hosted.sh). Both answer only the relay script; the hosted form also refuses large
// bodies before PHP, keeps the database out of what it serves and hands the relay its settings.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "RelayProcess.h"

namespace
{

struct Answer
{
    long status = 0;
    std::string body;
};

std::size_t Gather(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

Answer Call(const std::string& url, const std::string* postBody = nullptr)
{
    Answer a;
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Gather);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 10000L);
    if (postBody)
    {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    }
    if (curl_easy_perform(h) == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
    curl_easy_cleanup(h);
    return a;
}

class RelayHosting : public ::testing::TestWithParam<nettest::RelayHost>
{
protected:
    void SetUp() override
    {
        relay = std::make_unique<nettest::RelayProcess>(
            std::map<std::string, std::string>{{"CONNECT_MESSAGE", "Hello from the test relay."}}, false, GetParam());
        ASSERT_TRUE(relay->Running()) << nettest::RelayHostName(GetParam()) << " relay did not start";
        base = "http://127.0.0.1:" + std::to_string(relay->Port());
    }
    std::unique_ptr<nettest::RelayProcess> relay;
    std::string base;
};

TEST_P(RelayHosting, OnlyTheRelayScriptAnswers)
{
    Answer probe = Call(relay->Url());
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.body, "VorstalRelay");
    Answer connect = Call(relay->Url() + "?Operation=GetWebServersOnConnectMessage");
    EXPECT_EQ(connect.body, "WebServersOnConnectMessage:Hello from the test relay.") << "settings reach the relay";
    // A game exists, so its database does too.
    EXPECT_EQ(Call(relay->Url() + "?Operation=GetNextMessageForServer&ServerId=1a").status, 200);
    struct stat st{};
    EXPECT_EQ(::stat(relay->DbPath().c_str(), &st), 0) << relay->DbPath();

    for (const char* path : {"/", "/run-local.sh", "/run-hosted.sh", "/local-router.php", "/Vorstal.config.sample.php",
                             "/nginx.conf.in", "/Vorstal.php/extra", "/relay.sqlite", "/data/relay.sqlite",
                             "/conf/nginx.conf", "/../tools/relay/Vorstal.php"})
    {
        Answer a = Call(base + path);
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_EQ(a.body.find("<?php"), std::string::npos) << path;
        EXPECT_EQ(a.body.find("SQLite"), std::string::npos) << path;
    }
}

// A send carries a few hundred bytes; a large body is turned away whole and leaves the relay
// answering. Behind nginx it never reaches PHP (413).
TEST_P(RelayHosting, LargeBodiesAreRefused)
{
    const std::string big = "Operation=SendMessageToServer&ServerId=1a&ClientId=2&Data=" + std::string(64 * 1024, '1');
    Answer a = Call(relay->Url(), &big);
    EXPECT_GE(a.status, 400);
    if (GetParam() == nettest::RelayHost::Hosted)
    {
        EXPECT_EQ(a.status, 413);
    }
    EXPECT_EQ(Call(relay->Url() + "?Operation=GetIsServerNameTaken&ServerId=1a").body, "IsServerNameTaken=false");
}

INSTANTIATE_TEST_SUITE_P(Relay, RelayHosting, ::testing::Values(nettest::RelayHost::Local, nettest::RelayHost::Hosted),
                         [](const ::testing::TestParamInfo<nettest::RelayHost>& info) {
                             return std::string(nettest::RelayHostName(info.param));
                         });

} // namespace
