// A client of the installed headers only: every enumeration that the published interfaces take or give
// has values a client can name.

#include "IAcroForm.h"
#include "IActionDict.h"
#include "IAnnotationSubtypes.h"
#include "IColorSpacesDict.h"
#include "IContentItems.h"
#include "IDecodeParamsDict.h"
#include "IDigitalSignature.h"
#include "IExtGState.h"
#include "IFileSpecification.h"
#include "IFontsDict.h"
#include "IFormFields.h"
#include "IInlineImage.h"
#include "IOptionalContent.h"
#include "IResourcesDict.h"
#include "ISignatureReference.h"
#include "IXObjectObject.h"

using namespace Pagewright;

// These checks run at compile time: a renamed enumerator or a changed value stops the build. The
// names are compared with integers without a qualifier or a cast, which a scoped enumeration would
// not allow.
static_assert(ftFlate == 3);
static_assert(csPattern == 8);
static_assert(AnnotationStateMarked == 1);
static_assert(AnnotationStateModelMarked == 1);
static_assert(AnnotationLink == 1);
static_assert(ActionGoToR == 1);
static_assert(BlendModeCompatible == 1);
static_assert(AnnotationITFreeTextCallout == 1);
static_assert(AnnotationSyNone == 1);
static_assert(ReplyTypeGroup == 1);
static_assert(ArtefactSubtypeFooter == 1);
static_assert(EmbeddedFileF == 1);
static_assert(XObjectTypeForm == 1);
static_assert(MaskMethodLuminosity == 1);
static_assert(FontObjectMMType1 == 1);
static_assert(IconOnly == 1);
static_assert(BorderStyleDashed == 1);
static_assert(SubFilterPkcs7Detached == 1);
static_assert(AuthTypeFingerprint == 1);
static_assert(FieldMDPInclude == 1);
static_assert(IconScaleWhenSmaller == 1);
static_assert(IconScalingProportional == 1);
static_assert(TransformUR == 1);
static_assert(DigestSHA1 == 1);
static_assert(AnnotationRightDelete == 1);
static_assert(FormRightDelete == 1);
static_assert(EmbeddedFileRightDelete == 1);
static_assert(HighlightInvert == 1);
static_assert(FieldTypeText == 1);
static_assert(TargetRelationshipChild == 1);
static_assert(BaseStateOFF == 1);
static_assert(AFRelationshipData == 1);
// From here on the value checked is 0, which is also what a zero-initialised variable of the
// enumeration holds.
static_assert(GroupXObjectTransparency == 0);
static_assert(DocMDPVersion1_2 == 0);
static_assert(FieldMDPVersion1_2 == 0);
static_assert(DocumentRightFullSave == 0);
static_assert(SignatureRightModify == 0);

// An enumeration value goes where an interface takes one.
void MakeForm(IResourcesDict& resources)
{
    // Compiling this call is the whole test, since main never makes it. The enumerator must be
    // accepted as the second argument without a cast.
    resources.GetOrCreateXObject("Fm1", XObjectTypeForm);
}

// The assertions have done their work by the time this runs; a run only shows that the program
// links and starts.
int main()
{
    return 0;
}
