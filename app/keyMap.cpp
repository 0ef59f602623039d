// Qt's key codes turned into the virtual-key codes the editor, recording and playback use.
#include "app/keyMap.h"

#include <QKeyEvent>
#include <QString>

#include "foundation/desk/vkCodes.h"

namespace {

struct KeyPair {
  int qt;
  int vk;
};

// Keys that are neither letters nor digits. Shifted symbols are their unshifted key, as the
// keyboard has one key for both.
const KeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_QMARK},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Exclam, VK_0 + 1},
    {Qt::Key_At, VK_0 + 2},
    {Qt::Key_NumberSign, VK_0 + 3},
    {Qt::Key_Dollar, VK_0 + 4},
    {Qt::Key_Percent, VK_0 + 5},
    {Qt::Key_AsciiCircum, VK_0 + 6},
    {Qt::Key_Ampersand, VK_0 + 7},
    {Qt::Key_Asterisk, VK_0 + 8},
    {Qt::Key_ParenLeft, VK_0 + 9},
    {Qt::Key_ParenRight, VK_0},
};

// The keypad's own codes, where they differ from the main keys.
const KeyPair padTable[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Slash, VK_DIVIDE},
};

int vk_of(int key, Qt::KeyboardModifiers mods) {
  const bool pad = mods & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return VK_A + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return (pad ? VK_NUMPAD0 : VK_0) + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
  if (key == Qt::Key_Help) return VK_HELP;
  if (pad)
    for (const KeyPair& p : padTable)
      if (p.qt == key) return p.vk;
  for (const KeyPair& p : keyTable)
    if (p.qt == key) return p.vk;
  return VK_NONE;
}

}  // namespace

keyStroke map_key(int key, Qt::KeyboardModifiers mods, const QString& text) {
  keyStroke k;
  k.vk = vk_of(key, mods);
  if (k.vk == VK_BACK) {
    k.ch = VK_BACK;
    return k;
  }
  // Only what types one printable character: Ctrl+C types a control code, Alt nothing here.
  // A key outside the table still types its character.
  if (text.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier))) return k;
  const int c = text.at(0).unicode();
  if (c >= 32 && c <= 126) k.ch = c;
  return k;
}

keyStroke map_key(const QKeyEvent* e) {
  if (!e) return {};
  return map_key(e->key(), e->modifiers(), e->text());
}

int key_state(Qt::KeyboardModifiers mods) {
  if (mods & Qt::ControlModifier) return KEYSTATE_CTRL;
  if (mods & Qt::ShiftModifier) return KEYSTATE_SHIFT;
  return KEYSTATE_NONE;
}
