// A short stack of coloured text lines over the game, each also kept as a row of a CSV table.
#pragma once

#include <cstdint>
#include <string>

#include "BoCsvOut.h"
#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaLogMessage;
class KaSprite;

class KaHudLog
{
public:
    // Used when no font name is set.
    static constexpr const char* kDefaultFont = "StringLiteral_Str437_32pt.fnt";
    // Under the windows (226000 and up), over the HUD guides (220001): an open window covers the log.
    static constexpr int kZLine = 222000;
    static constexpr int kZBacking = kZLine - 1;
    // Formats and texts of this many characters or more are not logged.
    static constexpr int kMaxText = 2048;

    KaHudLog() = default;
    KaHudLog(const KaHudLog&) = delete;
    KaHudLog& operator=(const KaHudLog&) = delete;
    virtual ~KaHudLog();

    // One formatted line on the log; a null log, or a format of kMaxText characters or more,
    // logs nothing. A text that formats longer than kMaxText - 1 bytes is cut there.
    static void Printf(KaHudLog* log, const eng::Rgb& colour, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

    // A new line at the bottom of the stack and a one-cell CSV row; nothing without a parent node.
    void AddMessage(const char* text, const eng::Rgb& colour);
    // Ages and stacks the lines and drops the oldest beyond the limit; nothing while hidden.
    void Update(float dt);
    void SetVisible(bool visible);
    // Takes every label off the parent, deletes every line and empties the CSV table.
    void Clear();

    bool IsVisible() const { return m_bVisible; }
    // Items: KaLogMessage*, oldest first.
    const RyList& GetMessages() const { return m_Messages; }
    const BoCsvOut& GetCsv() const { return m_Csv; }
    BoCsvOut& GetCsv() { return m_Csv; }

    // Bottom-left corner of the newest line, screen pixels.
    void SetOrigin(float x, float y) { m_fOriginX = x; m_fOriginY = y; }
    eng::Vec2 GetOrigin() const { return eng::Vec2(m_fOriginX, m_fOriginY); }
    void SetMessageTime(float seconds) { m_fMessageTime = seconds; }
    float GetMessageTime() const { return m_fMessageTime; }
    // -1: no limit.
    void SetMaxLines(int lines) { m_iMaxLines = lines; }
    int GetMaxLines() const { return m_iMaxLines; }
    // While the lines are lower than this, the top of the oldest is kept at origin y + height.
    void SetTopAlignHeight(float height) { m_fTopAlignHeight = height; }
    float GetTopAlignHeight() const { return m_fTopAlignHeight; }
    void SetFontName(const char* fontFile) { m_FontName = fontFile ? fontFile : ""; }
    const std::string& GetFontName() const { return m_FontName; }
    void SetParentNode(eng::Node* parent) { m_pParentNode = parent; }
    eng::Node* GetParentNode() const { return m_pParentNode; }
    // The lines stand at most this high (screen pixels; 0 for no limit): older lines that would
    // rise above it are dropped, so the stack never runs off the window. Lines wrap so that they
    // stay inside the window's width, right of the origin by as much as it is from the left edge.
    void SetMaxHeight(float height) { m_fMaxHeight = height; }
    // The lines' size as a share of the screen scale (1 by default).
    void SetLineScale(float scale) { m_fLineScale = scale > 0.0f ? scale : 1.0f; }
    float GetLineScale() const { return m_fLineScale; }
    // A dark plate behind the lines ("Textures/..." stretched; none by default), as opaque as the
    // alpha times the brightest line, so the board shows through it once the lines have dimmed.
    void SetBacking(const char* texturePath, float alpha);
    // The plate, null without one.
    eng::Node* GetBacking() const;
    // The screen box the lines cover (x, y of the bottom left, width, height); zero when empty.
    eng::Rect GetLinesBox() const;

private:
    void DeleteMessage(KaLogMessage* message);
    // Removes the oldest line; the log holds at least one.
    void DropOldest();
    void PlaceBacking();

    bool m_bVisible = true;
    RyList m_Messages;
    float m_fOriginX = 0.0f, m_fOriginY = 0.0f;
    float m_fMessageTime = 2.0f;
    int m_iMaxLines = -1;
    float m_fTopAlignHeight = 0.0f;
    std::string m_FontName;
    BoCsvOut m_Csv;
    eng::Node* m_pParentNode = nullptr;
    float m_fLineScale = 1.0f;
    float m_fMaxHeight = 0.0f;
    std::string m_BackingPath;
    float m_fBackingAlpha = 0.0f;
    KaSprite* m_pBacking = nullptr;
};

// The in-game log, published by the in-game layer while it exists; null otherwise.
extern KaHudLog* g_pKaHudLog;
