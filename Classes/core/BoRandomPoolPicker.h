// Picks one of several int values with probability proportional to its weight.
#pragma once

#include "RyList.h"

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

    int m_iTotal = 0;
    RyList m_Ranges; // items: Range*, owned, in insertion order
};
