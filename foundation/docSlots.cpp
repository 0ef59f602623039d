// The frame's eight model and eight document slots as plain core state, and the save of
// modified documents that an abort offers.
#include "foundation/docSlots.h"

#include "foundation/Global.h"
#include "foundation/Message.h"

namespace {
// Static storage starts both tables all null, and a null entry is what marks a slot as free.
Model* modelSlots[N_SLOTS];
txtDoc* docSlots[N_SLOTS];
DocSaver docSaver = nullptr;

// True means the index, say -1 or N_SLOTS, was reported as a bug and the table must not be
// touched.
bool bad_slot(const char* op, int i) {
  if (i >= 0 && i < N_SLOTS) return false;
  fmt_msgBuf("%s( %d): domain", op, i);
  Msg.bug();
  return true;
}
}  // namespace

Model* get_modelSlot(int i) { return bad_slot("get_modelSlot", i) ? nullptr : modelSlots[i]; }

void set_modelSlot(int i, Model* m) {
  if (!bad_slot("set_modelSlot", i)) modelSlots[i] = m;
}

txtDoc* get_docSlot(int i) { return bad_slot("get_docSlot", i) ? nullptr : docSlots[i]; }

void set_docSlot(int i, txtDoc* d) {
  if (!bad_slot("set_docSlot", i)) docSlots[i] = d;
}

// The lowest free index, or -1 when all are taken; set_modelSlot would report that -1 and store
// nothing.
int free_modelSlot() {
  for (int i = 0; i < N_SLOTS; ++i)
    if (!modelSlots[i]) return i;
  return -1;
}

Model* model_ofDoc(const txtDoc* d) {
  if (!d || !modelHooks.inpDoc) return nullptr;
  for (Model* m : modelSlots)
    if (m && modelHooks.inpDoc(m) == d) return m;
  // Tried last, so that a current model held in no slot is still found.
  Model* cur = get_curModel();
  return cur && modelHooks.inpDoc(cur) == d ? cur : nullptr;
}

void set_curOfDoc(txtDoc* d) {
  if (Model* m = model_ofDoc(d))
    set_curModel(m);
  else
    set_curDoc(d);
}

int free_docSlot() {
  for (int i = 0; i < N_SLOTS; ++i)
    if (!docSlots[i]) return i;
  return -1;
}

void set_docSaver(DocSaver f) { docSaver = f; }

// One document's failure does not stop the rest; only those docSaver returns nonzero for are
// counted.
int save_modifiedDocs() {
  if (!docSaver) return 0;
  int n = 0;
  for (txtDoc* d : docSlots)
    if (d && docSaver(d)) ++n;
  return n;
}
