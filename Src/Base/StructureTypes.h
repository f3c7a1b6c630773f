/*
 * Generates an enumeration, string constants and the filling of a lookup table from one macro
 * list, so that a type's number and its name cannot drift apart. An entry's place in the list is
 * its enumeration value, so inserting or moving an entry renumbers those after it. GetType turns a
 * name into a value by way of GetMapper, which fills the shared table before handing it out. The
 * tag constants are objects with constructors, so static initialization must have reached them
 * before they are read.
 */
#pragma once

// The standard structure types and their names. Used by the structure wrappers, the content items and the
// writer.

#include "EnumStringConvertor.h"

#include "Orv/String.h"

// The standard structure types in value order: PW_ITEM(identifier, name written for it).
#define PW_STRUCTURE_TYPE_LIST(PW_ITEM)                                                                      \
    PW_ITEM(Document, "Document")                                                                            \
    PW_ITEM(Part, "Part")                                                                                    \
    PW_ITEM(Art, "Art")                                                                                      \
    PW_ITEM(Sect, "Sect")                                                                                    \
    PW_ITEM(Div, "Div")                                                                                      \
    PW_ITEM(BlockQuote, "BlockQuote")                                                                        \
    PW_ITEM(Caption, "Caption")                                                                              \
    PW_ITEM(TOC, "TOC")                                                                                      \
    PW_ITEM(TOCI, "TOCI")                                                                                    \
    PW_ITEM(Index, "Index")                                                                                  \
    PW_ITEM(NonStruct, "NonStruct")                                                                          \
    PW_ITEM(Private, "Private")                                                                              \
    PW_ITEM(H, "H")                                                                                          \
    PW_ITEM(H1, "H1")                                                                                        \
    PW_ITEM(H2, "H2")                                                                                        \
    PW_ITEM(H3, "H3")                                                                                        \
    PW_ITEM(H4, "H4")                                                                                        \
    PW_ITEM(H5, "H5")                                                                                        \
    PW_ITEM(H6, "H6")                                                                                        \
    PW_ITEM(P, "P")                                                                                          \
    PW_ITEM(List, "L")                                                                                       \
    PW_ITEM(LI, "LI")                                                                                        \
    PW_ITEM(Lbl, "Lbl")                                                                                      \
    PW_ITEM(LBody, "LBody")                                                                                  \
    PW_ITEM(Table, "Table")                                                                                  \
    PW_ITEM(TR, "TR")                                                                                        \
    PW_ITEM(TH, "TH")                                                                                        \
    PW_ITEM(TD, "TD")                                                                                        \
    PW_ITEM(THead, "THead")                                                                                  \
    PW_ITEM(TBody, "TBody")                                                                                  \
    PW_ITEM(TFoot, "TFoot")                                                                                  \
    PW_ITEM(Span, "Span")                                                                                    \
    PW_ITEM(Quote, "Quote")                                                                                  \
    PW_ITEM(Note, "Note")                                                                                    \
    PW_ITEM(Reference, "Reference")                                                                          \
    PW_ITEM(BibEntry, "BibEntry")                                                                            \
    PW_ITEM(Code, "Code")                                                                                    \
    PW_ITEM(Link, "Link")                                                                                    \
    PW_ITEM(Annot, "Annot")                                                                                  \
    PW_ITEM(Figure, "Figure")                                                                                \
    PW_ITEM(Formula, "Formula")                                                                              \
    PW_ITEM(Form, "Form")

namespace Pagewright
{

// Values run from steDocument = 0 to steForm = 41, so StructureElementTypeCount comes out as 42,
// the size an array needs for one slot per type. The fixed underlying type int leaves room for the
// negative results.
enum TStructureElementType : int
{
// Pastes the identifier, not the text, so the entry (List, "L") gives steList.
#define PW_STRUCTURE_TYPE_VALUE(id, text) ste##id,
    // Each expansion ends in a comma, so the count can follow directly, one past the last type.
    PW_STRUCTURE_TYPE_LIST(PW_STRUCTURE_TYPE_VALUE)
#undef PW_STRUCTURE_TYPE_VALUE
        StructureElementTypeCount,
    // Lookup results without a name: no type name at all, and a name that is no standard type.
    steNone = -1,
    // Both results are below zero and so never a place in the list; test for them before using a
    // value as an index. GetType makes steUnknown out of a steNone from the table.
    steUnknown = -2,
};

// The extern gives the constants external linkage, which a const at namespace scope lacks by
// default, so the definitions and the uses elsewhere name one object. tagList holds "L", the name
// written, not "List".
#define PW_DECLARE_STRUCTURE_TAG(id, text) extern const Orv::CString tag##id;
PW_STRUCTURE_TYPE_LIST(PW_DECLARE_STRUCTURE_TAG)
#undef PW_DECLARE_STRUCTURE_TAG

// The process-wide table of the standard structure type names, indexed by TStructureElementType.
class CStructureElementTypeMapperHolder
{
public:
    // Simultaneous first callers wait until the table is full. The reference is to a
    // function-local static, so it stays valid until static objects are destroyed.
    static const CEnumToStringMaper<TStructureElementType>& GetMapper();
    // The type of a structure type name: steNone for an empty name, steUnknown for one outside the
    // table. The list type reads from both "L" and the older "List".
    static TStructureElementType GetType(const Orv::CString& name);

private:
    // Adds the names in list order and must complete only once, since a second run would add them
    // all again; GetMapper guards it with a once flag.
    static void initializeStructElemTypeMapper();
    // Gives the table whether or not it is filled, so outside the initialization go through
    // GetMapper.
    static CEnumToStringMaper<TStructureElementType>& mapper();
};

} // namespace Pagewright
