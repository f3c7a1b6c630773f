// A unit of the values layer reaching up to the document: the build must refuse it.
#include "PdfValues.h"

#include "PdfDocument.h"
