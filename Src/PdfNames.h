/*
 * Declares the shared vocabulary for PDF text: name constants, token numbers for operators and
 * keywords, and tables that pair names with enumeration values. Two lists written as macros drive
 * the first two; each use defines a small macro, expands the list with it and undefines it again.
 * An added row therefore reaches the declarations, the count and the token values together. The
 * tables are only declared here, and their row values are meant to be read as the enumerations in
 * the second half.
 */
#pragma once

#include "PdfNamesList.h"
#include "StringToEnumFastConverter.h"

#include "Orv/String.h"

// The operators and keywords of content streams, CMap files and the file structure, in the order of
// their token values: X(identifier, text).
#define PW_PDF_COMMAND_LIST(X)                                                                               \
    X(BT, "BT")                                                                                              \
    X(ET, "ET")                                                                                              \
    X(Tc, "Tc")                                                                                              \
    X(Tw, "Tw")                                                                                              \
    X(Tz, "Tz")                                                                                              \
    X(TL, "TL")                                                                                              \
    X(Tf, "Tf")                                                                                              \
    X(Tr, "Tr")                                                                                              \
    X(Ts, "Ts")                                                                                              \
    X(Td, "Td")                                                                                              \
    X(TD, "TD")                                                                                              \
    X(Tm, "Tm")                                                                                              \
    X(TStar, "T*")                                                                                           \
    X(Tj, "Tj")                                                                                              \
    X(Quote, "'")                                                                                            \
    X(DoubleQuote, "\"")                                                                                     \
    X(TJ, "TJ")                                                                                              \
    X(CS, "CS")                                                                                              \
    X(cs, "cs")                                                                                              \
    X(SC, "SC")                                                                                              \
    X(SCN, "SCN")                                                                                            \
    X(sc, "sc")                                                                                              \
    X(scn, "scn")                                                                                            \
    X(G, "G")                                                                                                \
    X(g, "g")                                                                                                \
    X(RG, "RG")                                                                                              \
    X(rg, "rg")                                                                                              \
    X(K, "K")                                                                                                \
    X(k, "k")                                                                                                \
    X(R, "R")                                                                                                \
    X(true, "true")                                                                                          \
    X(false, "false")                                                                                        \
    X(dict, "dict")                                                                                          \
    X(begin, "begin")                                                                                        \
    X(begincmap, "begincmap")                                                                                \
    X(def, "def")                                                                                            \
    X(begincodespacerange, "begincodespacerange")                                                            \
    X(endcodespacerange, "endcodespacerange")                                                                \
    X(beginbfchar, "beginbfchar")                                                                            \
    X(endbfchar, "endbfchar")                                                                                \
    X(beginbfrange, "beginbfrange")                                                                          \
    X(endbfrange, "endbfrange")                                                                              \
    X(endcmap, "endcmap")                                                                                    \
    X(CMapName, "CMapName")                                                                                  \
    X(currentdict, "currentdict")                                                                            \
    X(defineresource, "defineresource")                                                                      \
    X(pop, "pop")                                                                                            \
    X(end, "end")                                                                                            \
    X(q, "q")                                                                                                \
    X(cm, "cm")                                                                                              \
    X(BI, "BI")                                                                                              \
    X(ID, "ID")                                                                                              \
    X(EI, "EI")                                                                                              \
    X(gs, "gs")                                                                                              \
    X(J, "J")                                                                                                \
    X(w, "w")                                                                                                \
    X(M, "M")                                                                                                \
    X(d, "d")                                                                                                \
    X(i, "i")                                                                                                \
    X(l, "l")                                                                                                \
    X(S, "S")                                                                                                \
    X(c, "c")                                                                                                \
    X(h, "h")                                                                                                \
    X(f, "f")                                                                                                \
    X(F, "F")                                                                                                \
    X(re, "re")                                                                                              \
    X(n, "n")                                                                                                \
    X(findresource, "findresource")                                                                          \
    X(Do, "Do")                                                                                              \
    X(WStar, "W*")                                                                                           \
    X(ri, "ri")                                                                                              \
    X(BDC, "BDC")                                                                                            \
    X(EMC, "EMC")                                                                                            \
    X(b, "b")                                                                                                \
    X(bStar, "b*")                                                                                           \
    X(v, "v")                                                                                                \
    X(fStar, "f*")                                                                                           \
    X(y, "y")                                                                                                \
    X(BStar, "B*")                                                                                           \
    X(W, "W")                                                                                                \
    X(m, "m")                                                                                                \
    X(Q, "Q")                                                                                                \
    X(B, "B")                                                                                                \
    X(j, "j")                                                                                                \
    X(BMC, "BMC")                                                                                            \
    X(s, "s")                                                                                                \
    X(BX, "BX")                                                                                              \
    X(sh, "sh")                                                                                              \
    X(EX, "EX")                                                                                              \
    X(obj, "obj")                                                                                            \
    X(stream, "stream")                                                                                      \
    X(endstream, "endstream")                                                                                \
    X(endobj, "endobj")                                                                                      \
    X(null, "null")                                                                                          \
    X(startxref, "startxref")                                                                                \
    X(xref, "xref")                                                                                          \
    X(trailer, "trailer")

