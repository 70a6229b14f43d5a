// What the library asks of the window, in tests that have none.
#include "library/library_needs.h"

double Explorer_PreviewTempo() {
  return 0;
}
