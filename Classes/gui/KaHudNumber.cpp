// Rolling counters of the HUD: figures, leading zeros, packing and the stepped count.
#include "KaHudNumber.h"

#include "KaHudDigit.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace
{
const eng::Rgb kWhite(255, 255, 255);
} // namespace

KaHudNumber::~KaHudNumber() { Deinit(); }

void KaHudNumber::Init(eng::Node* parent, const char* fontName)
{
    // Makes a repeated Init replace the digits instead of adding a second set.
    Deinit();
    pParent = parent;
    iDigitCount = kDigitCount;
    iZOrder = kZOrder;
    Colour = kWhite;
    for (int i = 0; i < iDigitCount; ++i)
    {
        KaHudDigit* digit = new KaHudDigit();
        digit->Setup(this, parent, fontName, iZOrder, Colour);
        // The label matches the digit's starting iShown and iTarget of 0, so no roll begins; it
        // stays hidden until the first Update.
        digit->pLabel = digit->CreateLabel("0");
        m_Digits.PushBack(digit);
    }
    iCountState = kIdle;
    const float s = KaUtils::GetScaleY();
    int i = 0;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext, ++i)
    {
        KaHudDigit* digit = static_cast<KaHudDigit*>(n->pItem);
        // Provisional spacing; Layout replaces it for the digits that are shown.
        digit->fOffsetX = kInitialSpacing * s * static_cast<float>(i);
        digit->fOffsetY = 0.0f;
    }
}

void KaHudNumber::Deinit()
{
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
        delete static_cast<KaHudDigit*>(n->pItem);
    m_Digits.Clear();
}

KaHudDigit* KaHudNumber::GetDigit(int index) const
{
    int i = 0;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext, ++i)
        if (i == index)
            return static_cast<KaHudDigit*>(n->pItem);
    return nullptr;
}

void KaHudNumber::SpreadFigures(int value, bool rebuild)
{
    // Six digits show 0..999999; a value outside shows its nearest end instead of a digit of
    // two figures or a minus sign.
    int place = 1;
    // Six digits give a place of 100000 and a largest value of 999999. Ten digits would overflow
    // an int here, so nine is the limit.
    for (int i = 1; i < m_Digits.GetCount(); ++i)
        place *= 10;
    const int largest = place * 10 - 1;
    int rest = value < 0 ? 0 : (value > largest ? largest : value);
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext, place /= 10)
    {
        KaHudDigit* digit = static_cast<KaHudDigit*>(n->pItem);
        // The highest place comes first: 4207 in six digits becomes 0, 0, 4, 2, 0, 7.
        const int figure = rest / place;
        rest -= figure * place;
        // A rebuild shows the figure at once; otherwise just the target changes and the digit
        // rolls to it in its own Update.
        if (rebuild)
            digit->ShowNow(figure);
        else
            digit->iTarget = figure;
    }
}

void KaHudNumber::SetValue(int value)
{
    // Equal values also end a count under way, as UpdateCount then finds nothing left to step. The
    // value is kept unclamped; the limits apply to the figures alone.
    iCurrent = iTarget = value;
    SpreadFigures(value, true);
}

void KaHudNumber::SetZOrder(int z)
{
    iZOrder = z;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
        static_cast<KaHudDigit*>(n->pItem)->SetZOrder(z);
}

void KaHudNumber::SetColourWhite()
{
    Colour = kWhite;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
        static_cast<KaHudDigit*>(n->pItem)->SetColour(kWhite);
}

bool KaHudNumber::IsRolling() const
{
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
        if (static_cast<KaHudDigit*>(n->pItem)->iRollState == KaHudDigit::kRolling)
            return true;
    return false;
}

void KaHudNumber::UpdateLeadingZeros()
{
    bool leading = true;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
    {
        KaHudDigit* digit = static_cast<KaHudDigit*>(n->pItem);
        const bool last = n->pNext == m_Digits.End();
        // Judged by the target, so a digit about to become non-zero is uncovered before it rolls.
        // For 000407 the first three are hidden and the zero after the 4 stays; the last digit is
        // exempt, so 0 still shows one figure.
        leading = leading && digit->iTarget == 0 && !last;
        digit->bHidden = leading;
    }
}

void KaHudNumber::Layout()
{
    const float step = fDigitSpacing * KaUtils::GetScaleY();
    float x = 0.0f;
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
    {
        KaHudDigit* digit = static_cast<KaHudDigit*>(n->pItem);
        // Hidden digits take no room, so the first visible figure always stands at offset 0 and
        // the number is aligned left.
        if (digit->bHidden && !bShowLeadingZeros)
            continue;
        digit->fOffsetX = x;
        digit->fOffsetY = 0.0f;
        x += step;
    }
}

void KaHudNumber::UpdateCount()
{
    switch (iCountState)
    {
    case kIdle:
        if (iCurrent != iTarget)
            iCountState = kStepping;
        break;
    case kStepping:
    {
        if (iCurrent == iTarget)
        {
            iCountState = kIdle;
            break;
        }
        // The step is a share of the distance left, so the count slows as it nears the target. A
        // share such as 0.4 is cut to 0 and would stall the count, hence the minimum of one in
        // either direction.
        int step = static_cast<int>(static_cast<float>(iTarget - iCurrent) * kStepShare);
        if (iTarget > iCurrent && step < 1)
            step = 1;
        else if (iTarget < iCurrent && step > -1)
            step = -1;
        iCurrent += step;
        SpreadFigures(iCurrent, false);
        iCountState = kWaitingForDigits;
        break;
    }
    case kWaitingForDigits:
        // New targets wait until all digits are still, because a digit must not get another target
        // during a roll. Changed visible figures have begun rolling by the time this is first
        // asked, since Update runs the digits before the count.
        if (!IsRolling())
            iCountState = kStepping;
        break;
    default:
        break;
    }
}

void KaHudNumber::Update(float dt)
{
    // The order matters: the hidden flags decide the layout, and the digits place their labels by
    // its offsets. The count comes last, so the targets it sets pass through the flags and the
    // layout before a digit acts on them.
    UpdateLeadingZeros();
    Layout();
    for (RyList::Node* n = m_Digits.First(); n != m_Digits.End(); n = n->pNext)
        static_cast<KaHudDigit*>(n->pItem)->Update(dt);
    UpdateCount();
}