// The library's PDF names, each without its leading slash (PdfNames::Length is "Length").
namespace PdfNames
{

// Gives a declaration only; each constant needs exactly one definition in a source file. The
// constants are objects and not literals, so static initialisers in other source files cannot
// count on their being built already.
#define PW_DECLARE_PDF_NAME(id, text) extern const Orv::CString id;
// Expands to one declaration per row: a row (Length, "Length") becomes extern const Orv::CString
// Length. The text is not used in this expansion, but the macro must still take it, since the list
// passes two arguments.
PW_PDF_NAME_LIST(PW_DECLARE_PDF_NAME)
#undef PW_DECLARE_PDF_NAME

#define PW_COUNT_PDF_NAME(id, text) +1
constexpr int NameConstantCount = 0 PW_PDF_NAME_LIST(PW_COUNT_PDF_NAME);
#undef PW_COUNT_PDF_NAME

// The names the lexer recognises in CMap files.
enum TPdfNameToken : int
{
    // The values are written out, so a name added later does not shift the others. The prefix is
    // needed because an unscoped enumeration puts its names straight into the namespace, next to
    // the name constants.
    PdfName_CIDInit = 0,
    PdfName_ProcSet = 1,
    PdfName_CIDSystemInfo = 2,
    PdfName_WMode = 3,
};

// The value of a command lexeme: the position of its text in PdfCommandsTable.
enum TPdfCommandToken : int
{
// Pastes the row's identifier onto a prefix, which lets words such as true and false serve as
// rows, since PdfCommand_true is an ordinary identifier. Texts with signs that no identifier may
// hold get a spelled name: "T*" is PdfCommand_TStar.
#define PW_PDF_COMMAND_TOKEN(id, text) PdfCommand_##id,
    // Values count up from 0 in list order: BT is 0, ET is 1, TStar is 12 and trailer, the last,
    // is 96, so PdfCommandCount is 97. A row put in the middle renumbers all that follow, and
    // PdfCommandsTable has to follow the same order. Case matters: Td is 9 and TD is 10.
    PW_PDF_COMMAND_LIST(PW_PDF_COMMAND_TOKEN)
#undef PW_PDF_COMMAND_TOKEN
        PdfCommandCount
};

using Pagewright::CStringToEnumItem;

// Name tables, each ended by a row with a null name.
extern const CStringToEnumItem PdfNamesTable[];
// Indexed by token as well as searched by text, so row 12 has to be "T*". The array's size is not
// known from this declaration and sizeof cannot be used on it; walk to the null row, or use
// PdfCommandCount for the commands.
extern const CStringToEnumItem PdfCommandsTable[];
// From here on each table belongs to an enumeration below, mostly of a similar name and in the
// same order. Unlike the command tokens, the values come from the rows and not from a list in this
// header.
extern const CStringToEnumItem AnnotationStateTable[];
extern const CStringToEnumItem AnnotationStateModelTable[];
// Goes with TAnnotationType, whose name leaves out the "Sub".
extern const CStringToEnumItem AnnotationSubTypeTable[];
// Goes with TPageDestType; the two stand at the same place in the order of tables and enumerations
// though their names differ.
extern const CStringToEnumItem LinkDestinationTable[];
extern const CStringToEnumItem ActionTypeTable[];
// Separable modes blend each colour component by itself. Hue, Saturation, Color and Luminosity are
// not of this kind in PDF, so a lookup meant for any blend mode has to deal with them apart.
extern const CStringToEnumItem StandardSeparableBlendModeTable[];
extern const CStringToEnumItem AnnotationITTable[];
extern const CStringToEnumItem AnnotationSyTypeTable[];
extern const CStringToEnumItem AnnotationReplyTypeTable[];
// Goes with TMarkedArtefaceSubtype, which is spelled differently; a search for one name does not
// find the other.
extern const CStringToEnumItem MarkedArtifactSubtypeTable[];
// Shares TFilterType with the two write tables that follow, so a value read through one table can
// be written through another.
extern const CStringToEnumItem FilterTypeTable[];
// Kept apart from the inline table because the short filter names, such as /Fl for /FlateDecode,
// are allowed only in inline images. Writing an ordinary image stream with them would give a file
// that other readers may refuse.
extern const CStringToEnumItem NormalImageFilterTypeWriteTable[];
// PDF does not allow JBIG2, JPX or Crypt filters in inline images, so an image that uses one of
// them cannot be written inline as it stands.
extern const CStringToEnumItem InlineImageFilterTypeWriteTable[];
extern const CStringToEnumItem EmbeddedFileKeyTable[];
// Shares TColorSpaceType with the two inline tables below.
extern const CStringToEnumItem ColorSpaceTypeTable[];
// Inline images may use short colour space names, /G for /DeviceGray or /I for /Indexed, and full
// ones as well. Reading can therefore meet two spellings of one value, which is why reading and
// writing do not have to use the same rows.
extern const CStringToEnumItem InlineImageColorSpaceReadTable[];
// For writing, a value has to lead to a single spelling. An inline colour space may also be a name
// from the page's resources, which is no fixed name and cannot come from a table.
extern const CStringToEnumItem InlineImageColorSpaceWriteTable[];
extern const CStringToEnumItem XObjectTypeTable[];
extern const CStringToEnumItem GroupXObjectTypeTable[];
extern const CStringToEnumItem DerivingMaskMethodTypeTable[];
extern const CStringToEnumItem FontObjectTypeTable[];
extern const CStringToEnumItem PdfDict_AppearanceCharacteristics_TextPosition_Table[];
extern const CStringToEnumItem PdfDict_BorderStyle_BorderStyle_Table[];
extern const CStringToEnumItem PdfDict_DigitalSignature_SubFilter_Table[];
extern const CStringToEnumItem PdfDict_DigitalSignature_PIN_Table[];
// PDF writes this version as a name, /1.2, and not as a number, so it is matched as text like the
// other names.
extern const CStringToEnumItem PdfDict_DocMDP_Version_Table[];
extern const CStringToEnumItem PdfDict_FieldMDP_ActionName_Table[];
// A table of its own beside the DocMDP one, with its own enumeration; the values of the two must
// not be mixed even where the texts agree.
extern const CStringToEnumItem PdfDict_FieldMDP_Version_Table[];
extern const CStringToEnumItem PdfDict_IconFit_A_Table[];
extern const CStringToEnumItem PdfDict_SignatureReference_TransformMethod_Table[];
extern const CStringToEnumItem PdfDict_SignatureReference_DigestMethod_Table[];
// PDF gives usage rights as arrays of names, so one lookup yields one right. The values are row
// values and not bit flags, so they cannot be joined with a bitwise or unless they are turned into
// bits first. The same holds for the three tables after it that list rights of forms, signatures
// and annotations.
extern const CStringToEnumItem PdfDict_URTransformParams_DocumentUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_AnnotationUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_FormUsageRights_Table[];
extern const CStringToEnumItem PdfDict_URTransformParams_SignatureUsageRights_Table[];
// Goes with TPdfDict_URTransformParams_EmbeddedFilesUsageRughts; the spelling is part of both
// names, so the definition and each use must match it.
extern const CStringToEnumItem PdfDict_URTransformParams_EmbeddedFilesUsageRughts_Table[];
extern const CStringToEnumItem PdfDict_WidgetAnnotation_HighlightningMode_Table[];
// A field may inherit its type from a parent field, so a field without an entry of its own has to
// be looked up through its parents before this table is used.
extern const CStringToEnumItem PdfDict_Fields_FieldType_Table[];
extern const CStringToEnumItem PdfDict_Target_Relationship_Table[];
extern const CStringToEnumItem PdfDict_OptionalContentConfigurationDictionaries_Table[];
extern const CStringToEnumItem PdfDict_FileSpecificationAFRelationship_Table[];

} // namespace PdfNames

