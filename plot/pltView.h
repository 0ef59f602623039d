// The plot view without a widget: display records, staleness flags, projection, visibility,
// deformed shape and the paint loop, drawing on an abstract canvas. The plot window (a
// widget) owns one and blits what it drew; the tests draw it on a recorder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/genvec.h"
#include "foundation/point.h"
#include "plot/pltCanvas.h"
#include "plot/pltLblQueue.h"
#include "plot/pltRecords.h"

class Model;
class txtDoc;
class Polygon;
class dxf;
struct secProStruct;

// Results of pltView::Paint.
constexpr int PAINT_DONE = 0;
constexpr int PAINT_DEFERRED = 1;  // another paint was running: this one comes after it
constexpr int PAINT_NONE = 2;      // nothing to draw with (no model or no canvas)
constexpr int PAINT_STALE = 3;     // the model kept changing under the paint: it gave up

// A paint that finds its model or view changed starts again, at most this often.
constexpr int PAINT_MAX_RESTARTS = 4;
// Segments are clipped to the window widened by this many pixels on each side.
constexpr int CLIP_MARGIN = 64;
// Kinds and text places of sho_arr.
constexpr int ARR_UNIT = 0;
constexpr int ARR_FORCE = 1;
constexpr int ARR_MOMENT = 2;
constexpr int ARR_GLOBAL = 0;
constexpr int ARR_LOCAL = 1;
constexpr int ALIGN_TIP = 0;
constexpr int ALIGN_MID = 2;
constexpr int ALIGN_BEYOND = 3;
constexpr int ALIGN_RIGHT = 4;  // winLabel
constexpr int ALIGN_LEFT = 0;
// A zoom window magnifies at most this often.
constexpr long double ZOOM_WIN_MAX = 10.0L;
// The view of View > Isometric, degrees.
constexpr long double ISO_AZIMUTH_DEG = -122.0L;
constexpr long double ISO_ELEVATION_DEG = 14.0L;
// The frame's pick tolerance, the selection circle's half size.
constexpr int PICK_TOL = 5;

class pltView {
 public:
  pltView(txtDoc* input, Model* model);
  ~pltView();
  pltView(const pltView&) = delete;
  pltView& operator=(const pltView&) = delete;

  // ---- object (pltView.cpp)
  Model* get_model() const { return _model; }
  // Another model (or none) for the same window: everything is projected afresh.
  void set_model(Model* m);
  // The window goes: a paint still running on this view (it let messages through, and a
  // handler closed the window) ends without touching its model or document again.
  void detach();
  txtDoc* get_doc() const { return _txtDoc; }
  const char* get_title() const;
  void set_canvas(const pltCanvas& c) { _dc = c; }
  // Called on a restart to clear what the paint drew so far.
  void set_clear(std::function<void()> f) { _clear = std::move(f); }
  // Called when a paint that was asked for during another one can run now.
  void set_repaint(std::function<void()> f) { _repaint = std::move(f); }
  // The window's size; a height of 0 counts as 1. True when the view refits (auto zoom all).
  bool set_size(int w, int h);
  int get_width() const { return _width; }
  int get_height() const { return _height; }
  void set_modAll();
  void set_vmStale(int v) { _vmStale = v; }
  void set_joiStale(int v) { _joiStale = v; }
  void set_rescale(int v) { _rescale = v; }
  void set_prjStale(int v) { _prjStale = v; }
  void set_depStale(int v) { depIdx_isMod = v; }
  void set_printing(int v) { _printing = v; }
  int get_joiStale() const { return _joiStale; }
  int get_prjStale() const { return _prjStale; }
  bool has_sel();
  bool vis_joi(int i);
  bool vis_mem(int m);
  bool in_win(long double x, long double y) const;
  int chk_nMem(int i);
  void set_angles(long double azimuth, long double elevation);
  long double get_azimuth() const { return _azimuth; }
  long double get_elevation() const { return _elevation; }
  // Changes of the model or the view seen by a running paint.
  unsigned long get_gen() const { return _gen; }
  // Changes of the view alone (turn, zoom, pan, size): a drawing note is given once for each.
  unsigned long get_viewGen() const { return _viewGen; }

