// Program-wide state of the allowable stresses (analysis/allowable.cpp); the operations
// themselves are Model members (model/Model.h, section "allowable stresses").
#pragma once

// Clears the warnings and reports given once per program run, so that a test can watch one
// being given.
void reset_allowFlags();
