/*
 * Gives the library one vocabulary for PDF text: string constants for names, integer tokens for
 * operators and keywords, and tables that pair names with numbers. Two macro lists drive it. The
 * command list produces both the token enumeration and PdfCommandsTable, so a token is also a row
 * index; the name list produces the declarations, their count and their definitions. The remaining
 * tables are only declared here, and the empty enumerations at the end give their numbers distinct
 * types. Changing a row's number therefore changes what a value of the matching type means.
 */
#pragma once

// The library's PDF name and keyword constants, and the token values of the lexer. Used by nearly every
// layer.

#include "PdfColorSpaceType.h"
#include "PdfFilterType.h"
#include "PdfNamesList.h"
#include "PdfPageDest.h"
#include "StringToEnumFastConverter.h"

#include "Orv/String.h"

// The operators and keywords of content streams, CMap files and the file structure, in the order of
// their token values: PW_ITEM(identifier, text).
#define PW_PDF_COMMAND_LIST(PW_ITEM)                                                                         \
    PW_ITEM(BT, "BT")                                                                                        \
    PW_ITEM(ET, "ET")                                                                                        \
    PW_ITEM(Tc, "Tc")                                                                                        \
    PW_ITEM(Tw, "Tw")                                                                                        \
    PW_ITEM(Tz, "Tz")                                                                                        \
    PW_ITEM(TL, "TL")                                                                                        \
    PW_ITEM(Tf, "Tf")                                                                                        \
    PW_ITEM(Tr, "Tr")                                                                                        \
    PW_ITEM(Ts, "Ts")                                                                                        \
    PW_ITEM(Td, "Td")                                                                                        \
    PW_ITEM(TD, "TD")                                                                                        \
    PW_ITEM(Tm, "Tm")                                                                                        \
    PW_ITEM(TStar, "T*")                                                                                     \
    PW_ITEM(Tj, "Tj")                                                                                        \
    PW_ITEM(Quote, "'")                                                                                      \
    PW_ITEM(DoubleQuote, "\"")                                                                               \
    PW_ITEM(TJ, "TJ")                                                                                        \
    PW_ITEM(CS, "CS")                                                                                        \
    PW_ITEM(cs, "cs")                                                                                        \
    PW_ITEM(SC, "SC")                                                                                        \
    PW_ITEM(SCN, "SCN")                                                                                      \
    PW_ITEM(sc, "sc")                                                                                        \
    PW_ITEM(scn, "scn")                                                                                      \
    PW_ITEM(G, "G")                                                                                          \
    PW_ITEM(g, "g")                                                                                          \
    PW_ITEM(RG, "RG")                                                                                        \
    PW_ITEM(rg, "rg")                                                                                        \
    PW_ITEM(K, "K")                                                                                          \
    PW_ITEM(k, "k")                                                                                          \
    PW_ITEM(R, "R")                                                                                          \
    PW_ITEM(true, "true")                                                                                    \
    PW_ITEM(false, "false")                                                                                  \
    PW_ITEM(dict, "dict")                                                                                    \
    PW_ITEM(begin, "begin")                                                                                  \
    PW_ITEM(begincmap, "begincmap")                                                                          \
    PW_ITEM(def, "def")                                                                                      \
    PW_ITEM(begincodespacerange, "begincodespacerange")                                                      \
    PW_ITEM(endcodespacerange, "endcodespacerange")                                                          \
    PW_ITEM(beginbfchar, "beginbfchar")                                                                      \
    PW_ITEM(endbfchar, "endbfchar")                                                                          \
    PW_ITEM(beginbfrange, "beginbfrange")                                                                    \
    PW_ITEM(endbfrange, "endbfrange")                                                                        \
    PW_ITEM(endcmap, "endcmap")                                                                              \
    PW_ITEM(CMapName, "CMapName")                                                                            \
    PW_ITEM(currentdict, "currentdict")                                                                      \
    PW_ITEM(defineresource, "defineresource")                                                                \
    PW_ITEM(pop, "pop")                                                                                      \
    PW_ITEM(end, "end")                                                                                      \
    PW_ITEM(q, "q")                                                                                          \
    PW_ITEM(cm, "cm")                                                                                        \
    PW_ITEM(BI, "BI")                                                                                        \
    PW_ITEM(ID, "ID")                                                                                        \
    PW_ITEM(EI, "EI")                                                                                        \
    PW_ITEM(gs, "gs")                                                                                        \
    PW_ITEM(J, "J")                                                                                          \
    PW_ITEM(w, "w")                                                                                          \
    PW_ITEM(M, "M")                                                                                          \
    PW_ITEM(d, "d")                                                                                          \
    PW_ITEM(i, "i")                                                                                          \
    PW_ITEM(l, "l")                                                                                          \
    PW_ITEM(S, "S")                                                                                          \
    PW_ITEM(c, "c")                                                                                          \
    PW_ITEM(h, "h")                                                                                          \
    PW_ITEM(f, "f")                                                                                          \
    PW_ITEM(F, "F")                                                                                          \
    PW_ITEM(re, "re")                                                                                        \
    PW_ITEM(n, "n")                                                                                          \
    PW_ITEM(findresource, "findresource")                                                                    \
    PW_ITEM(Do, "Do")                                                                                        \
    PW_ITEM(WStar, "W*")                                                                                     \
    PW_ITEM(ri, "ri")                                                                                        \
    PW_ITEM(BDC, "BDC")                                                                                      \
    PW_ITEM(EMC, "EMC")                                                                                      \
    PW_ITEM(b, "b")                                                                                          \
    PW_ITEM(bStar, "b*")                                                                                     \
    PW_ITEM(v, "v")                                                                                          \
    PW_ITEM(fStar, "f*")                                                                                     \
    PW_ITEM(y, "y")                                                                                          \
    PW_ITEM(BStar, "B*")                                                                                     \
    PW_ITEM(W, "W")                                                                                          \
    PW_ITEM(m, "m")                                                                                          \
    PW_ITEM(Q, "Q")                                                                                          \
    PW_ITEM(B, "B")                                                                                          \
    PW_ITEM(j, "j")                                                                                          \
    PW_ITEM(BMC, "BMC")                                                                                      \
    PW_ITEM(s, "s")                                                                                          \
    PW_ITEM(BX, "BX")                                                                                        \
    PW_ITEM(sh, "sh")                                                                                        \
    PW_ITEM(EX, "EX")                                                                                        \
    PW_ITEM(obj, "obj")                                                                                      \
    PW_ITEM(stream, "stream")                                                                                \
    PW_ITEM(endstream, "endstream")                                                                          \
    PW_ITEM(endobj, "endobj")                                                                                \
    PW_ITEM(null, "null")                                                                                    \
    PW_ITEM(startxref, "startxref")                                                                          \
    PW_ITEM(xref, "xref")                                                                                    \
    PW_ITEM(trailer, "trailer")

