// Stands in for the list calculation until it is written.
#include "Tavilon.h"

void Tavilon::Calculate() {}
