// The card that ends a file (END, 990, ENDDATA, FINISH): a file without it may have been cut
// short, its last cards lost without a word.
#pragma once

class txtDoc;

// Warns at the last line of doc, and counts as input lost, when its file holds lines but not the
// end card of its format: SACS and StruCAD3D END as the last card, ROSAP 990 as the last card,
// bulk data ENDDATA, STAAD FINISH.
void chk_endCard(txtDoc* doc);
