/*
 * Checks the PDF name constants and the lookups that turn names into enumeration values and back.
 * The larger tests build a plain std::map from the same data and require the converter or the trie
 * to agree with it, also for near misses such as prefixes and changed case. Smaller tests fix
 * single answers that callers can see, among them which name wins when several rows share a value.
 * The tables end with a row whose name is null, and the loops here rely on that.
 */
#include "EnumStringConvertor.h"
#include "PdfNames.h"
#include "StructureTypes.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace Pagewright;

// Adding or removing a name stops the build here until the number is updated; the count of 507 in
// the first test has to change with it.
static_assert(PdfNames::NameConstantCount == 507);
static_assert(PdfNames::PdfCommandCount == 97);

TEST(PdfNamesTest, ConstantsHoldTheirNames)
{
    // These are constants whose identifier differs from the text, such as WidthAbbreviation for
    // "W", and names that differ only in case, such as CL and Cl or xref and XRef, where a mix-up
    // would be easy to miss.
    const std::pair<const Orv::CString*, const char*> renamed[] = {
        {&PdfNames::Ascii85Decode, "ASCII85Decode"},
        {&PdfNames::Ascii85DecodeAbbreviation, "A85"},
        {&PdfNames::AsciiHexDecode, "ASCIIHexDecode"},
        {&PdfNames::AsciiHexDecodeAbbreviation, "AHx"},
        {&PdfNames::BitsPerComponentAbbreviation, "BPC"},
        {&PdfNames::ColorSpaceAbbreviation, "CS"},
        {&PdfNames::DecodeAbbreviation, "D"},
        {&PdfNames::DecodeParmsAbbreviation, "DP"},
        {&PdfNames::FilterAbbreviation, "F"},
        {&PdfNames::FlateDecodeAbbreviation, "Fl"},
        {&PdfNames::HeightAbbreviation, "H"},
        {&PdfNames::ImageMaskAbbreviation, "IM"},
        {&PdfNames::InterpolateAbbreviation, "I"},
        {&PdfNames::LZWDecodeAbbreviation, "LZW"},
        {&PdfNames::RunLengthDecodeAbbreviation, "RL"},
        {&PdfNames::WidthAbbreviation, "W"},
        {&PdfNames::CL, "CL"},
        {&PdfNames::Cl, "Cl"},
        {&PdfNames::MediaBox, "MediaBox"},
        {&PdfNames::Mediabox, "Mediabox"},
        {&PdfNames::xref, "xref"},
        {&PdfNames::XRef, "XRef"},
        {&PdfNames::ca, "ca"},
        {&PdfNames::CA, "CA"},
        {&PdfNames::null, "null"},
        {&PdfNames::DevDepGS_UCR, "DevDepGS_UCR"},
        {&PdfNames::XYZ, "XYZ"},
    };
    for (const auto& [constant, text] : renamed)
        EXPECT_EQ(*constant, text);

    // Every other constant is named after its text.
    int count = 0;
    // Compares a constant with its listed text, and with its own identifier unless it is one of
    // the respelled ones. Abbreviations are recognised by the word in their identifier, so a new
    // constant with a respelled name needs an exception here as well.
    const auto check = [&count](const Orv::CString& constant, const char* identifier, const char* text)
    {
        ++count;
        EXPECT_EQ(constant, text);
        if (std::string(identifier).find("Abbreviation") == std::string::npos &&
            std::string(identifier) != "Ascii85Decode" && std::string(identifier) != "AsciiHexDecode")
        {
            EXPECT_EQ(constant, identifier);
        }
    };
// The identifier is used twice, as the constant and as text: MediaBox becomes
// check(PdfNames::MediaBox, "MediaBox", text). The semicolon belongs to the macro because the list
// places the expansions one after another.
#define PW_CHECK_PDF_NAME(id, text) check(PdfNames::id, #id, text);
    PW_PDF_NAME_LIST(PW_CHECK_PDF_NAME)
#undef PW_CHECK_PDF_NAME
    EXPECT_EQ(count, 507);
}

// Pairs a table with its own name, so that a failure inside the shared loop tells which table it
// came from.
struct TableCase
{
    const char* name;
    const CStringToEnumItem* table;
};

