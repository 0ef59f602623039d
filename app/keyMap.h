// The one key boundary of the desktop: a Qt key press becomes the key-down of a virtual-key
// code and, for Backspace and the printable characters only, a character event.
#pragma once

#include <Qt>

class QKeyEvent;
class QString;

struct keyStroke {
  int vk = 0;  // VkCode of the key-down; VK_NONE for a key the windows do not know
  int ch = 0;  // the character event: VK_BACK or 32 to 126; 0 for none
};

// key a Qt::Key, text what the key types (Latin-1; Ctrl combinations type control codes).
keyStroke map_key(int key, Qt::KeyboardModifiers mods, const QString& text);
keyStroke map_key(const QKeyEvent* e);
// The state a key line records: KEYSTATE_CTRL, else KEYSTATE_SHIFT, else KEYSTATE_NONE.
int key_state(Qt::KeyboardModifiers mods);
