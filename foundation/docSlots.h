// The frame's registry of open models and text documents, kept in the core so that a run
// without a window, and Message::abort, can reach them.
#pragma once

class Model;
class txtDoc;

constexpr int N_SLOTS = 8;

// Slots are numbered 0 to 7; a bad index is a bug report (null / nothing set).
Model* get_modelSlot(int i);
void set_modelSlot(int i, Model* m);
txtDoc* get_docSlot(int i);
void set_docSlot(int i, txtDoc* d);
// First free slot, or -1 when all eight are taken.
int free_modelSlot();
int free_docSlot();

// The model whose input the document is, or null: a model in a slot, else the current one (a
// model being made opens its windows before it has a slot).
Model* model_ofDoc(const txtDoc* d);
// Makes the document current, with its model when it is one's input.
void set_curOfDoc(txtDoc* d);

// Saves one document when it is modified, keeping the file on disk as its "~" backup;
// 1 when saved. The text document module installs it (install_txtDoc).
using DocSaver = int (*)(txtDoc* d);
void set_docSaver(DocSaver f);
// Saves every modified document in the slots (the Yes of an abort); returns how many were saved.
int save_modifiedDocs();
