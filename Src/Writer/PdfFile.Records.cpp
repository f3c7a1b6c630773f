/*
 * Writes the parts of a file that are not plain values: the header, cross-reference tables, the
 * trailer and the closing startxref, along with structure elements and the structure root.
 * Structure objects are assembled as text, with object numbers passed through m_renumbering first.
 * For numbers not known in time, WriteTrailer leaves a ten-digit place, and SeekAbsolute with
 * WritePendingPosition fills it later. The methods that seek also reset the position, symbol and
 * column that the token writers depend on.
 */
#include "PdfFile.h"

#include "DecimalDigits.h"
#include "IParentNumberTreeDictUnloadable.h"
#include "PdfNames.h"
#include "PdfStoredObjects.h"
#include "PdfStoredXrefSection.h"
#include "StructureTypes.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Sort.h"

#include <cstring>

namespace Pagewright
{

namespace
{

// The four bytes above 127 mark the file as binary for programs that would otherwise treat it as
// text.
const char pdf8bitComment[] = "%\xE2\xE3\xCF\xD3";
const char structureItemTemplate[] = "<< /Type /StructElem /S /%0 /Pg %1 0 R /P %2 0 R %3>>";
const char structureItemDocumentTemplate[] = "<< /Type /StructElem /S /%0 /P %1 0 R %2>>";
constexpr long long BigPosition = 1111111111;

} // namespace

// Accepts 1.0 to 1.7, and only as the first thing written to an empty file.
void CPdfFile::WriteFileHeader(int major, int minor)
{
    if (m_fileState != fileEmpty || major != 1 || minor < 0 || minor >= 8)
        ORV_INTERNAL_ERROR();
    writeText(Orv::Format("%%PDF-%d.%d", major, minor), symbolToken);
    endOfLine();
    writeText(pdf8bitComment, static_cast<int>(std::strlen(pdf8bitComment)), symbolToken);
    endOfLine();
    m_fileState = fileBetweenObjects;
}

long long CPdfFile::WriteStructureItem(const CPdfStructureItemStoredObject& item)
{
    Orv::CString kids;
    if (item.GetKidsCount() > 0)
    {
        kids = "/K [ ";
        for (int i = 0; i < item.GetKidsCount(); ++i)
        {
            const CPdfStructureItemStoredObject::CKid& kid = item.GetKid(i);
            // An object number of -1 marks a kid that is marked content, written as its bare id. A
            // kid with id 3 followed by one whose object is renumbered to 15 gives "/K [ 3 15 0 R
            // ]". Without kids the entry is left out altogether.
            if (kid.ObjectNumber == -1)
                kids += Orv::Format("%d ", kid.MarkedContentId);
            else
                kids += Orv::Format("%d 0 R ", m_renumbering.GetRenumberedRefId(kid.ObjectNumber));
        }
        kids += "]";
    }
    const TStructureElementType type = item.GetType();
    // The type indexes the mapper's table next, so it must be in range first.
    if (type < 0 || type >= StructureElementTypeCount)
        ORV_INTERNAL_ERROR();
    const Orv::CString typeName = CStructureElementTypeMapperHolder::GetMapper()[type];
    if (item.GetParent() < 1)
        ORV_INTERNAL_ERROR();
    const Orv::CString parent = Orv::Format("%d", m_renumbering.GetRenumberedRefId(item.GetParent()));
    Orv::CString text;
    // The document element, and any element that lies on no page, carries no /Pg.
    if (type == steDocument || item.GetPage() < 1)
    {
        // This template has no page, so the parent is parameter 1 and the kids are 2; in the other
        // one the page takes 1 and both move up.
        text = structureItemDocumentTemplate;
        text.SubstParam(typeName, parent, kids);
    }
    else
    {
        text = structureItemTemplate;
        text.SubstParam(typeName, Orv::Format("%d", m_renumbering.GetRenumberedRefId(item.GetPage())), parent,
                        kids);
    }
    writeText(text, symbolDelimiter);
    m_fileState = fileBodyWritten;
    return m_position;
}

// Builds the whole parent tree as a single node with one Nums array. With a number base of 10 and
// no renumbering, key 5 with the single element 2 gives "5 12 0 R ", and key 7 with elements 3 and
// -1 gives "7 [13 0 R null ] ".
Orv::CString CPdfFile::parentTreeText(const CPdfStructureRootStoredObject& root) const
{
    const IParentNumberTreeDictUnloadable* tree = root.GetParentTreeSource();
    if (tree == nullptr)
        ORV_INTERNAL_ERROR();
    // A number tree lists its keys in ascending order, whatever order the producer added them in.
    Orv::CArray<int> order;
    for (int i = 0; i < tree->GetCount(); ++i)
        order.Add(i);
    // Sorts indexes, not entries, and settles equal keys by index so that the order is strict.
    // Equal keys end up side by side, where the loop below finds them and fails, since a key may
    // occur once in a number tree.
    Orv::doQuickSort(
        order, [tree](int a, int b)
        { return tree->GetKey(a) != tree->GetKey(b) ? tree->GetKey(a) < tree->GetKey(b) : a < b; });
    Orv::CString text("/ParentTree << /Nums [");
    for (int i = 0; i < order.GetSize(); ++i)
    {
        const int entry = order[i];
        if (i > 0 && tree->GetKey(order[i - 1]) == tree->GetKey(entry))
            ORV_INTERNAL_ERROR();
        const bool single = tree->IsObjectParent(entry);
        // An object parent is written without brackets, so anything but exactly one value would
        // upset the alternation of keys and values.
        if (single && tree->GetValuesCount(entry) != 1)
            ORV_INTERNAL_ERROR();
        text += Orv::Format(single ? "%d " : "%d [", tree->GetKey(entry));
        for (int j = 0; j < tree->GetValuesCount(entry); ++j)
        {
            const int element = static_cast<int>(tree->GetValue(entry, j));
            // Readers look up an element by its place in the array, the marked content id, so an
            // absent one must still be written as null to keep the later ones in place.
            if (element == -1)
                text += "null ";
            else
                text +=
                    Orv::Format("%d 0 R ", m_renumbering.GetRenumberedRefId(root.GetNumberBase() + element));
        }
        if (!single)
            text += "] ";
    }
    text += "] >> ";
    return text;
}

long long CPdfFile::WriteStructureRootItem(const CPdfStructureRootStoredObject& root)
{
    const CPdfValue* body = root.ObjectBody();
    if (body->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    // /K and /ParentTree are rebuilt below; the root's own would be duplicate keys.
    CRecords records;
    collectRecords(*body->AsDict(), records, PdfNames::K, PdfNames::ParentTree);
    sortDictionaryRecords(records);
    Orv::CString tail =
        Orv::Format("/K [ %d 0 R ]", m_renumbering.GetRenumberedRefId(root.GetDocumentElementNumber()));
    tail += parentTreeText(root);
    tail += ">>";
    // The brackets are written here and not by writeDictionaryRecords, because the rebuilt entries
    // in tail have to follow the sorted records inside the same dictionary.
    writeText("<<", 2, symbolDelimiter);
    writeDictionaryRecords(records, false);
    writeText(tail, symbolDelimiter);
    if (m_objectStreamContent)
        ensureLineStart();
    m_fileState = fileBodyWritten;
    return m_position;
}

// Returns the offset of the word xref, the position that startxref and Prev refer to. The count
// given here must equal the number of records written next: first 0 and count 5 announce objects 0
// to 4.
long long CPdfFile::StartXrefTable(int first, int count)
{
    if ((m_fileState != fileEnded && m_fileState != fileBetweenObjects) || first < 0 || count < 1)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    const long long start = m_position;
    writeText("xref", 4, symbolToken);
    endOfLine();
    writeText(Orv::Format("%d %d", first, count), symbolToken);
    endOfLine();
    return start;
}

void CPdfFile::WriteXrefRecord(long long offset, int generation, bool inUse)
{
    putXrefRecord(offset, generation, inUse);
}

void CPdfFile::WriteXrefRecords(const CPdfStoredXrefSection& section, int count)
{
    for (int row = 0; row < count; ++row)
    {
        const CXrefSectionItem item = section.GetRecord(row);
        // Every row type other than free is written as in use.
        putXrefRecord(item.Position, item.Generation, item.Type != CXrefSectionItem::rowFree);
    }
}

// Readers find a row by multiplying its index by 20, so each row must have exactly that length.
// The offset is written as two groups of five digits: 1234567890 splits into 12345 and 67890. The
// limits above keep each group within five digits.
void CPdfFile::putXrefRecord(long long offset, int generation, bool inUse)
{
    if (offset < 0 || generation < 0)
        ORV_INTERNAL_ERROR();
    // "oooooooooo ggggg n", a space when the line ends in one byte, and the end of line: 20 bytes.
    if (offset > 9999999999LL || generation > 99999)
        ORV_INTERNAL_ERROR();
    char* row = pendingRoom(20);
    DecimalDigits::PutFive(row, static_cast<unsigned>(offset / 100000));
    DecimalDigits::PutFive(row + 5, static_cast<unsigned>(offset % 100000));
    row[10] = ' ';
    DecimalDigits::PutFive(row + 11, static_cast<unsigned>(generation));
    row[16] = ' ';
    row[17] = inUse ? 'n' : 'f';
    if (m_endOfLineLength == 1)
        row[18] = ' ', row[19] = m_endOfLine[0];
    else
        row[18] = m_endOfLine[0], row[19] = m_endOfLine[1];
    // The row includes its own line end, so the next output starts on an empty line at column 0.
    commitRoom(20, symbolLineEmpty);
    m_column = 0;
}

// Returns the position of the Prev number when previousPending is set, for overwriting later, and
// otherwise the start of the dictionary. A previous of -1 means no earlier section, and
// previousPending takes precedence over previous.
long long CPdfFile::WriteTrailer(int size, const CPdfObjRef* root, const CPdfObjRef* info,
                                 const CPdfArray* id, const CPdfObjRef* encrypt, long long previous,
                                 bool previousPending)
{
    if (size < 1)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    writeText("trailer", 7, symbolToken);
    CRecords records;
    records.Add(CPdfDictionaryRecordToSort(PdfNames::Size, m_valueCreator.CreateInt(size), false));
    if (root != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Root, root, false));
    if (info != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Info, info, false));
    if (id != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::ID, id, false));
    if (encrypt != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Encrypt, encrypt, false));
    if (previousPending)
    {
        // Ten digits one, overwritten once the previous section's position is known.
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Prev, m_valueCreator.CreateInt(BigPosition), true));
    }
    else if (previous != -1)
    {
        if (previous < 1)
            ORV_INTERNAL_ERROR();
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Prev, m_valueCreator.CreateInt(previous), false));
    }
    sortDictionaryRecords(records);
    const long long reported = writeDictionaryRecords(records, true);
    return reported;
}

