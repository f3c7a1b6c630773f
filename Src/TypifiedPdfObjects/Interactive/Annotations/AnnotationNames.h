#pragma once

// The PDF names of annotation and form keys. Used by the annotation and form wrappers.

#include "Orv/String.h"

// Names of annotation and form keys beyond the library's shared vocabulary (PdfNames).
namespace AnnotationNames
{

#define PW_ANNOTATION_NAME_LIST(PW_ITEM)                                                                     \
    PW_ITEM(AnnotStates, "AnnotStates")                                                                      \
    PW_ITEM(Cap, "Cap")                                                                                      \
    PW_ITEM(CO, "CO")                                                                                        \
    PW_ITEM(CP, "CP")                                                                                        \
    PW_ITEM(DR, "DR")                                                                                        \
    PW_ITEM(DV, "DV")                                                                                        \
    PW_ITEM(FixedPrint, "FixedPrint")                                                                        \
    PW_ITEM(FontFauxing, "FontFauxing")                                                                      \
    PW_ITEM(LL, "LL")                                                                                        \
    PW_ITEM(LLE, "LLE")                                                                                      \
    PW_ITEM(LLO, "LLO")                                                                                      \
    PW_ITEM(Lock, "Lock")                                                                                    \
    PW_ITEM(MaxLen, "MaxLen")                                                                                \
    PW_ITEM(MN, "MN")                                                                                        \
    PW_ITEM(Movie, "Movie")                                                                                  \
    PW_ITEM(Off, "Off")                                                                                      \
    PW_ITEM(Opt, "Opt")                                                                                      \
    PW_ITEM(Path, "Path")                                                                                    \
    PW_ITEM(RV, "RV")                                                                                        \
    PW_ITEM(Sound, "Sound")                                                                                  \
    PW_ITEM(SV, "SV")                                                                                        \
    PW_ITEM(ThreeDA, "3DA")                                                                                  \
    PW_ITEM(ThreeDB, "3DB")                                                                                  \
    PW_ITEM(ThreeDD, "3DD")                                                                                  \
    PW_ITEM(ThreeDI, "3DI")                                                                                  \
    PW_ITEM(ThreeDV, "3DV")                                                                                  \
    PW_ITEM(TI, "TI")                                                                                        \
    PW_ITEM(Vertices, "Vertices")                                                                            \
    PW_ITEM(XFA, "XFA")

#define PW_DECLARE_ANNOTATION_NAME(id, text) extern const Orv::CString id;
PW_ANNOTATION_NAME_LIST(PW_DECLARE_ANNOTATION_NAME)
#undef PW_DECLARE_ANNOTATION_NAME

} // namespace AnnotationNames
