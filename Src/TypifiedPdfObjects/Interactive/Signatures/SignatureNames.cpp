#include "SignatureNames.h"

namespace SignatureNames
{

// Built with the shared names, before anything that registers itself at load.
#define PW_DEFINE_SIGNATURE_NAME(id, text) __attribute__((init_priority(1000))) const Orv::CString id(text);
PW_SIGNATURE_NAME_LIST(PW_DEFINE_SIGNATURE_NAME)
#undef PW_DEFINE_SIGNATURE_NAME

} // namespace SignatureNames
