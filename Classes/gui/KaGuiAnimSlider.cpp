// The slider.
#include "KaGuiAnimSlider.h"

#include <algorithm>

#include "KaFontDefs.h"
#include "KaGuiHost.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

// Builds and runs a slider whose knob is a child button, registered with the manager and looked up
// by id. The value and the knob position describe the same thing: SetValue derives the position
// from the value, and a drag derives the value from the position. Knob positions are kept in
// design units and multiplied by the vertical scale when the knob is placed. Setup needs the
// manager in place to create the knob, and places it last, once its id is known. Update passes the
// lock on to the knob and dims track and caption.
void KaGuiAnimSlider::Setup(const SetupParams& params)
{
    m_fTrackCentreX = m_fTrackCentreY = 0.0f;
    m_fKnobX = m_fKnobY = 0.0f;
    SetLocalPosition(params.fX, params.fY);
    m_fValue = params.fInitialValue;
    m_fTrackLength = params.fTrackLength;
    m_fLabelOffsetX = params.fLabelOffsetX;
    m_fLabelOffsetY = params.fLabelOffsetY;
    m_bLocked = params.bLocked;
    m_pBackground = AddImage(KaUtils::MakeTexturePath(params.strTrackImage.c_str()), kZTrack);
    if (m_pBackground)
    {
        const eng::Size content = m_pBackground->getContentSize();
        const float s = KaUtils::GetScaleY();
        SetSize(content.width * s, content.height * s);
    }
    m_pCaption = AddLabel(params.strLabelText.c_str(), KaFontDefs::kOldSansBlack40, true);
    if (m_pCaption)
        m_pCaption->setOpacity(0);
    if (m_pManager)
    {
        KaGuiAnimButton* knob = new KaGuiAnimButton;
        m_uKnobId = m_pManager->AddGui(knob, this);
        if (m_uKnobId != 0)
            knob->Setup(params.knob);
        else
            delete knob; // refused: nobody else owns it
    }
    PlaceKnob();
}

void KaGuiAnimSlider::Deinit()
{
    // The knob is a child: KaGui::Deinit queues it for deletion.
    KaGuiAnim::Deinit();
    // Nulled so that Update and GetCaption do not use the label after the base class has been shut
    // down.
    m_pCaption = nullptr;
}

// Looked up afresh on each call, so no pointer to the knob can outlive it; callers must expect
// null.
KaGuiAnimButton* KaGuiAnimSlider::GetKnob() const
{
    KaGui* knob = (m_pManager && m_uKnobId != 0) ? m_pManager->FindGui(m_uKnobId) : nullptr;
    return knob ? knob->AsAnimButton() : nullptr;
}

void KaGuiAnimSlider::PlaceKnob()
{
    // The value 0..1 is spread around the track's centre: length 200 and value 0.75 give 150 - 100
    // + 0 = 50 units to the right of it. The position is stored even when there is no knob to
    // move.
    m_fKnobX = m_fTrackLength * m_fValue - m_fTrackLength / 2.0f + m_fTrackCentreX;
    if (KaGuiAnimButton* knob = GetKnob())
        knob->SetLocalPosition(m_fKnobX * KaUtils::GetScaleY(), m_fTrackCentreY);
}

void KaGuiAnimSlider::SetValue(float value)
{
    m_fValue = std::min(std::max(value, 0.0f), 1.0f);
    PlaceKnob();
}

void KaGuiAnimSlider::Update(float dt)
{
    KaGuiAnim::Update(dt);
    if (m_pCaption)
        m_pCaption->setPosition(m_fAbsX + m_fLabelOffsetX, m_fAbsY + m_fLabelOffsetY);
    KaGuiAnimButton* knob = GetKnob();
    const float dim = m_bLocked ? 0.5f : 1.0f;
    if (m_bLocked)
    {
        if (knob)
            knob->SetState(KaGuiAnimButton::kDisabled);
    }
    else if (knob && knob->GetState() == KaGuiAnimButton::kDisabled)
        knob->SetState(KaGuiAnimButton::kNormal);
    // The dimming multiplies the current alpha, so a locked slider still fades in and out, at half
    // strength.
    if (m_pBackground)
        m_pBackground->setOpacity(AlphaToOpacity(m_fImageAlpha * dim));
    if (m_pCaption)
        m_pCaption->setOpacity(AlphaToOpacity(m_fLabelAlpha * dim));
}

bool KaGuiAnimSlider::OnTouchesMoved(RyList* touches)
{
    if (m_uVisibility != kShown || m_bLocked || !touches || touches->GetCount() == 0)
        return false;
    const eng::Touch* touch = static_cast<const eng::Touch*>(touches->First()->pItem);
    KaGuiAnimButton* knob = GetKnob();
    // A press taken since the knob's last update has not reached its state yet; a drag that
    // follows it in the same frame still moves the knob.
    const bool pressed = knob && (knob->GetState() == KaGuiAnimButton::kPressed ||
                                  (knob->GetState() == KaGuiAnimButton::kNormal &&
                                   knob->GetRequestedState() == KaGuiAnimButton::kPressed));
    if (!touch || !pressed)
        return false;
    const float s = KaUtils::GetScaleY();
    const float half = m_fTrackLength / 2.0f;
    // Works on the finger's movement, not its position, so the knob does not jump to the finger
    // when it is grabbed off centre.
    const float dx = touch->getLocationInView().x - touch->getPreviousLocationInView().x;
    // Pixels are divided by the scale to get units: 10 pixels at scale 0.5 move the knob 20 units,
    // from 50 to 70, and on a track of 200 the value becomes (70 + 100) / 200 = 0.85. Movement
    // past an end is discarded, so the knob turns back as soon as the finger does.
    m_fKnobX = std::min(std::max(m_fKnobX + dx / s, m_fTrackCentreX - half), m_fTrackCentreX + half);
    knob->SetLocalPosition(m_fKnobX * s, m_fTrackCentreY);
    // A track of no length keeps its value.
    if (m_fTrackLength > 0.0f)
        m_fValue = (m_fKnobX - m_fTrackCentreX + half) / m_fTrackLength;
    return true;
}