// EveryTableConvertsBothWays sees only the tables listed here, so a new table has to be added to
// be covered.
const TableCase tables[] = {
#define PW_TABLE(t)                                                                                          \
    {                                                                                                        \
#t, PdfNames::t                                                                                      \
    }
    PW_TABLE(PdfNamesTable),
    PW_TABLE(PdfCommandsTable),
    PW_TABLE(AnnotationStateTable),
    PW_TABLE(AnnotationStateModelTable),
    PW_TABLE(AnnotationSubTypeTable),
    PW_TABLE(LinkDestinationTable),
    PW_TABLE(ActionTypeTable),
    PW_TABLE(StandardSeparableBlendModeTable),
    PW_TABLE(AnnotationITTable),
    PW_TABLE(AnnotationSyTypeTable),
    PW_TABLE(AnnotationReplyTypeTable),
    PW_TABLE(MarkedArtifactSubtypeTable),
    PW_TABLE(FilterTypeTable),
    PW_TABLE(NormalImageFilterTypeWriteTable),
    PW_TABLE(InlineImageFilterTypeWriteTable),
    PW_TABLE(EmbeddedFileKeyTable),
    PW_TABLE(ColorSpaceTypeTable),
    PW_TABLE(InlineImageColorSpaceReadTable),
    PW_TABLE(InlineImageColorSpaceWriteTable),
    PW_TABLE(XObjectTypeTable),
    PW_TABLE(GroupXObjectTypeTable),
    PW_TABLE(DerivingMaskMethodTypeTable),
    PW_TABLE(FontObjectTypeTable),
    PW_TABLE(PdfDict_AppearanceCharacteristics_TextPosition_Table),
    PW_TABLE(PdfDict_BorderStyle_BorderStyle_Table),
    PW_TABLE(PdfDict_DigitalSignature_SubFilter_Table),
    PW_TABLE(PdfDict_DigitalSignature_PIN_Table),
    PW_TABLE(PdfDict_DocMDP_Version_Table),
    PW_TABLE(PdfDict_FieldMDP_ActionName_Table),
    PW_TABLE(PdfDict_FieldMDP_Version_Table),
    PW_TABLE(PdfDict_IconFit_A_Table),
    PW_TABLE(PdfDict_IconFit_ScalingType_Table),
    PW_TABLE(PdfDict_SignatureReference_TransformMethod_Table),
    PW_TABLE(PdfDict_SignatureReference_DigestMethod_Table),
    PW_TABLE(PdfDict_URTransformParams_DocumentUsageRights_Table),
    PW_TABLE(PdfDict_URTransformParams_AnnotationUsageRights_Table),
    PW_TABLE(PdfDict_URTransformParams_FormUsageRights_Table),
    PW_TABLE(PdfDict_URTransformParams_SignatureUsageRights_Table),
    PW_TABLE(PdfDict_URTransformParams_EmbeddedFilesUsageRughts_Table),
    PW_TABLE(PdfDict_WidgetAnnotation_HighlightningMode_Table),
    PW_TABLE(PdfDict_Fields_FieldType_Table),
    PW_TABLE(PdfDict_Target_Relationship_Table),
    PW_TABLE(PdfDict_OptionalContentConfigurationDictionaries_Table),
    PW_TABLE(PdfDict_FileSpecificationAFRelationship_Table),
#undef PW_TABLE
};

