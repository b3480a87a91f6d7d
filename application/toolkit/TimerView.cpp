/*
 * Switches the timer's whole object on or off and passes text on when a label is set.
 */
#include "application/toolkit/TimerView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit {

void TimerView::Toggle(bool value) { gameObject().SetActive(value); }

void TimerView::SetText(const std::string& value) {
    if (label) label->SetText(value);
}

}  // namespace Kestrum::Toolkit
