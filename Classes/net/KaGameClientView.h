// What a game client shows beyond its replica: the status box, the in-game log's settling and the
// board built over the replica. The GUI and the board bind it; headless, nothing is shown.
#pragma once

class KaGameClient;

class KaGameClientView
{
public:
    virtual ~KaGameClientView() = default;
    // Makes the client's status box in the global GUI manager; returns its element id (0: none).
    virtual unsigned CreateStatusBox(KaGameClient& client) { (void)client; return 0; }
    // Show with a text, or hide, the box with that id; false when the box is gone.
    virtual bool ShowStatusBox(unsigned elementId, const char* pText) { (void)elementId; (void)pText; return false; }
    virtual bool HideStatusBox(unsigned elementId) { (void)elementId; return false; }
    // Advances the in-game log at once, so its lines settle.
    virtual void AdvanceHudLog(float seconds) { (void)seconds; }
    // Builds the board's pieces over the client's replica.
    virtual void CreateVisibleActors(KaGameClient& client) { (void)client; }

    // The process-wide view (null: headless). Not owned.
    static void Set(KaGameClientView* pView);
    static KaGameClientView* Get();
};