// Every table against a plain model of it: names to the value of their row, values to the name of their
// last row, and anything that is not exactly a row's name (prefixes, extensions, other case) to -1.
TEST(PdfNamesTest, EveryTableConvertsBothWays)
{
    for (const TableCase& t : tables)
    {
        SCOPED_TRACE(t.name);
        std::map<std::string, int> byName;
        std::map<int, std::string> byValue;
        for (const CStringToEnumItem* row = t.table; row->name != nullptr; ++row)
        {
            // emplace refuses a key that is already present, so its second member turns false when
            // a name occurs in two rows.
            EXPECT_TRUE(byName.emplace(row->name, row->value).second) << "repeated name " << row->name;
            // Plain assignment overwrites, which makes the last row win. In FilterTypeTable both
            // "ASCIIHexDecode" and "AHx" have the value ftASCIIHex, and the name given back is
            // "AHx".
            byValue[row->value] = row->name;
        }
        // Without a row the loops over the names would pass without checking anything.
        ASSERT_FALSE(byName.empty());
        // Converting to int instead of the real enumeration lets one loop handle tables of many
        // different enumerations.
        const auto* converter = CStringToEnumFastConverter<int>::GetInstance(t.table);
        for (const auto& [name, value] : byName)
        {
            EXPECT_EQ(converter->GetEnumItemByString(Orv::CString(name.c_str())), value) << name;
            EXPECT_EQ(converter->GetEnumItemByString(reinterpret_cast<const unsigned char*>(name.c_str())),
                      value);
            // Tries each proper prefix, from length 0 up to one character short of the name. A
            // prefix can be a row of its own, so the model decides the answer; the count() test
            // comes first because operator[] would add the missing prefix to the model.
            for (size_t n = 0; n < name.size(); ++n)
            {
                const std::string prefix = name.substr(0, n);
                EXPECT_EQ(converter->GetEnumItemByString(Orv::CString(prefix.c_str())),
                          byName.count(prefix) != 0 ? byName[prefix] : -1)
                    << name;
            }
            // This relies on no table holding both a name and the same name followed by "x".
            EXPECT_EQ(converter->GetEnumItemByString(Orv::CString((name + "x").c_str())), -1);
            std::string otherCase = name;
            for (char& ch : otherCase)
                ch = char(std::islower(ch) ? std::toupper(ch) : std::tolower(ch));
            // The swapped form can be a row too, as with "CS" and "cs" among the commands, or can
            // equal the name when it has no letters, as with the double quote. Those cases are
            // left out.
            if (byName.count(otherCase) == 0)
            {
                EXPECT_EQ(converter->GetEnumItemByString(Orv::CString(otherCase.c_str())), -1) << otherCase;
            }
        }
        // The range starts below zero and goes past 96, the highest command value, so it also asks
        // for values that have no row.
        for (int value = -2; value < 100; ++value)
        {
            const auto it = byValue.find(value);
            EXPECT_EQ(converter->GetStringByEnumItem(value), it != byValue.end() ? it->second.c_str() : "");
        }
    }
}

