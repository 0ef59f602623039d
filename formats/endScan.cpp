// The one end of every scan: the checks at a file's end and what the reader did not take,
// said after its last line whatever the format (Model::get_moreLines calls it once).
#include "formats/endCard.h"
#include "model/Model.h"

void Model::end_scan() {
  chk_endCard(_inpDocPtr);
  _notTaken.report();
}
