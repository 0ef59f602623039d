// Runs a modal dialog; tests answer it in place of a person.
#pragma once

#include <functional>

class QDialog;

// QDialog::Accepted or Rejected.
int run_dialog(QDialog& dlg);
// In place of exec: gets the dialog after its set-up and returns how it ended (the answerer
// presses the buttons itself, e.g. through accept()). Null puts back exec.
void set_dialogAnswerer(std::function<int(QDialog&)> f);