TEST(PdfNamesTest, TablesOfTheLibrary)
{
    const auto* filters = CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::FilterTypeTable);
    EXPECT_EQ(filters->GetEnumItemByString(Orv::CString("ASCIIHexDecode")), ftASCIIHex);
    EXPECT_EQ(filters->GetEnumItemByString(Orv::CString("AHx")), ftASCIIHex);
    EXPECT_EQ(filters->GetStringByEnumItem(ftASCIIHex), "AHx");
    EXPECT_EQ(filters->GetStringByEnumItem(ftCCITTFax), "CCITTFaxDecode");
    EXPECT_EQ(filters->GetStringByEnumItem(ftDCT), "DCTDecode");
    EXPECT_EQ(filters->GetEnumItemByString(Orv::CString("Fl")), ftFlate);

    // A converter handed out before stays valid when another table of the same enumeration is asked for.
    const auto* write =
        CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::NormalImageFilterTypeWriteTable);
    const auto* inlineWrite =
        CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::InlineImageFilterTypeWriteTable);
    // Getting the same pointer back shows that converters are kept per table, not merely per
    // enumeration; otherwise the two write tables requested above would have displaced this one.
    EXPECT_EQ(CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::FilterTypeTable), filters);
    EXPECT_EQ(filters->GetStringByEnumItem(ftASCIIHex), "AHx");
    // Checks that the normal write table gives full names: abbreviations such as "Fl" and "AHx"
    // have at most three characters. The loop needs the filter enumerators to be consecutive from
    // ftASCIIHex to ftCrypt.
    for (int v = ftASCIIHex; v <= ftCrypt; ++v)
        EXPECT_TRUE(write->GetStringByEnumItem(static_cast<TFilterType>(v)).GetLength() > 3) << v;
    EXPECT_EQ(write->GetEnumItemByString(Orv::CString("Fl")), -1);
    // The inline table gives the short name for the same filter that the normal table writes in
    // full.
    EXPECT_EQ(inlineWrite->GetStringByEnumItem(ftFlate), "Fl");

    // Short and full colour space names are both accepted when reading, but the value converts
    // back to the full one, so the order of those rows matters.
    const auto* colours =
        CStringToEnumFastConverter<TColorSpaceType>::GetInstance(PdfNames::InlineImageColorSpaceReadTable);
    EXPECT_EQ(colours->GetEnumItemByString(Orv::CString("G")), csDeviceGray);
    EXPECT_EQ(colours->GetEnumItemByString(Orv::CString("DeviceGray")), csDeviceGray);
    EXPECT_EQ(colours->GetStringByEnumItem(csDeviceGray), "DeviceGray");

    const auto* annotations =
        CStringToEnumFastConverter<TAnnotationType>::GetInstance(PdfNames::AnnotationSubTypeTable);
    // 20 is a gap in the annotation table, although 25 has a row; the cast is needed to ask for a
    // value without a name.
    EXPECT_EQ(annotations->GetStringByEnumItem(static_cast<TAnnotationType>(20)), "");
    EXPECT_EQ(annotations->GetEnumItemByString(Orv::CString("3D")), 25);

    const auto* rights = CStringToEnumFastConverter<TPdfDict_URTransformParams_FormUsageRights>::GetInstance(
        PdfNames::PdfDict_URTransformParams_FormUsageRights_Table);
    EXPECT_EQ(rights->GetEnumItemByString(Orv::CString("FillIn")), 2);
    // This spelling has a lower case L where the real name has a capital I. The two look alike in
    // many fonts, so both are checked.
    EXPECT_EQ(rights->GetEnumItemByString(Orv::CString("Fillln")), -1);

    const auto* commands =
        CStringToEnumFastConverter<PdfNames::TPdfCommandToken>::GetInstance(PdfNames::PdfCommandsTable);
    // Each command's value must equal its row number, so inserting a row in the middle means
    // renumbering those after it. With 97 commands the last value is 96, which belongs to
    // "trailer".
    for (int i = 0; PdfNames::PdfCommandsTable[i].name != nullptr; ++i)
        EXPECT_EQ(PdfNames::PdfCommandsTable[i].value, i);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("T*")), PdfNames::PdfCommand_TStar);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("\"")), PdfNames::PdfCommand_DoubleQuote);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("trailer")), 96);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("CS")), PdfNames::PdfCommand_CS);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("cs")), PdfNames::PdfCommand_cs);
    // The PDF operator is BDC, so this is a beginning of a name without being a name itself.
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("BD")), -1);
    EXPECT_EQ(commands->GetEnumItemByString(Orv::CString("")), -1);
    // A null name is answered with -1, whereas a null table, below, is an internal error. The cast
    // picks the overload that takes bytes.
    EXPECT_EQ(commands->GetEnumItemByString(static_cast<const unsigned char*>(nullptr)), -1);

    ORV_EXPECT_INTERNAL_ERROR(CStringToEnumFastConverter<TFilterType>::GetInstance(nullptr));
}

// The trie against a map, for names that are prefixes of each other, long names and every insertion
// order.
TEST(PdfNamesTest, IndexTreeMatchesAMap)
{
    // The runs of 63, 64, 65 and 130 equal letters share long beginnings and differ mainly in
    // length. The names with a zero byte are built with an explicit length, because the
    // constructor would otherwise stop at that byte.
    std::vector<std::string> names = {"B",
                                      "BT",
                                      "BDC",
                                      "BMC",
                                      "BI",
                                      "BX",
                                      "",
                                      "d",
                                      "def",
                                      "dict",
                                      "d0",
                                      "T*",
                                      std::string(64, 'a'),
                                      std::string(65, 'a'),
                                      std::string(130, 'a') + "b",
                                      std::string(63, 'a'),
                                      std::string("x\0y", 3),
                                      std::string("x\0", 2)};
    // The fixed seed repeats the same rounds on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round)
    {
        std::shuffle(names.begin(), names.end(), random);
        // Uses between 1 and all 18 of the shuffled names. At least one is needed because names[0]
        // is added a second time below, and the names left out serve as probes that must not be
        // found.
        const size_t used = 1 + random() % names.size();
        CPdfIndexTree tree;
        std::map<std::string, int> model;
        for (size_t i = 0; i < used; ++i)
        {
            // The length is passed separately, so a zero byte counts as part of the name. The
            // value is the position in this round's order, which gives each name a different one.
            tree.AddToIndex(reinterpret_cast<const unsigned char*>(names[i].data()), int(names[i].size()),
                            int(i));
            model[names[i]] = int(i);
        }
        // A repeated name takes the later value.
        tree.AddToIndex(reinterpret_cast<const unsigned char*>(names[0].data()), int(names[0].size()), 99);
        model[names[0]] = 99;
        // Each name is also tried with an "a" added and cut to half its length: "dict" leads to
        // "dicta" and "di". Such a form can be another name, as 64 letters plus one make the
        // 65-letter name, so the model gives the expected answer.
        for (const std::string& probe : names)
            for (const std::string& candidate : {probe, probe + "a", probe.substr(0, probe.size() / 2)})
            {
                const auto it = model.find(candidate);
                ASSERT_EQ(tree.Find(reinterpret_cast<const unsigned char*>(candidate.data()),
                                    int(candidate.size())),
                          it != model.end() ? it->second : -1)
                    << candidate.size();
            }
    }
}

