#include "PdfParsingParamsImpl.h"

#include "ClassRegistration.h"

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CPdfParsingParamsImpl, L"Pagewright.PdfParsingParams");