// Leaves the file in the ended state, from which StartObject can go on with a further section on a
// new line.
void CPdfFile::WriteEofRecord(long long position)
{
    if (m_fileState != fileBetweenObjects || position < 0)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    writeText("startxref", 9, symbolToken);
    endOfLine();
    writeText(Orv::Format("%lld", position), symbolToken);
    endOfLine();
    writeText("%%EOF", 5, symbolToken);
    m_fileState = fileEnded;
}

void CPdfFile::WritePendingPosition(long long value)
{
    // Padded on the left to ten characters so that it covers every digit of the placeholder: 12345
    // becomes five spaces and the number. A longer text would run over the bytes that follow,
    // hence the check. writeText adds no separator, so the text lands exactly at the position
    // sought.
    const Orv::CString text = Orv::Format("%10lld", value);
    if (text.GetLength() > 10)
        ORV_INTERNAL_ERROR();
    writeText(text, symbolNeedsSeparator);
}

void CPdfFile::SeekAbsolute(int position, bool lineEmpty)
{
    if (position < 0)
        ORV_INTERNAL_ERROR();
    // Pending bytes belong to the old position and must reach the output before it moves.
    flushPending();
    m_output.Seek(position, Image::SeekFromBegin);
    m_position = position;
    m_symbol = lineEmpty ? symbolLineEmpty : symbolNeedsSeparator;
    // The column of the earlier bytes is not known here: a line counted empty starts at 0.
    if (lineEmpty)
        m_column = 0;
}

// Moves forward by writing spaces, so whatever stood in those count bytes is replaced.
void CPdfFile::SeekForward(int count, bool lineEmpty)
{
    if (count < 1)
        ORV_INTERNAL_ERROR();
    const Orv::CString spaces(' ', count);
    writeText(spaces, symbolSpace);
    m_symbol = lineEmpty ? symbolLineEmpty : symbolNeedsSeparator;
    if (lineEmpty)
        m_column = 0;
}

void CPdfFile::WriteLineBreak(bool force)
{
    // With force, a break is written even on a line that is already empty, which gives a blank
    // line.
    if (force || m_symbol != symbolLineEmpty)
        endOfLine();
    m_column = 0;
}

} // namespace Pagewright
