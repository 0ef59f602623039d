// The command prompt of interactive editing: the mode a plot key or a typed command chose, the
// prompt lines it writes into the message log, and the rules that read a completed prompt line
// back and edit the current model. The mode, repeat count and vector live in the foundation
// (Global.h), so that a model reset returns the prompt to idle without this layer.
#pragma once

#include "foundation/Global.h"

// Modes, each with its prompt word.
enum CmdMode : int {
  CMD_IDLE = CMD_MODE_NONE,
  CMD_ANGLE = 1,
  CMD_DISTANCE = 2,
  CMD_HELP = 3,
  CMD_JOINT = 4,
  CMD_JOILOA = 5,
  CMD_MEMBER = CMD_MODE_MEMBER,
  CMD_MEMLOA = 7,
  CMD_MOVE = 8,
  CMD_OFFSET = 9,
  CMD_ROTATE = 10,
  CMD_SECPRO = 11,
  CMD_SLING = 12,
  CMD_UNITS = 13,
  CMD_WELD = 14,
  CMD_NMODES = 15,
};

// The longest prompt line.
constexpr int PROMPT_LEN = 31;
// Degrees per radian.
constexpr long double DEG_PER_RAD = 57.29577951308232L;

class CmdGUI {
 public:
  // The mode with its prompt and bracketed default; without a current model only the mode.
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

  int _prvMode = CMD_IDLE;
  char _names[2][NAME_LEN] = {};
};

// The one prompt of the program.
extern CmdGUI cmdGUI;