// The library's PDF names, each without its leading slash (PdfNames::Length is "Length").
namespace PdfNames
{

// A declaration only, so including this header creates no strings. The single definitions are
// initialised at an early priority, which lets objects built later in the same image's loading use
// the names.
#define PW_DECLARE_PDF_NAME(id, text) extern const Orv::CString id;
PW_PDF_NAME_LIST(PW_DECLARE_PDF_NAME)
#undef PW_DECLARE_PDF_NAME

#define PW_COUNT_PDF_NAME(id, text) +1
constexpr int NameConstantCount = 0 PW_PDF_NAME_LIST(PW_COUNT_PDF_NAME);
#undef PW_COUNT_PDF_NAME

// The names the lexer recognises in CMap files.
enum TPdfNameToken : int
{
    // These numbers are written out and must equal the rows of PdfNamesTable, because neither is
    // derived from the other; a name added here needs its row there.
    PdfName_CIDInit = 0,
    PdfName_ProcSet = 1,
    PdfName_CIDSystemInfo = 2,
    PdfName_WMode = 3,
};

// The value of a command lexeme: the position of its text in PdfCommandsTable.
enum TPdfCommandToken : int
{
// The prefix makes each identifier of the list usable: true and false are C++ keywords and could
// not be enumerators by themselves, while PdfCommand_true can. It also keeps very short
// identifiers from clashing with other names in this namespace.
#define PW_PDF_COMMAND_TOKEN(id, text) PdfCommand_##id,
    // Numbering starts at 0 and follows the list: BT is 0, ET 1, Tc 2 and TStar 12. An entry
    // inserted in the middle moves up each later token, and the table moves with it, but a raw
    // number stored elsewhere does not. PdfCommandCount, which follows the last entry, comes out
    // as the number of commands without the table's terminator row.
    PW_PDF_COMMAND_LIST(PW_PDF_COMMAND_TOKEN)
#undef PW_PDF_COMMAND_TOKEN
        PdfCommandCount
};

using Pagewright::CStringToEnumItem;

// Name tables, each ended by a row with a null name.
extern const CStringToEnumItem PdfNamesTable[];
// Row and token agree, so PdfCommandsTable[PdfCommand_TStar] is row 12, with the text T*.
// Identifier and text differ where the operator is not a valid C++ identifier. The array has no
// bound in this declaration, so sizeof cannot be applied to it; a loop stops at the null text or
// at PdfCommandCount.
extern const CStringToEnumItem PdfCommandsTable[];
// In PDF, Marked and Unmarked belong to the Marked state model and the other five states to
// Review, so a state has to be read and written together with its model.
extern const CStringToEnumItem AnnotationStateTable[];
extern const CStringToEnumItem AnnotationStateModelTable[];
// The largest value is 26, and there are also 26 named rows, but only because one number is
// skipped. An array indexed by these values needs 27 elements.
extern const CStringToEnumItem AnnotationSubTypeTable[];
// The name decides how many operands follow it in a destination array: none after Fit, three after
// XYZ, four after FitR.
extern const CStringToEnumItem LinkDestinationTable[];
extern const CStringToEnumItem ActionTypeTable[];
// Separable modes only. Hue, Saturation, Color and Luminosity are valid PDF blend modes without a
// row here, so a name missing from this table is not necessarily an invalid one.
extern const CStringToEnumItem StandardSeparableBlendModeTable[];
extern const CStringToEnumItem AnnotationITTable[];
extern const CStringToEnumItem AnnotationSyTypeTable[];
// PDF assumes R when the entry is absent, which agrees with the zero value.
extern const CStringToEnumItem AnnotationReplyTypeTable[];
// Watermark is 2 here but 24 in AnnotationSubTypeTable: one word names both an artifact and an
// annotation, so the numbers must not be exchanged.
extern const CStringToEnumItem MarkedArtifactSubtypeTable[];
// Accepts long and short filter names alike, so the value does not tell which spelling was read.
extern const CStringToEnumItem FilterTypeTable[];
// Covers the same values as FilterTypeTable, with one long name for each.
extern const CStringToEnumItem NormalImageFilterTypeWriteTable[];
// Covers fewer values than FilterTypeTable, so a search by value can end at the terminator; the
// caller has to be ready for that.
extern const CStringToEnumItem InlineImageFilterTypeWriteTable[];
// These are dictionary keys rather than name values, and one file specification can hold several
// of them at once.
extern const CStringToEnumItem EmbeddedFileKeyTable[];
// Holds family names. A family such as ICCBased or Indexed is written in PDF as an array, and the
// name found here is its first element.
extern const CStringToEnumItem ColorSpaceTypeTable[];
// An inline image may also use the name of a colour space from the resources. Such a name matches
// no row, so a failed lookup here does not prove that the image is damaged.
extern const CStringToEnumItem InlineImageColorSpaceReadTable[];
extern const CStringToEnumItem InlineImageColorSpaceWriteTable[];
extern const CStringToEnumItem XObjectTypeTable[];
// Even with a single row the lookup is useful: it separates a transparency group, 0, from an
// unknown name, -1.
extern const CStringToEnumItem GroupXObjectTypeTable[];
extern const CStringToEnumItem DerivingMaskMethodTypeTable[];
// Covers fonts that text can select directly. The descendants of a Type0 font are CIDFontType0 or
// CIDFontType2 in PDF, and neither has a row here.
extern const CStringToEnumItem FontObjectTypeTable[];
extern const CStringToEnumItem PdfDict_AppearanceCharacteristics_TextPosition_Table[];
extern const CStringToEnumItem PdfDict_BorderStyle_BorderStyle_Table[];
// The dots are part of each name, so the whole text has to be matched. ETSI.RFC3161 denotes a
// document time-stamp, not an ordinary signature.
extern const CStringToEnumItem PdfDict_DigitalSignature_SubFilter_Table[];
extern const CStringToEnumItem PdfDict_DigitalSignature_PIN_Table[];
extern const CStringToEnumItem PdfDict_DocMDP_Version_Table[];
// Include and Exclude work on a list of field names that PDF requires beside them; All needs no
// list.
extern const CStringToEnumItem PdfDict_FieldMDP_ActionName_Table[];
extern const CStringToEnumItem PdfDict_FieldMDP_Version_Table[];
extern const CStringToEnumItem PdfDict_IconFit_A_Table[];
extern const CStringToEnumItem PdfDict_IconFit_ScalingType_Table[];
// UR3 and UR both give 1, so the spelling that was read cannot be recovered from the value.
extern const CStringToEnumItem PdfDict_SignatureReference_TransformMethod_Table[];
extern const CStringToEnumItem PdfDict_SignatureReference_DigestMethod_Table[];
// PDF stores the rights of each group as an array of names, so one dictionary can grant several
// rights and each element is looked up by itself.
extern const CStringToEnumItem PdfDict_URTransformParams_DocumentUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_AnnotationUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_FormUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_SignatureUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_EmbeddedFilesUsageRughts_Table[];
extern const CStringToEnumItem PdfDict_WidgetAnnotation_HighlightningMode_Table[];
// A field without a type of its own inherits its parent's, so a missing type has to be resolved
// through the parents before it counts as unknown.
extern const CStringToEnumItem PdfDict_Fields_FieldType_Table[];
extern const CStringToEnumItem PdfDict_Target_Relationship_Table[];
extern const CStringToEnumItem PdfDict_OptionalContentConfigurationDictionaries_Table[];
// The relationships added by PDF 2.0, such as FormData and Schema, have no row and are unknown to
// this table.
extern const CStringToEnumItem PdfDict_FileSpecificationAFRelationship_Table[];

} // namespace PdfNames

