// The process's one HTTP client: one non-blocking request at a time, pumped once per frame.
#pragma once

class KaCurl {
public:
    virtual ~KaCurl();
    // Creates the singleton (nothing when it exists).
    static void CreateInstance();
    // Deletes the singleton and clears the pointer.
    static void DeleteInstance();
    // Delivers finished transfers and advances the one in flight; once per frame.
    void Update();
};

extern KaCurl* g_pKaCurl;
