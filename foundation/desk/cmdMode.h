// The command prompt's modes (get_cmdMode): a plot key or a typed command chooses one, the
// frame's prompt writes its word. Here, below the model and the plot, because both read the mode
// and neither may see the frame.
#pragma once

namespace cmdMode {

enum Mode : int {
  IDLE = 0,  // no interactive command
  ANGLE = 1,
  DISTANCE = 2,
  HELP = 3,
  JOINT = 4,
  JOILOA = 5,
  MEMBER = 6,  // joints taken or added go into the new member
  MEMLOA = 7,
  MOVE = 8,
  OFFSET = 9,
  ROTATE = 10,
  SECPRO = 11,
  SLING = 12,
  UNITS = 13,
  WELD = 14,
  NMODES = 15,
};

}  // namespace cmdMode