  // ---- projection (pltView_prj.cpp)
  void ini_viewMatrix();
  void rot_pnt(const point& in, point& out) const;
  bool prj_perspective(point& p) const;
  void set_distPerspective(long double f);
  long double get_distPerspective() const { return distPerspective; }
  void prj_joi();
  bool fit_scale();
  // The box of the section solids shown (turned to the view, with the perspective when persp,
  // before scaling) of every member the plane and section filters let through; false when no
  // solid is shown.
  bool solid_box(point& lo, point& hi, bool persp);
  // What the solid points of a pass depend on besides the model's changes and the view rows.
  unsigned long solid_sig() const;
  void apply_scale();
  void translate(long double dx, long double dy);
  void apply_zoom();
  void zoom(long double x, long double y);
  void set_zoomFactor(long double f) { _zoomFactor = f; }
  bool prj_model();
  bool sort_depth();
  void view_all();
  long double get_scale() const { return _scale; }
  const point& get_offset() const { return _offset; }
  // Screen point of global p as a joint is projected.
  void glb2scrn(const point& p, point& out) const;
  // Point p of member m's local frame (origin at its first joint) to the screen, in place.
  void loc2scrn(int m, const point& base, point& p);
  // The member's local end offsets: the start one onto the first n/2 points, the end one onto
  // the rest (section outlines, start end first).
  void add_memOfs(int m, point* pts, int n);
  // Screen position of joint i as drawn: deformed when the deformed shape is shown, else the
  // projected one.
  const point* joi_scrn(int i) const;
  int eye_warnings() const { return _eyeWarn; }
  // solid_box's pass runs the solid drawers for their points alone: they may stop there.
  bool measuring() const { return _measuring; }

  // ---- navigation and view commands (pltView_nav.cpp)
  // Moves the picture by dx, dy pixels (y up): no new projection, no new depth order.
  void pan(int dx, int dy);
  // Turns the elevation by de when it is the larger, else the azimuth by da (radians).
  void rotate(long double da, long double de);
  // Zooms the device box (x0, y0)..(x1, y1), y down, to the window, at most ZOOM_WIN_MAX
  // times; false, changing nothing, for a box of no size.
  bool zoom_win(int x0, int y0, int x1, int y1);
  long double get_zoomFactor() const { return _zoomFactor; }
  // View > All, View > Zoom's start, View > Isometric.
  void cm_viewAll();
  void cm_viewZoom();
  void cm_isometric();
  // Find marks on the visible joints and members named text (on), or cleared (off); the
  // counts marked.
  void find_label(bool on, const char* text, int* nJoi, int* nMem);
  // The DXF pass: every visible member in depth order as lines (entities) or, with blocks,
  // through its section solid, the members without one added to bare; the members drawn
  // (pltDxf.cpp).
  int dxf_pass(dxf& out, bool blocks, std::vector<int>* bare = nullptr);
  // The lines of members mems (entities); the members drawn.
  int dxf_lines(dxf& out, const std::vector<int>& mems);
  // A member's lines: one, a plate's edges, a tetrahedron's six; 0 when it has no place.
  int dxf_memLines(dxf& out, int m);

  // ---- visibility filters (pltView_vis.cpp)
  void upd_joiVis();
  void upd_memVis();
  void def_elevation(const point& n, const point& p0, long double t);
  void sho_allPlnJoi();
  void tog_secSho(const char* name);
  void sho_allSec();
  void inv_secSho();
  void upd_secVis();

  // ---- deformed shape (pltView_def.cpp)
  void find_deformedJoint_extremes();
  void cal_joiRot();
  void find_defCtlPnt();
  void plot_defCurve(int m);
  bool shows_deformed() const;

