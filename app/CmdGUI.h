// The command prompt of interactive editing: the mode a plot key or a typed command chose, the
// prompt lines it writes into the message log, and the rules that read a completed prompt line
// back and edit the current model. The mode, repeat count and vector live in the foundation
// (Global.h), so that a model reset returns the prompt to idle without this layer.
#pragma once

#include "foundation/Global.h"
#include "foundation/desk/cmdMode.h"

// The longest prompt line.
constexpr int PROMPT_LEN = 31;

class CmdGUI {
 public:
  // The mode (cmdMode::Mode) with its prompt and bracketed default; without a current model
  // only the mode.
  void set_id(int mode);
  int get_id() const;
  int get_prvId() const { return _prvMode; }
  // ">word [default]: " in bold; an empty word writes ">"; a null word resets.
  void prompt(const char* word, const char* def = nullptr);
  void reset();
  void repeat();
  static bool contains(const char* line, const char* word);
  // Enter on a message-log line that is no report reference.
  void enter(const char* line);
  const char* get_name(int i) const { return _names[i & 1]; }

 private:
  void changed();
  void member_end(const char* line, const char* word);
  void angle_member(const char* line, int k);

  int _prvMode = cmdMode::IDLE;
  char _names[2][NAME_LEN] = {};
};

// The one prompt of the program.
extern CmdGUI cmdGUI;
