// The program's one start-up install: fills every hook table through which a lower library
// reaches a higher one. The program's main and every test program's main call it first.
#pragma once

// Installs, in this order: the text documents' saver, the model's ways back from the foundation,
// the readers and writers, the analysis, and the List reports of the native statements.
// Calling it again puts the same tables back (a test that replaced one restores it so).
void install_all();