  // ---- paint loop and primitives (pltView_paint.cpp)
  int Paint();
  void plot_node(int i);
  void mark_selJoi(int i, int flag);
  void mark_selMem(int m, bool on);
  void sho_arr(int local, int kind, int axis, int member, long double value, const point& base,
               int textAlign, const char* text);
  // The frame and its caption lines on white grounds; reserve: only the caption lines'
  // places are taken, so that the labels drawn before them keep off.
  void plot_label(bool reserve = false);
  void winLabel(int line, int align, const char* text, bool reserve = false);
  // A caption line (of LINE_LEN) wider than the window loses words at its end, marked " ..".
  void fit_words(char* text);
  // Whether a caption line of text stands whole inside the frame.
  bool caption_fits(const char* text);
  // The global axes at the origin, arrows and letters.
  void plot_globalAxes();
  // The top left and size of caption line `line` of text; false for a line there is not.
  bool label_at(int line, int align, const char* text, int& x, int& y, int& w, int& h);
  // The box View All fits the model into (y up): inside the frame, between the caption's
  // lines, every line counted whether shown or not, so that a pick or a message that adds one
  // does not move the model. Where that would leave the model less than a third of the frame's
  // height, the whole frame.
  void fit_area(int& x1, int& y1, int& x2, int& y2);
  // The caption's count of the labels left out.
  static void hidden_note(char* out, size_t size, int n);
  void plot_wave();
  static bool cut_level(const point& a, const point& b, long double level, long double& x,
                        long double& y);
  // Is any plot paint running (user input waits for its end)?
  static bool painting();

  // ---- member lines, deformed curves, patches (pltView_mem.cpp)
  bool plot_memOfs(int m);
  void plot_mem(int m);
  void plotPatch(const Polygon& pol, colorRef c, int outline);
  // Section solid of member m; false when none stands for it (its line is drawn then).
  bool plot_section(int m);
  // Whether members are drawn as section solids (the thickness setting).
  bool shows_solids() const;

