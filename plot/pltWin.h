// The plot window: an MDI child that renders its plot view into an image and shows it, fills
// the core's plot hooks, and asks the close questions of the model it draws.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "app/cmdTable.h"
#include "plot/pltView.h"

class txtDoc;
class ulkFrm;
class Model;

// A command target of the frame's routing table; its View commands join with navigation.
class pltWin : public QWidget, public cmdTarget {
 public:
  // frm is the owning frame; the window reads nothing of it (its font comes with setFont).
  pltWin(txtDoc* doc, ulkFrm* frm);
  ~pltWin() override;

  txtDoc* get_doc() const { return _doc; }
  // The model of the input document, looked up again on each use: it may come after the
  // window (the model opens its windows while it is being made).
  Model* get_model();
  pltView& view() { return *_view; }
  const QImage& image() const { return _image; }

  void set_modAll();
  // Marks the picture stale; now: renders and shows it before returning.
  void refresh(bool now);
  // Renders the view into the image (nothing while another plot paint runs: it follows).
  // False when the window was closed and deleted by a handler the render let through.
  bool render();
  // The close questions; false keeps the window.
  bool CanClose();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  txtDoc* _doc;
  // Shared with a running render, which outlives the window when a pumped handler closes it.
  std::shared_ptr<pltView> _view;
  QImage _image;
  bool _queued = false;
  int _closing = 0;
};

// Fills the plot hooks of the core (mark stale, refresh) with the plot windows; keeps what
// others put in the table.
void install_pltWin();
// Every plot window of model m (all for null) projects and paints afresh: after a solve.
void upd_pltWins(Model* m);