namespace Pagewright
{

// The filter kinds; -1 stands for a name that is no filter's.
enum TFilterType : int
{
    // The numbers are fixed by hand and stand in the rows of three tables, so changing one means
    // changing the rows too. There is no enumerator for -1: test for it before using the value as
    // an index or in a switch.
    ftASCIIHex = 0,
    ftASCII85 = 1,
    // In PDF, LZW and Flate data may also have a predictor applied, given in the decode
    // parameters; undoing the compression alone does not yet give the data then.
    ftLZW = 2,
    ftFlate = 3,
    ftRunLength = 4,
    // Fax and JBIG2 data decode to image samples of one bit each, in contrast to the general
    // filters above.
    ftCCITTFax = 5,
    ftJBIG2 = 6,
    // DCT (JPEG) and JPX (JPEG 2000) are lossy image codings as a rule, so decoding and encoding
    // again can change the samples.
    ftDCT = 7,
    ftJPX = 8,
    // Stands for a decryption step and not for a compression, so it has nothing to unpack.
    ftCrypt = 9,
};

// The families differ in how many numbers make a colour, so code that reads operands or samples
// has to ask the space and not assume three. As with the filters, -1 has no enumerator.
enum TColorSpaceType : int
{
    // The three device spaces are complete with their name alone and take 1, 3 and 4 components.
    csDeviceGray = 0,
    csDeviceRGB = 1,
    csDeviceCMYK = 2,
    // From here to csICCBased the space is an array with parameters, so the name only tells the
    // family and the rest has to be read from the array.
    csCalGray = 3,
    csCalRGB = 4,
    csLab = 5,
    // The number of components is the /N of the profile stream; it cannot be told from this value.
    csICCBased = 6,
    // One component, an index into a colour table over a base space; the base has to be resolved
    // to get a colour.
    csIndexed = 7,
    // A colour here is a pattern, with components before it only when an uncoloured tiling pattern
    // is painted.
    csPattern = 8,
    // One tint for one named colourant, with an alternate space for devices that lack it.
    csSeparation = 9,
    // As many tints as colourants are named in the array, so the count again comes from the file.
    csDeviceN = 10,
};

// The enumerations of the other tables; their values are the tables' row values, -1 for a name that is
// in no row.
enum TAnnotationState : int
{
};
// Empty like the others here, but usable: the fixed type int lets it hold each row value and -1.
// Without ": int" the range of an empty enumeration would be too small for them, and casting such
// a value would be undefined.
enum TAnnotationStateModel : int
{
};
// Row values become this type only by a cast, since an int does not convert to an enumeration by
// itself; the way back to int needs none.
enum TAnnotationType : int
{
};
// Takes its values from LinkDestinationTable.
enum TPageDestType : int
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
// Takes its values from MarkedArtifactSubtypeTable.
enum TMarkedArtefaceSubtype : int
{
};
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
enum TFontObjectType : int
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
// A type separate from TPdfDict_FieldMDP_Version, so the compiler refuses one where the other is
// expected, although both are plain integers underneath.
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
enum TPdfDict_SignatureReference_TransformMethod : int
{
};
enum TPdfDict_SignatureReference_DigestMethod : int
{
};
// Holds one right at a time; a set of rights needs a container or a mask built by the caller.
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
enum TPdfDict_OptionalContentConfigurationDictionaries : int
{
};
// Having no enumerators, this type gives a switch no named cases and the compiler no missing ones
// to warn about; compare with the values in the table's rows.
enum TPdfDict_FileSpecificationAFRelationship : int
{
};

} // namespace Pagewright
