// A window that answers commands of the frame's table (foundation/desk/frmCmd.h): the frame asks its
// active child first, then answers itself. Here so that the plot and text windows implement it
// without seeing the frame that routes to them.
#pragma once

// What a child says of a command.
namespace cmdState {
enum State : int {
  NOTMINE = -1,  // the frame answers
  GREY = 0,      // claimed, the item stays greyed
  ON = 1,        // claimed and enabled
};
}  // namespace cmdState

class cmdTarget {
 public:
  virtual ~cmdTarget() = default;
  // cmdState::NOTMINE leaves the command to the frame; GREY and ON claim it.
  virtual int cmd_state(int /*id*/) const { return cmdState::NOTMINE; }
  virtual void cmd_run(int /*id*/) {}
  // Whether the command's mode is on now: its tool button stays down while it lasts.
  virtual bool cmd_checked(int /*id*/) const { return false; }
};
