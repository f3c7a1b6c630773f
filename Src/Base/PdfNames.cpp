/*
 * Defines the name constants and the lookup tables that pair PDF text with numbers. The constants
 * and the command table are expanded from macro lists, so an entry added to a list appears here
 * without further edits; the other tables are written out by hand. A number is stored in its row
 * and need not be the row's position. The null text ends a table, not the 0 beside it, since 0 is
 * also an ordinary value in many tables.
 */
#include "PdfNames.h"

namespace PdfNames
{

// Built by one initialiser, in list order, before anything that registers itself at load.
#define PW_DEFINE_PDF_NAME(id, text) __attribute__((init_priority(1000))) const Orv::CString id(text);
// The header's extern declarations, seen first, give these const objects external linkage; without
// them each would be private to this file and its users elsewhere would not link.
PW_PDF_NAME_LIST(PW_DEFINE_PDF_NAME)
#undef PW_DEFINE_PDF_NAME

const CStringToEnumItem PdfCommandsTable[] = {
#define PW_PDF_COMMAND_ROW(id, text) {text, PdfCommand_##id},
    PW_PDF_COMMAND_LIST(PW_PDF_COMMAND_ROW)
#undef PW_PDF_COMMAND_ROW
        {nullptr, 0},
};

// The numbers repeat the header's PdfName_ enumerators by hand, so the two must change together:
// WMode is 3 in both.
const CStringToEnumItem PdfNamesTable[] = {
    {"CIDInit", 0}, {"ProcSet", 1}, {"CIDSystemInfo", 2}, {"WMode", 3}, {nullptr, 0},
};

// Counting starts at 1, so 0 stands for no state; None is a real state with the value 7.
const CStringToEnumItem AnnotationStateTable[] = {
    {"Marked", 1},    {"Unmarked", 2},  {"Accepted", 3}, {"Rejected", 4},
    {"Cancelled", 5}, {"Completed", 6}, {"None", 7},     {nullptr, 0},
};

const CStringToEnumItem AnnotationStateModelTable[] = {
    {"Marked", 1},
    {"Review", 2},
    {nullptr, 0},
};

// The value 20 is skipped, so value and row position part after Widget: Screen sits in row 20,
// counted from 0, but has the value 21. Search by the stored number; do not index the table with
// it.
const CStringToEnumItem AnnotationSubTypeTable[] = {
    {"Text", 0},
    {"Link", 1},
    {"FreeText", 2},
    {"Line", 3},
    {"Square", 4},
    {"Circle", 5},
    {"Polygon", 6},
    {"PolyLine", 7},
    {"Highlight", 8},
    {"Underline", 9},
    {"Squiggly", 10},
    {"StrikeOut", 11},
    {"Stamp", 12},
    {"Caret", 13},
    {"Ink", 14},
    {"Popup", 15},
    {"FileAttachment", 16},
    {"Sound", 17},
    {"Movie", 18},
    {"Widget", 19},
    {"Screen", 21},
    {"PrinterMark", 22},
    {"TrapNet", 23},
    {"Watermark", 24},
    {"3D", 25},
    {"Redact", 26},
    {nullptr, 0},
};

const CStringToEnumItem LinkDestinationTable[] = {
    {"XYZ", 0},  {"Fit", 1},   {"FitH", 2},  {"FitV", 3},  {"FitR", 4},
    {"FitB", 5}, {"FitBH", 6}, {"FitBV", 7}, {nullptr, 0},
};

const CStringToEnumItem ActionTypeTable[] = {
    {"GoTo", 0},        {"GoToR", 1},      {"GoToE", 2},       {"Launch", 3},      {"Thread", 4},
    {"URI", 5},         {"Sound", 6},      {"Movie", 7},       {"Hide", 8},        {"Named", 9},
    {"SubmitForm", 10}, {"ResetForm", 11}, {"ImportData", 12}, {"JavaScript", 13}, {"SetOCGState", 14},
    {"Rendition", 15},  {"Trans", 16},     {"GoTo3DView", 17}, {nullptr, 0},
};

// PDF treats Compatible as another name for Normal, yet it has its own value here, so a test for
// normal blending has to accept both 0 and 1.
const CStringToEnumItem StandardSeparableBlendModeTable[] = {
    {"Normal", 0},     {"Compatible", 1},  {"Multiply", 2},   {"Screen", 3},    {"Overlay", 4},
    {"Darken", 5},     {"Lighten", 6},     {"ColorDodge", 7}, {"ColorBurn", 8}, {"HardLight", 9},
    {"SoftLight", 10}, {"Difference", 11}, {"Exclusion", 12}, {nullptr, 0},
};

const CStringToEnumItem AnnotationITTable[] = {
    {"FreeText", 0},
    {"FreeTextCallout", 1},
    {"FreeTextTypeWriter", 2},
    {nullptr, 0},
};

// PDF assumes None when the entry is absent, and that is 1 here, not the zero value.
const CStringToEnumItem AnnotationSyTypeTable[] = {
    {"P", 0},
    {"None", 1},
    {nullptr, 0},
};

const CStringToEnumItem AnnotationReplyTypeTable[] = {
    {"R", 0},
    {"Group", 1},
    {nullptr, 0},
};

const CStringToEnumItem MarkedArtifactSubtypeTable[] = {
    {"Header", 0},
    {"Footer", 1},
    {"Watermark", 2},
    {nullptr, 0},
};

// Full and short spellings share a value, so FlateDecode and Fl both give 3. The order within a
// pair varies (CCF stands before CCITTFaxDecode, AHx after ASCIIHexDecode), so a search by value
// would give a mixture of long and short names; the two write tables below avoid that. JBIG2Decode
// is 6 although it stands after the rows for 7.
const CStringToEnumItem FilterTypeTable[] = {
    {"ASCIIHexDecode", 0},
    {"AHx", 0},
    {"ASCII85Decode", 1},
    {"A85", 1},
    {"LZWDecode", 2},
    {"LZW", 2},
    {"FlateDecode", 3},
    {"Fl", 3},
    {"RunLengthDecode", 4},
    {"RL", 4},
    {"CCF", 5},
    {"CCITTFaxDecode", 5},
    {"DCT", 7},
    {"DCTDecode", 7},
    {"JBIG2Decode", 6},
    {"JPXDecode", 8},
    {"Crypt", 9},
    {nullptr, 0},
};

// One full name for each value from 0 to 9, so a search by value has a single answer.
const CStringToEnumItem NormalImageFilterTypeWriteTable[] = {
    {"ASCIIHexDecode", 0},  {"ASCII85Decode", 1},  {"LZWDecode", 2}, {"FlateDecode", 3},
    {"RunLengthDecode", 4}, {"CCITTFaxDecode", 5}, {"DCTDecode", 7}, {"JBIG2Decode", 6},
    {"JPXDecode", 8},       {"Crypt", 9},          {nullptr, 0},
};

// The short names PDF allows in inline images. JBIG2Decode, JPXDecode and Crypt may not be used
// there, so 6, 8 and 9 have no row, and data under those filters needs another one before it can
// be written inline.
const CStringToEnumItem InlineImageFilterTypeWriteTable[] = {
    {"AHx", 0}, {"A85", 1}, {"LZW", 2}, {"Fl", 3}, {"RL", 4}, {"CCF", 5}, {"DCT", 7}, {nullptr, 0},
};

// Numbering starts at 1, which leaves 0 free to mean no key.
const CStringToEnumItem EmbeddedFileKeyTable[] = {
    {"F", 1}, {"UF", 2}, {"DOS", 3}, {"Mac", 4}, {"Unix", 5}, {nullptr, 0},
};

const CStringToEnumItem ColorSpaceTypeTable[] = {
    {"DeviceGray", 0}, {"DeviceRGB", 1}, {"DeviceCMYK", 2}, {"CalGray", 3},    {"CalRGB", 4},   {"Lab", 5},
    {"ICCBased", 6},   {"Indexed", 7},   {"Pattern", 8},    {"Separation", 9}, {"DeviceN", 10}, {nullptr, 0},
};

const CStringToEnumItem InlineImageColorSpaceReadTable[] = {
    {"G", 0},          {"DeviceGray", 0}, {"RGB", 1},     {"DeviceRGB", 1}, {"CMYK", 2},
    {"DeviceCMYK", 2}, {"I", 7},          {"Indexed", 7}, {nullptr, 0},
};

// Short spellings only, one for each value; 3 to 6 and 8 to 10 have no inline form here.
const CStringToEnumItem InlineImageColorSpaceWriteTable[] = {
    {"G", 0}, {"RGB", 1}, {"CMYK", 2}, {"I", 7}, {nullptr, 0},
};

const CStringToEnumItem XObjectTypeTable[] = {
    {"Image", 0},
    {"Form", 1},
    {"PS", 2},
    {nullptr, 0},
};

const CStringToEnumItem GroupXObjectTypeTable[] = {
    {"Transparency", 0},
    {nullptr, 0},
};

const CStringToEnumItem DerivingMaskMethodTypeTable[] = {
    {"Alpha", 0},
    {"Luminosity", 1},
    {nullptr, 0},
};

const CStringToEnumItem FontObjectTypeTable[] = {
    {"Type1", 0}, {"MMType1", 1}, {"TrueType", 2}, {"Type3", 3}, {"Type0", 4}, {nullptr, 0},
};

// PDF stores this setting as an integer from 0 to 6, and the values agree with it: 2 places the
// caption below the icon. Renumbering a row would break that match.
const CStringToEnumItem PdfDict_AppearanceCharacteristics_TextPosition_Table[] = {
    {"NoIcon", 0},       {"NoCaption", 1},   {"CaptionBelow", 2},    {"CaptionAbove", 3},
    {"CaptionRight", 4}, {"CaptionLeft", 5}, {"CaptionOverlaid", 6}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_BorderStyle_BorderStyle_Table[] = {
    {"Solid", 0}, {"Dashed", 1}, {"Beveled", 2}, {"Inset", 3}, {"Underline", 4}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_DigitalSignature_SubFilter_Table[] = {
    {"adbe.x509.rsa_sha1", 0},  {"adbe.pkcs7.detached", 1}, {"adbe.pkcs7.sha1", 2},
    {"ETSI.CAdES.detached", 3}, {"ETSI.RFC3161", 4},        {nullptr, 0},
};

const CStringToEnumItem PdfDict_DigitalSignature_PIN_Table[] = {
    {"Password", 0},
    {"Fingerprint", 1},
    {nullptr, 0},
};

// The version names are /1.2, names that look like numbers.
const CStringToEnumItem PdfDict_DocMDP_Version_Table[] = {
    {"1.2", 0},
    {nullptr, 0},
};

const CStringToEnumItem PdfDict_FieldMDP_ActionName_Table[] = {
    {"All", 0},
    {"Include", 1},
    {"Exclude", 2},
    {nullptr, 0},
};

const CStringToEnumItem PdfDict_FieldMDP_Version_Table[] = {
    {"1.2", 0},
    {nullptr, 0},
};

// Always (A), PDF's default, comes last so that the older values keep theirs.
const CStringToEnumItem PdfDict_IconFit_A_Table[] = {
    {"B", 0}, {"S", 1}, {"N", 2}, {"A", 3}, {nullptr, 0},
};

// PDF's default is proportional scaling, P, which is 1 here; a zero value means A.
const CStringToEnumItem PdfDict_IconFit_ScalingType_Table[] = {
    {"A", 0},
    {"P", 1},
    {nullptr, 0},
};

// Usage rights are /UR3 since PDF 1.6, which reads as UR too; UR, the later row, is the name written.
const CStringToEnumItem PdfDict_SignatureReference_TransformMethod_Table[] = {
    {"DocMDP", 0}, {"UR3", 1}, {"UR", 1}, {"FieldMDP", 2}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_SignatureReference_DigestMethod_Table[] = {
    {"MD5", 0}, {"SHA1", 1}, {"SHA256", 2}, {"SHA384", 3}, {"SHA512", 4}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_URTransformParams_DocumentUsageRights_Table[] = {
    {"FullSave", 0},
    {nullptr, 0},
};

// The usage-rights tables number their words separately, so a number is useful only with its own
// table: Import is 4 here but 3 for forms and embedded files, and Online is 6 here but 8 for
// forms.
const CStringToEnumItem PdfDict_URTransformParams_AnnotationUsageRights_Table[] = {
    {"Create", 0}, {"Delete", 1}, {"Modify", 2},      {"Copy", 3},  {"Import", 4},
    {"Export", 5}, {"Online", 6}, {"SummaryView", 7}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_URTransformParams_FormUsageRights_Table[] = {
    {"Add", 0},           {"Delete", 1},           {"FillIn", 2},
    {"Import", 3},        {"Export", 4},           {"SubmitStandalone", 5},
    {"SpawnTemplate", 6}, {"BarcodePlaintext", 7}, {"Online", 8},
    {nullptr, 0},
};

const CStringToEnumItem PdfDict_URTransformParams_SignatureUsageRights_Table[] = {
    {"Modify", 0},
    {nullptr, 0},
};

const CStringToEnumItem PdfDict_URTransformParams_EmbeddedFilesUsageRughts_Table[] = {
    {"Create", 0}, {"Delete", 1}, {"Modify", 2}, {"Import", 3}, {nullptr, 0},
};

// PDF gives T the same meaning as P, but they keep separate values, 4 and 3, so code that handles
// one must handle the other as well.
const CStringToEnumItem PdfDict_WidgetAnnotation_HighlightningMode_Table[] = {
    {"N", 0}, {"I", 1}, {"O", 2}, {"P", 3}, {"T", 4}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_Fields_FieldType_Table[] = {
    {"Btn", 0}, {"Tx", 1}, {"Ch", 2}, {"Sig", 3}, {nullptr, 0},
};

const CStringToEnumItem PdfDict_Target_Relationship_Table[] = {
    {"P", 0},
    {"C", 1},
    {nullptr, 0},
};

const CStringToEnumItem PdfDict_OptionalContentConfigurationDictionaries_Table[] = {
    {"ON", 0},
    {"OFF", 1},
    {nullptr, 0},
};

// PDF assumes Unspecified when the entry is absent; that is the last value, 4, and has to be set
// explicitly.
const CStringToEnumItem PdfDict_FileSpecificationAFRelationship_Table[] = {
    {"Source", 0}, {"Data", 1}, {"Alternative", 2}, {"Supplement", 3}, {"Unspecified", 4}, {nullptr, 0},
};

} // namespace PdfNames