  // ---- section solids (pltSolid*.cpp): each drawer tells whether it drew or wrote a solid
  bool plot_secAng(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secBox(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secChn(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secPgd(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secPip(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secPri(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secTee(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secWfl(int m, const secProStruct& s, long double L, const point& o, colorRef c);
  bool plot_secPla(int m, const point& o, colorRef c);
  bool plot_secTet(int m, colorRef c);
  static void rect_secPnts(long double x, long double a, long double b, point out[4]);

  // ---- member labels, results and member-load arrows (pltLabels.cpp)
  void plot_elemLabels(int m);
  void add_label(int x, int& y, const char* text, const char* key = nullptr);
  void add_realLabel(int x, int& y, int highlight, long double v, int d, const char* key,
                     const char* unit);
  void add_valLabel(int x, int& y, long double v, int d, const char* key, const char* unit);
  void add_intLabel(int x, int& y, int v, const char* key);
  // v: Fx, Fy, Fz, Mx, My, Mz; kind memLoaTyp::CONC or DIST; at a + d along the member.
  void sho_memLoa(int m, const long double v[6], const point& base, int kind, long double a,
                  long double d);
  // The text colour; the previous one back (black without a canvas).
  colorRef set_color(colorRef c);

  // ---- small drawing operations on screen points (pltView_paint.cpp)
  void move_to(long double x, long double y);
  void line_to(long double x, long double y);
  void line_xy(long double x1, long double y1, long double x2, long double y2);
  // A label at p (its top left), moved off the texts and marks of the picture or left out;
  // prio above 0 places it first and draws it always (see LABEL_MARK_PRIO).
  void txt_at(const point& p, const char* text, colorRef c, long double prio = 0);
  // A label of the last picture as drawn: its top left (y up), size, colour, and whether it
  // was highlighted (placed first, always drawn).
  struct drawnTxt {
    int x, y, w, h;
    colorRef clr;
    bool prio;
    std::string text;
  };
  const std::vector<drawnTxt>& get_drawnTxt() const { return _drawnTxt; }
  // The labels the last picture left out for want of room.
  int get_nHidden() const { return _labels.hidden(); }
  // The box the model is drawn in, inside the frame (x1, y1, x2, y2, y up, both ends in).
  void model_box(int& x1, int& y1, int& x2, int& y2) const;
  // The caption lines of the last picture, as drawn: their boxes, y up.
  const std::vector<drawnTxt>& get_caption() const { return _caption; }

  // The display records.
  vieSetDD _VSDD;
  plnSetDD _SPDD;
  joiSetDD _SJDD;
  memSetDD _SMDD;
  loaSetDD _SLDD;

  // Projected points and orders (1-based).
  genvec<point> prjAsn, _defProj, _dep, _ctlPnt, _ctlPrj;
  genvec<long double> _joiRot;
  genvec<int> _depIdx;
  genvec<int> _joiOnScr, _joiInPln, _memVis, _memBySec, _secSho;
  int _nFreeJoi = 0;
  // The running DXF export's writer: solids become blocks in global coordinates.
  dxf* _dxfOut = nullptr;
  // Navigation modes of the mouse (set by navigation, read by the drawing).
  int _panMode = 0, _rotMode = 0, _zoomWinMode = 0, _dragging = 0;
  // A pan or rotate drag is under way: the picture is drawn light (no solids, no labels).
  bool dragging() const { return _dragging && (_panMode || _rotMode); }

 private:
  bool arrow2scrn(int local, int axis, int member, const point& base, point& p);
  void draw_arrHead(bool silhouette, bool away, bool firstDashed, int kmin, int kmax,
                    const point& tip, const point* ring);
  void seg_pnt(const point& a, const point& b);
  bool paint_once();
  // ---- the labels' queue (pltView_txt.cpp): texts wait for the lines, then are placed.
  // The box text takes with its top left at x, y.
  pltLblQueue::box txt_box(int x, int y, const char* text);
  // The count of labels left out goes on the first caption line at the left that keeps
  // clear of the caption and of the highlighted labels; the labels under it give way.
  void place_hiddenNote();
  void draw_txts();
  bool changed_since(unsigned long gen, unsigned long glob, int nJoi, int nMem) const;

  pltCanvas _dc;
  std::function<void()> _clear, _repaint;
  txtDoc* _txtDoc;
  Model* _model;
  int _printing = 0;
  long double _azimuth, _elevation;
  long double distPerspective = 1.0L;
  point _prjOrigin, _offset, _boxMin, _boxMax, _defMin, _defMax;
  point _r0, _r1, _d;
  int _prjStale = 1, depIdx_isMod = 1, _vmStale = 1, _joiStale = 1, _rescale = 1;
  int _viewAllPending = 1;
  // The character height of the last canvas: a fit made without one keeps off the caption.
  int _fitCh = 0;
  long double _zoomFactor = 1.0L, _scale = 1.0L;
  int _width = 0, _height = 0;
  int _eyeWarn = 0;
  unsigned long _gen = 0, _viewGen = 0;
  long double _curX = 0, _curY = 0;  // the pen's place, for clipping
  bool _pending = false;
  int _solidOf = 0;  // the member whose solid the last plot_section drew
  // solid_box's pass: loc2scrn widens the box by every point it takes.
  bool _measuring = false, _measPersp = false, _measured = false;
  point _measLo, _measHi;
  // The turned solid points of the last pass without perspective, for the passes that follow
  // while the model, the view rows and the plane filter stay (the fit after the eye, a zoom):
  // the drawers need not run again.
  std::vector<point> _solidPts;
  bool _keepSolidPts = false, _solidPtsOK = false;
  unsigned long _solidPtsSig = 0, _solidPtsModGen = 0;
  point _solidPtsRows[3];
  colorRef _txtClr = CLR_BLACK;
  // The texts and joint marks of the picture being painted; on while its labels are drawn.
  pltLblQueue _labels;
  bool _placing = false;
  std::vector<drawnTxt> _drawnTxt, _caption;
  int _hiddenLine = 0;
  // The tail of the last arrow sho_arr drew, and whether it drew one.
  point _arrTail;
  bool _arrDrawn = false;
  // The priority sho_arr gives its text (the global axes' letters).
  long double _arrTxtPrio = 0;
  // A distributed load between its start and end call: per component whether the start value
  // was zero, and where its start arrow's tail (or the member point) lies.
  int _loaZero[6] = {1, 1, 1, 1, 1, 1};
  point _loaPnt[6];
  // 1: the pass of unmarked members, 2: the pass of marked ones, drawn over them.
  int _memPass = 1;
};

// Advances on every change of any plot view's model; a running paint compares it.
unsigned long plt_modGen();
// A number no view has had for its view yet: a new window never repeats an old one's series
// of drawing notes.
unsigned long next_viewGen();
