// Virtual-key codes of the keyboard as the editor, the plot view, the record file and playback
// know them: one table, whatever toolkit delivers the key. A recorded key line holds these.
#pragma once

enum VkCode : int {
  VK_NONE = 0,  // a key the windows do not know; it is neither acted on nor recorded
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_PAUSE = 19,
  VK_CAPITAL = 20,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,  // PgUp
  VK_NEXT = 34,   // PgDn
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  // The Help key; Qt's 47 is '/', which is VK_OEM_2.
  VK_HELP = 47,
  VK_0 = 48,  // digits 48 to 57
  VK_9 = 57,
  // '?': the plot's help prompt; no key of its own elsewhere.
  VK_QMARK = 63,
  VK_A = 65,  // letters 65 to 90
  VK_C = 67,
  VK_V = 86,
  VK_X = 88,
  VK_Y = 89,
  VK_Z = 90,
  VK_NUMPAD0 = 96,  // keypad digits 96 to 105
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,  // function keys 112 to 123
  VK_F12 = 123,
  VK_OEM_1 = 186,       // ; :
  VK_OEM_PLUS = 187,    // = +
  VK_OEM_COMMA = 188,   // , <
  VK_OEM_MINUS = 189,   // - _
  VK_OEM_PERIOD = 190,  // . >
  VK_OEM_2 = 191,       // / ?
  VK_OEM_3 = 192,       // ` ~
  VK_OEM_4 = 219,       // [ {
  VK_OEM_5 = 220,       // \ |
  VK_OEM_6 = 221,       // ] }
  VK_OEM_7 = 222,       // ' "
};

// The shift state a recorded key line carries (and playback sets): Ctrl wins over Shift.
enum KeyState : int {
  KEYSTATE_NONE = 0,
  KEYSTATE_SHIFT = VK_SHIFT,
  KEYSTATE_CTRL = VK_CONTROL,
};

// The letter key of an upper-case letter: VK_A + (c - 'A').
constexpr int vk_letter(char c) { return VK_A + (c - 'A'); }