namespace Pagewright
{

// The enumerations of the other tables; their values are the tables' row values, -1 for a name that is
// in no row.
enum TAnnotationState : int
{
};
// With no enumerators listed, a value is made by casting a table's number. The fixed int type
// makes that valid for any int, -1 included; in an empty enumeration without it, such a cast would
// be undefined.
enum TAnnotationStateModel : int
{
};
// Converts to int implicitly, but not from int or from another of these types. This keeps an
// action number, say, from being passed as an annotation type without a cast.
enum TAnnotationType : int
{
};
enum TActionType : int
{
};
enum TStandardSeparableBlendMode : int
{
};
enum TAnnotationIT : int
{
};
enum TAnnotationSyType : int
{
};
enum TAnnotationReplyType : int
{
};
// Spelled differently from MarkedArtifactSubtypeTable, so a text search for one does not find the
// other.
enum TMarkedArtefaceSubtype : int
{
};
// A zero-initialised value matches no key, because the rows run from 1 to 5.
enum TEmbeddedFileKey : int
{
};
enum TXObjectType : int
{
};
enum TGroupXObjectType : int
{
};
enum TDerivingMaskMethodType : int
{
};
enum TPdfDict_AppearanceCharacteristics_TextPosition : int
{
};
enum TPdfDict_BorderStyle_BorderStyle : int
{
};
enum TPdfDict_DigitalSignature_SubFilter : int
{
};
enum TPdfDict_DigitalSignature_PIN : int
{
};
enum TPdfDict_DocMDP_Version : int
{
};
enum TPdfDict_FieldMDP_ActionName : int
{
};
enum TPdfDict_FieldMDP_Version : int
{
};
enum TPdfDict_IconFit_A : int
{
};
enum TPdfDict_IconFit_ScalingType : int
{
};
enum TPdfDict_SignatureReference_TransformMethod : int
{
};
enum TPdfDict_SignatureReference_DigestMethod : int
{
};
// Each group of rights has a type of its own because the numbers overlap: 0 is FullSave here,
// Create for annotations and embedded files, Add for forms and Modify for signatures.
enum TPdfDict_URTransformParams_DocumentUsageRights : int
{
};
enum TPdfDict_URTransformParams_AnnotationUsageRights : int
{
};
enum TPdfDict_URTransformParams_FormUsageRights : int
{
};
enum TPdfDict_URTransformParams_SignatureUsageRights : int
{
};
enum TPdfDict_URTransformParams_EmbeddedFilesUsageRughts : int
{
};
enum TPdfDict_WidgetAnnotation_HighlightningMode : int
{
};
enum TPdfDict_Fields_FieldType : int
{
};
enum TPdfDict_Target_Relationship : int
{
};
// Not a truth value: ON is 0 and OFF is 1, so used directly as a condition it would give the
// opposite of what its name suggests. Compare it with the number instead.
enum TPdfDict_OptionalContentConfigurationDictionaries : int
{
};
// Zero is a real value, Source, so a cleared variable does not mean that no relationship was
// given.
enum TPdfDict_FileSpecificationAFRelationship : int
{
};

} // namespace Pagewright
