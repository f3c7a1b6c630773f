/*
 * Derives the enumerators and the tag string declarations of the standard structure types from one
 * macro list, so that the two cannot drift apart. An entry's position in the list is its numeric
 * value, and the shared name table is indexed by that value. Code that has a name calls GetType,
 * and must rule out its two negative results before using the value as an index.
 */
#pragma once

#include "EnumStringConvertor.h"

#include "Orv/String.h"

// The standard structure types in value order: X(identifier, name written for it).
#define PW_STRUCTURE_TYPE_LIST(X)                                                                            \
    X(Document, "Document")                                                                                  \
    X(Part, "Part")                                                                                          \
    X(Art, "Art")                                                                                            \
    X(Sect, "Sect")                                                                                          \
    X(Div, "Div")                                                                                            \
    X(BlockQuote, "BlockQuote")                                                                              \
    X(Caption, "Caption")                                                                                    \
    X(TOC, "TOC")                                                                                            \
    X(TOCI, "TOCI")                                                                                          \
    X(Index, "Index")                                                                                        \
    X(NonStruct, "NonStruct")                                                                                \
    X(Private, "Private")                                                                                    \
    X(H, "H")                                                                                                \
    X(H1, "H1")                                                                                              \
    X(H2, "H2")                                                                                              \
    X(H3, "H3")                                                                                              \
    X(H4, "H4")                                                                                              \
    X(H5, "H5")                                                                                              \
    X(H6, "H6")                                                                                              \
    X(P, "P")                                                                                                \
    X(List, "L")                                                                                             \
    X(LI, "LI")                                                                                              \
    X(Lbl, "Lbl")                                                                                            \
    X(LBody, "LBody")                                                                                        \
    X(Table, "Table")                                                                                        \
    X(TR, "TR")                                                                                              \
    X(TH, "TH")                                                                                              \
    X(TD, "TD")                                                                                              \
    X(THead, "THead")                                                                                        \
    X(TBody, "TBody")                                                                                        \
    X(TFoot, "TFoot")                                                                                        \
    X(Span, "Span")                                                                                          \
    X(Quote, "Quote")                                                                                        \
    X(Note, "Note")                                                                                          \
    X(Reference, "Reference")                                                                                \
    X(BibEntry, "BibEntry")                                                                                  \
    X(Code, "Code")                                                                                          \
    X(Link, "Link")                                                                                          \
    X(Annot, "Annot")                                                                                        \
    X(Figure, "Figure")                                                                                      \
    X(Formula, "Formula")                                                                                    \
    X(Form, "Form")

namespace Pagewright
{

// Values run from steDocument = 0 to steForm = 41, which makes StructureElementTypeCount 42.
// Inserting an entry shifts those after it: a new one before List would move steList from 20 to
// 21, and numbers kept elsewhere would then mean another type. The fixed int type also holds the
// negative results.
enum TStructureElementType : int
{
// The text argument is not used here. Pasting turns the entry for List into steList, and every
// expansion ends with a comma, so the count can follow the list directly.
#define PW_STRUCTURE_TYPE_VALUE(id, text) ste##id,
    PW_STRUCTURE_TYPE_LIST(PW_STRUCTURE_TYPE_VALUE)
#undef PW_STRUCTURE_TYPE_VALUE
        StructureElementTypeCount,
    // Lookup results without a name: no type name at all, and a name that is no standard type.
    steNone = -1,
    // Both special values are negative, so a test for less than 0 catches either of them, while
    // the separate numbers still tell a missing name from an unfamiliar one.
    steUnknown = -2,
};

// The variable is named after the identifier, not the written text: the list entry gives tagList,
// although its text is "L". This is only a declaration, so each string that is used needs exactly
// one definition in a source file.
#define PW_DECLARE_STRUCTURE_TAG(id, text) extern const Orv::CString tag##id;
// C++ sets no order for constructing global objects of different source files, so static
// initializers elsewhere should not rely on these strings being ready.
PW_STRUCTURE_TYPE_LIST(PW_DECLARE_STRUCTURE_TAG)
#undef PW_DECLARE_STRUCTURE_TAG

// The process-wide table of the standard structure type names, indexed by TStructureElementType.
class CStructureElementTypeMapperHolder
{
public:
    // Valid indexes are 0 to StructureElementTypeCount - 1; steNone and steUnknown have no entry.
    static const CEnumToStringMaper<TStructureElementType>& GetMapper();
    // The type of a structure type name: steNone for an empty name, steUnknown for one outside the
    // table. The list type reads from both "L" and the older "List".
    static TStructureElementType GetType(const Orv::CString& name);

private:
    static void initializeStructElemTypeMapper();
    // The writable reference stays private; outside code gets the const one from GetMapper and so
    // cannot add or rename entries.
    static CEnumToStringMaper<TStructureElementType>& mapper();
};

} // namespace Pagewright
