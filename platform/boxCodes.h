// The named codes of the host's modal boxes: the styles a caller asks for and the answers it
// compares against. Every layer may name them; only the foundation calls the host.
#pragma once

// A box's style: one button set ORed with one icon.
namespace boxStyle {
enum Style : int {
  OK = 0,
  YESNOCANCEL = 3,
  BUTTONS = 0x0F,  // the button set of a style
  ICON_QUESTION = 0x20,
  ICON_EXCLAMATION = 0x30,
  ICON_INFORMATION = 0x40,
  ICONS = 0xF0,  // the icon of a style
};
}  // namespace boxStyle
// The hosts split a style by the two masks: no button set may reach into the icons.
static_assert((boxStyle::YESNOCANCEL & ~boxStyle::BUTTONS) == 0 &&
              ((boxStyle::ICON_QUESTION | boxStyle::ICON_EXCLAMATION | boxStyle::ICON_INFORMATION) &
               ~boxStyle::ICONS) == 0);

// A box's answer, the pressed button; the values the callers compare against (6 Yes, 7 No,
// 2 Cancel). NONE: no box could be shown.
namespace boxAns {
enum Answer : int { NONE = 0, OK = 1, CANCEL = 2, YES = 6, NO = 7 };
}  // namespace boxAns
