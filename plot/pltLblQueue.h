// The labels of one picture wait here until its lines are drawn, then are placed: highlighted
// stacks first, the highest first, then the rest in the order they came. What finds no place
// is counted, so that the caption can say how many were left out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plot/pltCanvas.h"
#include "plot/pltTxtPlace.h"

// Label priorities: a name a search marked is placed first, then the global axes' letters,
// both where they belong; then highlighted values, 1 + the value, the highest first, moved
// off what they meet.
constexpr long double LABEL_MARK_PRIO = 1e30L;
constexpr long double LABEL_AXES_PRIO = 1e29L;
constexpr long double LABEL_FIXED_PRIO = 1e20L;  // from here up: placed where asked

class pltLblQueue {
 public:
  // A box, top left and size, y up.
  struct box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct txt {
    int x = 0, y = 0, w = 0, h = 0;
    colorRef clr = CLR_BLACK;
    int stack = 0;  // the member's label stack; 0: a text of its own, moved when met
    long double prio = 0;  // above 0: highlighted, placed first (the highest first), always drawn
    bool placed = false;
    std::string text;
  };

  // A picture of w x h pixels begins; its labels stand inside x1..x2, y1..y2 (y up, both ends
  // in). Nothing is taken, waiting or left out.
  void reset(int w, int h, int x1, int y1, int x2, int y2);
  // The texts waiting are dropped (drawn, or the paint ends); the count of the last picture's
  // left out stays.
  void clear();
  // A joint's mark: no label goes over it.
  void take(const box& b) { _place.take(b.x, b.y, b.w, b.h); }
  // A caption line's place: no label goes over it, nor the count of those left out.
  void reserve(const box& b);
  // A stack of lines begins, for what stands at ax, ay; raise_stack makes the whole stack as
  // high as prio.
  void begin_stack(int ax, int ay);
  void raise_stack(long double prio);
  // A line of the current stack, and a text of its own.
  void add_line(const box& b, colorRef c, const char* text);
  void add_own(const box& b, colorRef c, const char* text, long double prio);
  // Places every text waiting. A highlighted stack keeps off every text and mark placed before
  // it; moved off its anchor it is tied to it by a leader, or else it is left out and counted.
  void place();
  // Whether b keeps off the caption lines and the highlighted labels placed.
  bool clear_for_note(const box& b) const;
  // The plain labels under b leave, each with the lines of its stack below it; the count of
  // those left out grows by as many.
  void give_way(const box& b);
  int n_placed() const;
  int hidden() const { return _nHidden; }
  const std::vector<txt>& texts() const { return _txts; }
  // A line from a stack's anchor to the nearest point of the stack placed away from it.
  struct leader {
    int x1, y1, x2, y2;
  };
  const std::vector<leader>& leaders() const { return _leaders; }

 private:
  bool in_frame(int x, int y, int w, int h) const;
  // Whether every line of the stack moved by dx, dy stands inside the frame on free places.
  bool stack_free(size_t b, size_t e, int dx, int dy) const;
  // Moves a stack that is partly inside the frame and runs past its side in to fit.
  void fit_stack(size_t b, size_t e);
  // Lines of one stack stand together: a text of its own queued among them goes after them.
  void join_stacks();
  void place_stack(size_t b, size_t e);
  // The leader of the stack moved by dx, dy: false when it stands beside its anchor.
  bool leader_of(size_t b, size_t e, int dx, int dy, leader& l) const;
  // Calls f with a small box every few pixels along a leader, off its anchor's mark.
  template <class F>
  bool along(const leader& l, F f) const;
  void add(const box& b, colorRef c, const char* text, int stack, long double prio);

  txtPlace _place;
  // The points the highlighted stacks tie to: no other highlighted stack covers one.
  txtPlace _anchorPlace;
  int _x1 = 0, _y1 = 0, _x2 = 0, _y2 = 0;
  std::vector<txt> _txts;
  std::vector<box> _reserved;
  std::vector<leader> _leaders;
  // The anchors of the stacks, by stack number - 1.
  std::vector<std::pair<int, int>> _anchors;
  int _nStack = 0, _nHidden = 0;
  size_t _stackBegin = 0;
  long double _stackPrio = 0;
};
