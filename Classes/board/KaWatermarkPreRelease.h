// The watermark of every screen but the title: an empty text at the bottom centre.
#pragma once

#include "KaWatermark.h"

class KaWatermarkPreRelease : public KaWatermark
{
public:
    void Init(eng::Node* parent) override;
};
