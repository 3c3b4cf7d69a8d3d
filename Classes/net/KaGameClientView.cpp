// The process-wide client view.
#include "KaGameClientView.h"

namespace
{
// Keeps the one unowned view pointer that Set replaces and Get returns.
KaGameClientView* s_pView = nullptr;
}

void KaGameClientView::Set(KaGameClientView* pView) { s_pView = pView; }
KaGameClientView* KaGameClientView::Get() { return s_pView; }
