#include "AnnotationNames.h"

namespace AnnotationNames
{

// Built with the shared names, before anything that registers itself at load.
#define PW_DEFINE_ANNOTATION_NAME(id, text) __attribute__((init_priority(1000))) const Orv::CString id(text);
PW_ANNOTATION_NAME_LIST(PW_DEFINE_ANNOTATION_NAME)
#undef PW_DEFINE_ANNOTATION_NAME

} // namespace AnnotationNames
