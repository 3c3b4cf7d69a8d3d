// Picks one of several int values with probability proportional to its weight.
#pragma once

class RyRandomFast;

class BoRandomPoolPicker
{
public:
    BoRandomPoolPicker() = default;
    BoRandomPoolPicker(const BoRandomPoolPicker&) = delete;
    BoRandomPoolPicker& operator=(const BoRandomPoolPicker&) = delete;
    virtual ~BoRandomPoolPicker();

    // Appends the range [total, total + weight) for the value; a weight of 0 or less is ignored.
    void AddValueInt(int value, int weight);
    // Next word (of rng, or the global generator when null) modulo the total picks the range;
    // 0 without drawing when the total is below 1.
    int PickValue(RyRandomFast* rng);
    void Clear();

    int GetTotalWeight() const { return m_iTotal; }

private:
    struct Range
    {
        int iValue;
        int iStart;
        int iEnd;
    };
    // Ranges kept in the picker itself: a playout makes a picker per decision, and one
    // allocation per range was most of what a decision cost.
    static constexpr int kInlineRanges = 64;

    int m_iTotal = 0;
    // In insertion order: the inline ones, or a heap block once more were added.
    Range* m_pRanges = m_aInline;
    int m_iCount = 0;
    int m_iCapacity = kInlineRanges;
    Range m_aInline[kInlineRanges];
};
