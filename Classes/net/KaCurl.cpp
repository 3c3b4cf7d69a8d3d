// The process's one HTTP client: one non-blocking request at a time, pumped once per frame.
#include "KaCurl.h"

KaCurl* g_pKaCurl = nullptr;

KaCurl::~KaCurl() {}

void KaCurl::CreateInstance() {
    if (!g_pKaCurl) g_pKaCurl = new KaCurl();
}

void KaCurl::DeleteInstance() {
    delete g_pKaCurl;
    g_pKaCurl = nullptr;
}

void KaCurl::Update() {}
