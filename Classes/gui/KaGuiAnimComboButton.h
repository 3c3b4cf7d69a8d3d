// A button that steps through a list of values, one image set per value.
#pragma once

#include <cstdint>

#include "KaGuiAnim.h"
#include "RyList.h"

// One value of a combo button with its images (the combo owns the value, its images are the
// combo's own).
class KaComboButtonValue
{
public:
    virtual ~KaComboButtonValue() = default;
    std::int32_t iValue = 0;
    KaSprite* pUpSprite = nullptr;
    KaSprite* pDownSprite = nullptr;
    KaSprite* pDisabledSprite = nullptr;
};

class KaGuiAnimComboButton : public KaGuiAnim
{
public:
    // What a window fills in before the manager creates the combo; callers set every field.
    class SetupParams
    {
    public:
        virtual ~SetupParams() = default;
        float fX = 0.0f, fY = 0.0f;
        std::uint32_t uClickSound = 0;
        std::uint32_t uPressSound = 0;
        std::uint32_t uPressStyle = 0;
        std::uint32_t uDisabledStyle = 0;
    };

    KaGuiAnimComboButton() = default;
    ~KaGuiAnimComboButton() override;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // KaGui::Deinit, then the values are deleted.
    void Deinit() override;
    // Position, sounds and styles from the record; the values are added afterwards.
    void Setup(const SetupParams& params);
    // A new value with its non-empty images (full texture paths) at z 227000; the first value
    // becomes current and gives the size.
    KaComboButtonValue* SetupAndAddComboButtonValue(std::int32_t value, const char* upPath,
                                                    const char* downPath, const char* disabledPath);
    // The next value in list order (after the last: the first) becomes current.
    void NextValue();

    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    KaGuiAnimComboButton* AsAnimComboButton() override { return this; }
    // Press: kind 4 to the parent and the press sound; release inside: the next value, kind 6
    // with it and the click sound; outside: kind 7. Only while shown.
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;

    // The current value, or null before the first value.
    KaComboButtonValue* GetCurrent() const { return m_pCurrent; }
    // The current value's int (0 without values).
    std::int32_t GetValue() const { return m_pCurrent ? m_pCurrent->iValue : 0; }
    // Makes the first value holding the int current; false (nothing changed) when none does.
    bool SetValue(std::int32_t value);
    const RyList& GetValues() const { return m_Values; }

    std::uint32_t GetState() const { return m_uState; }
    // Owners enable (0) and disable (2) the combo; a press in progress is dropped.
    void SetState(std::uint32_t state) { m_uState = m_uRequestedState = state; }
    std::uint32_t GetRequestedState() const { return m_uRequestedState; }

    void SetWorldAnchor(float worldX, float worldY)
    {
        m_bWorldAnchored = true, m_fWorldX = worldX, m_fWorldY = worldY;
    }
    void ClearWorldAnchor() { m_bWorldAnchored = false; }
    bool IsWorldAnchored() const { return m_bWorldAnchored; }

    std::uint32_t GetClickSound() const { return m_uClickSound; }
    void SetClickSound(std::uint32_t nameHash) { m_uClickSound = nameHash; }
    std::uint32_t GetPressSound() const { return m_uPressSound; }
    void SetPressSound(std::uint32_t nameHash) { m_uPressSound = nameHash; }
    std::uint32_t GetPressStyle() const { return m_uPressStyle; }
    void SetPressStyle(std::uint32_t style) { m_uPressStyle = style; }
    std::uint32_t GetDisabledStyle() const { return m_uDisabledStyle; }
    void SetDisabledStyle(std::uint32_t style) { m_uDisabledStyle = style; }

private:
    void MakeCurrent(KaComboButtonValue* value);
    void UpdateSprites(KaComboButtonValue& value);
    void DeleteValues();

    RyList m_Values;
    KaComboButtonValue* m_pCurrent = nullptr;
    std::uint32_t m_uClickSound = 0;
    std::uint32_t m_uPressSound = 0;
    std::uint32_t m_uPressStyle = 1;
    std::uint32_t m_uDisabledStyle = 0;
    std::uint32_t m_uState = 0;
    std::uint32_t m_uRequestedState = 0;
    bool m_bWorldAnchored = false;
    float m_fWorldX = 0.0f, m_fWorldY = 0.0f;
};