TEST(StructureTypesTest, NamesAndValues)
{
    const auto& mapper = CStructureElementTypeMapperHolder::GetMapper();
    // Fatal on a mismatch, because the checks below index the mapper up to 41.
    ASSERT_EQ(mapper.GetSize(), 42);
    EXPECT_EQ(mapper[steDocument], "Document");
    EXPECT_EQ(mapper[3], "Sect");
    EXPECT_EQ(mapper[19], "P");
    EXPECT_EQ(mapper[steList], "L");
    EXPECT_EQ(mapper[41], "Form");
    EXPECT_EQ(tagList, "L");
    // Takes every value to its name and back, which also shows that no two values share a name.
    for (int v = 0; v < 42; ++v)
        EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(mapper[v]), v) << v;
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString("Sect")), 3);
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString("L")), 20);
    // "List" is accepted as a second spelling of 20 when reading, while the mapper gives "L" for
    // that value.
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString("List")), 20);
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString()), steNone);
    // Names must match exactly: a lower case first letter or a trailing space makes the type
    // unknown.
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString("sect")), steUnknown);
    EXPECT_EQ(CStructureElementTypeMapperHolder::GetType(Orv::CString("Sect ")), steUnknown);
    // Comparing addresses shows that the holder hands out one shared mapper instead of building a
    // new one for each call.
    EXPECT_EQ(&CStructureElementTypeMapperHolder::GetMapper(), &mapper);
    EXPECT_EQ(mapper.GetEnumItemByString(Orv::CString("Nope")), -1);
}

} // namespace

TEST(PdfNamesTest, EnumToStrGivesTheFirstRowOfAValue)
{
    // The value 2 has two names, and -1 is an ordinary value here. The closing row has the value
    // 0, like "Zero", so only its null name can mark the end.
    static const CEnumToStringItem table[] = {{0, "Zero"}, {2, "Two"}, {2, "Deux"}, {-1, "Minus"}, {0, nullptr}};
    const std::pair<int, const char*> names[] = {{0, "Zero"}, {2, "Two"}, {-1, "Minus"}};
    for (const auto& [value, name] : names)
    {
        // For a repeated value the first row wins, so 2 gives "Two" and not "Deux".
        // CStringToEnumFastConverter does the opposite and gives the last row, so moving a table
        // from one to the other can change the names it returns.
        EXPECT_EQ(EnumToStr(value, table), Orv::CString(name)) << value;
        // The fallback 7 is not a value in the table, so a result of 7 can only mean that the name
        // was not found.
        EXPECT_EQ(StrToEnum(Orv::CString(name), table, 7), value) << name;
    }
    EXPECT_EQ(StrToEnum(Orv::CString("Deux"), table, 7), 2);
    EXPECT_EQ(StrToEnum(Orv::CString("zero"), table, 7), 7) << "names are compared byte for byte";
    EXPECT_EQ(StrToEnum(Orv::CString(""), table, 7), 7);
    // There is no fallback in this direction: a value without a row is an internal error, and so
    // is a null table.
    ORV_EXPECT_INTERNAL_ERROR(EnumToStr(1, table));
    ORV_EXPECT_INTERNAL_ERROR(EnumToStr(0, static_cast<const CEnumToStringItem*>(nullptr)));
}
