#pragma once

// Public interface of page content as items: the content list, text strings, the content writer that turns
// items back into a content stream, and the content builder that adds drawing operations. Used by clients
// that parse, edit or create page and form content.

#include "IContentItems.h"

#include "Orv/Array.h"
#include "Orv/Object.h"

namespace Pagewright
{

class IPageObject;
class IPdfDocument;
class IStreamObject;
class ITextContent;
class IPathConstruction;

// Registered names of the page-content list, text objects, paths and the content writer.
inline constexpr const wchar_t* ContentClassName = L"RirevoVuzuvad.Pagewright.Content";
inline constexpr const wchar_t* TextContentClassName = L"RirevoVuzuvad.Pagewright.TextContentClass";
inline constexpr const wchar_t* PathConstructionClassName = L"Pagewright.IPathConstruction";
inline constexpr const wchar_t* ContentCreatorClassName = L"RirevoVuzuvad.Pagewright.ContentCreator";

// A page-content list: an ordered list of operator items, with a change counter and the ids of open
// q and BDC items. The editing operations append a new item each and count a change; operations that
// take a ready item do not count (their callers call NotifyChanges). Failures are internal errors.
class IContent : public IArray<IContentItem>
{
public:
    using IArray<IContentItem>::Item;

    virtual void SetLineWidth(float width) = 0;
    virtual void SetLineDashPattern(const Orv::CArray<float>& pattern, float phase) = 0;
    virtual void ConcatenateMatrixes(const CTransformationMatrix& matrix) = 0;
    // Appends q and answers its id, which PopGraphicState must be given.
    virtual int PushGraphicState() = 0;
    virtual void PopGraphicState(int id) = 0;
    virtual void SetColorSpace(const Orv::CString& name, bool stroking) = 0;
    virtual void SetColor(unsigned color, bool stroking, bool isRGB) = 0;
    virtual void SetCmykColor(float c, float m, float y, float k, bool stroking) = 0;
    virtual void SetColorSC(const Orv::CArray<float>& components, bool stroking) = 0;
    virtual void SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                             bool stroking) = 0;
    virtual void SetCharacterSpacing(float spacing) = 0;
    virtual void SetWordSpacing(float spacing) = 0;
    virtual void SetHorizontalScaling(float scale) = 0;
    virtual void SetLeading(float leading) = 0;
    virtual void SetFont(const Orv::CString& name, float size) = 0;
    virtual void SetRenderingMode(TTextRenderingMode mode) = 0;
    virtual void SetTextRise(float rise) = 0;
    // Appends a BDC and answers its id, which CloseMarkedSequence must be given.
    virtual int OpenMarkedSequence(TStructureElementType type, int mcid) = 0;
    virtual int OpenMarkedArtefact(TMarkedArtefactType type, TMarkedArtefaceSubtype subtype) = 0;
    virtual void CloseMarkedSequence(int id) = 0;
    virtual ITextContent* AddTextContent() = 0;
    virtual IPathConstruction* AddPathConstruction() = 0;
    virtual void DrawExternalObject(const Orv::CString& name) = 0;
    virtual void SetExtGState(const Orv::CString& name) = 0;
    virtual void AddStreamBreak() = 0;
    // Whether every q has its Q and every BDC its EMC.
    virtual bool CheckMatchingEntities() const = 0;
    virtual void AddContentItem(Orv::CPtr<IContentItem> item) = 0;
    virtual void AddUndefinedContentItem(const Orv::CString& text) = 0;
    virtual void InsertContentItem(Orv::CPtr<IContentItem> item, int index) = 0;
    virtual void InsertUndefinedContentItem(const Orv::CString& text, int index) = 0;
    virtual void ReplaceContentItem(int index, Orv::CPtr<IContentItem> item) = 0;
    virtual void RemoveContentItem(IContentItem* item) = 0;
    virtual void RemoveContentItem(int index) = 0;
    // Removes every item and closes every open id; ids start again.
    virtual void Empty() = 0;
    // The other content's very items, shared.
    virtual void AddContent(Orv::CPtr<IContent> other) = 0;
    virtual void InsertContent(Orv::CPtr<IContent> other, int index) = 0;
    // Isolated content is wrapped in one q ... Q pair.
    virtual void SetIsISolatedContent(bool isolated) = 0;
    virtual bool GetIsISolatedContent() const = 0;
    // -1 when the item is not in the list.
    virtual int Find(const IContentItem* item) const = 0;
    virtual void SetMaxZOrder(int order) = 0;
    virtual int GetMaxZOrder() const = 0;
    // The change counter: 1 for new content, raised by every counted change.
    virtual long long GetCurrentState() const = 0;
    virtual void NotifyChanges() = 0;
    virtual Orv::CPtr<IContentItem> GetIsolatedItemBefore() const = 0;
    virtual Orv::CPtr<IContentItem> GetIsolatedItemAfter() const = 0;
    // Appends the items of a content stream's decoded bytes. Operators without items of their own, and
    // operators whose operands do not fit, become undefined items holding them as read; no data fails.
    virtual void AddParsedContent(const unsigned char* data, int size) = 0;
    // The same for the decoded bytes of the page's content streams, read one after another as one
    // stream, since an operator may run on from one stream into the next.
    virtual void AddPageContent(IPageObject& page) = 0;
};

// One byte part of a Tj or TJ string and the adjustment that follows it, in thousandths of text space.
struct CStringPart
{
    Orv::CArray<unsigned char> bytes;
    float additionalSpace = 0;
};

// The string of a Tj or TJ: byte parts, each followed by an adjustment, and an adjustment before them.
class ITextContentString : public ITextLevelItem<tctString>
{
public:
    virtual ITextContent* GetTextContent() const = 0;
    // The text object the string belongs to; no reference is taken.
    virtual void SetTextContent(ITextContent* owner) = 0;
    virtual int GetPartsCount() const = 0;
    virtual void GetPartText(int index, Orv::CArray<unsigned char>& out) const = 0;
    virtual float GetPartAditionalSpace(int index) const = 0;
    virtual void SetPartAdditionalSpace(int index, float space) = 0;
    virtual float GetFirstAdditionalSpace() const = 0;
    virtual void SetFirstAdditionalSpace(float space) = 0;
    // Appends to the last part while it has no adjustment, unless newPart asks for a part of its own.
    virtual void AddStringPart(const Orv::CArray<unsigned char>& bytes, bool newPart) = 0;
    virtual void ReplaceStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space) = 0;
    virtual void InsertStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space,
                                  bool newPart) = 0;
    virtual void MoveStringPart(int index, ITextContentString* other) = 0;
    virtual void DeleteStringPart(int index) = 0;
    // Adds to the adjustment after the last part, or before the first when there is none.
    virtual void AddAdditionalSpace(float space) = 0;
    virtual void Empty() = 0;
    // Moves the parts from index on to the end of other.
    virtual void MoveRight(ITextContentString* other, int index) = 0;
};

// A text object (BT ... ET): a page-level item holding text-level items.
class ITextContent : public IPageContentItem<ctTextContent>, public IArray<ITextContentItem>
{
public:
    virtual void SetLineWidth(float width) = 0;
    virtual void SetLineDashPattern(const Orv::CArray<float>& pattern, float phase) = 0;
    virtual void SetColorSpace(const Orv::CString& name, bool stroking) = 0;
    virtual void SetColor(unsigned color, bool stroking, bool isRGB) = 0;
    virtual void SetCmykColor(float c, float m, float y, float k, bool stroking) = 0;
    virtual void SetColorSC(const Orv::CArray<float>& components, bool stroking) = 0;
    virtual void SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                             bool stroking) = 0;
    virtual void SetCharacterSpacing(float spacing) = 0;
    virtual void InsertCharacterSpacing(float spacing, int index) = 0;
    virtual void SetWordSpacing(float spacing) = 0;
    virtual void SetHorizontalScaling(float scale) = 0;
    virtual void SetLeading(float leading) = 0;
    virtual void SetFont(const Orv::CString& name, float size) = 0;
    virtual void InsertFont(const Orv::CString& name, float size, int index) = 0;
    // The index of the Tf that serves the item at position alone; -1 when it serves an earlier string too.
    virtual int FindUniqueFontPos(int position) const = 0;
    // Gives the string a font of its own and the text after it nameAfter at sizeAfter.
    virtual void SetFontForString(ITextContentString* string, const Orv::CString& nameAfter, float sizeAfter,
                                  const Orv::CString& name, float size) = 0;
    virtual void SetRenderingMode(TTextRenderingMode mode) = 0;
    virtual void SetTextRise(float rise) = 0;
    virtual ITextContentString* AddString() = 0;
    virtual ITextContentString* InsertEmptyString(int index) = 0;
    virtual void SetMatrix(const CTransformationMatrix& matrix) = 0;
    virtual void InsertSetMatrix(const CTransformationMatrix& matrix, int index) = 0;
    // Td, or TD when setLeading is true.
    virtual void ChangeMatrix(float dx, float dy, bool setLeading) = 0;
    virtual void ChangeMatrixByLeading() = 0;
    // Ids inside a text object run -1, -2, ...
    virtual int OpenMarkedSequence(TStructureElementType type, int mcid) = 0;
    virtual int OpenMarkedArtefact(TMarkedArtefactType type) = 0;
    virtual void CloseMarkedSequence(int id) = 0;
    virtual void AddStreamBreak() = 0;
    virtual bool CheckMatchingEntities() const = 0;
    virtual int FindContentItem(Orv::CPtr<ITextContentItem> item) const = 0;
    virtual void InsertContentItem(Orv::CPtr<ITextContentItem> item, int index) = 0;
    virtual void InsertContent(Orv::CPtr<ITextContent> other, int index) = 0;
    virtual void AddUndefinedContentItem(const Orv::CString& text) = 0;
    virtual void InsertUndefinedContentItem(const Orv::CString& text, int index) = 0;
    virtual void RemoveItem(int index) = 0;
    virtual void ReplaceItem(int index, Orv::CPtr<ITextContentItem> item) = 0;
    virtual void AddContentItem(Orv::CPtr<ITextContentItem> item) = 0;
};

// A path: construction and clipping items and the painting operator that ends it.
class IPathConstruction : public IPageContentItem<ctPathConstruction>, public IArray<IPathConstructionItem>
{
public:
    virtual TPathPaintingType GetPathPaintingType() const = 0;
    virtual void SetPathPaintingType(TPathPaintingType type) = 0;
    // A matrix for clients; the writer does not use it.
    virtual void GetMatrix(CTransformationMatrix& out) const = 0;
    virtual void SetMatrix(const CTransformationMatrix& matrix) = 0;
    virtual void AddRectPath(float x, float y, float width, float height) = 0;
    virtual void SetStartPathPoint(float x, float y) = 0;
    virtual void AddLineToPathToPoint(float x, float y) = 0;
    virtual void AddCubicBezierCPath(const CFloatPoint& p1, const CFloatPoint& p2, const CFloatPoint& p3) = 0;
    virtual void AddCubicBezierVPath(const CFloatPoint& p2, const CFloatPoint& p3) = 0;
    virtual void AddCubicBezierYPath(const CFloatPoint& p1, const CFloatPoint& p3) = 0;
    virtual void AddClippingNonzeroWindingNumberRule() = 0;
    virtual void AddClippingEvenOddRule() = 0;
    virtual void CloseSubpath() = 0;
};

// How written operators are separated: 0 a line feed before every item, 1 a space only where the next
// item needs one. Both end with one separator.
enum TContentCreationMode : int
{
    ContentModeLines = 0,
    ContentModeCompact = 1,
};

// Serializes a content list into content streams; numbers get the digits the output-precision
// parameters give for their kind. Failures are internal errors, except values PDF cannot hold (NaN,
// infinities), which are refused as a bad stream.
class IContentWriter : public virtual Orv::IObject
{
public:
    virtual void SetContent(Orv::CPtr<const IContent> content) = 0;
    virtual void SetDocument(IPdfDocument* document) = 0;
    // Replaces the array's contents with the serialized content stream.
    virtual void Process(Orv::CArray<unsigned char>& data) = 0;
    virtual const IContent* GetContent() const = 0;
    virtual TContentCreationMode GetMode() const = 0;
    virtual void SetMode(TContentCreationMode mode) = 0;
    // New content streams of the page from first on, one per stream break and one for the rest; -1
    // replaces all of the page's streams. A failure leaves the page's streams as they were.
    virtual void Process(IPageObject& page, int first) = 0;
    // The whole new data of the stream object.
    virtual void Process(IStreamObject& stream) = 0;
    ~IContentWriter() override = default;
};

inline constexpr const wchar_t* ContentBuilderClassName = L"RirevoVuzuvad.Pagewright.ContentBuilder";

// One complete graphics and text state as the content builder tracks it.
struct CContentGraphicState
{
    float charSpacing = 0;
    float wordSpacing = 0;
    // In percent.
    float scale = 100;
    float leading = 0;
    Orv::CString fontName;
    float fontSize = 0;
    TTextRenderingMode renderMode = TextRenderFill;
    float rise = 0;
    // Kept with the record for clients; the builder neither compares nor writes them.
    CTransformationMatrix clientMatrix1, clientMatrix2;
    Orv::CString strokeColorSpace;
    Orv::CString fillColorSpace;
    unsigned strokeColor = 0;
    unsigned fillColor = 0;
    float lineWidth = 1;
    Orv::CArray<float> dash;
    float dashPhase = 0;
    CTransformationMatrix ctm;
};

// Appends to a content only the operators of the state a client requires that differ from the state
// the content has established, and places glyphs with the cheapest operator that reaches where the
// client wants them.
class IContentBuilder : public virtual Orv::IObject
{
public:
    virtual void SetContent(Orv::CPtr<IContent> content) = 0;
    // The required state.
    virtual const CContentGraphicState& GetContentState() const = 0;
    // Tells the builder what the content already establishes.
    virtual void SetContentState(const CContentGraphicState& state) = 0;
    // The required text matrix; true when the content's last item is a text object.
    virtual bool GetTextMatrix(CTransformationMatrix& matrix) = 0;
    virtual void RequireCharSpacing(const float& spacing) = 0;
    virtual void RequireWordSpacing(const float& spacing) = 0;
    virtual void RequireScaling(const float& scale) = 0;
    virtual void RequireLeading(const float& leading) = 0;
    // A size of 0 is refused as a bad stream: no glyph could be placed in it.
    virtual void RequireFont(const Orv::CString& name, const float& size, bool vertical) = 0;
    virtual void RequireRenderMode(TTextRenderingMode mode) = 0;
    virtual void RequireRise(const float& rise) = 0;
    // Appends gs at once.
    virtual void RequireExtGState(const Orv::CString& name) = 0;
    virtual void RequireTransformMatrix(const CTransformationMatrix& matrix) = 0;
    // Moves the required text matrix by (dx, dy) in its own space.
    virtual void RequireTransformMatrix(const float& dx, const float& dy) = 0;
    virtual void RequireColorSpace(const Orv::CString& name, bool stroking) = 0;
    virtual void RequireColor(unsigned color, bool stroking, bool isRGB) = 0;
    virtual void RequireLineWidth(const float& width) = 0;
    virtual void RequireLineDashPattern(const Orv::CArray<float>& pattern, const float& phase) = 0;
    virtual void RequireFullMatrix(const CTransformationMatrix& matrix) = 0;
    // The required CTM becomes itself times matrix.
    virtual void ModifyFullMatrix(const CTransformationMatrix& matrix) = 0;
    virtual int PushGraphicState() = 0;
    virtual void PopGraphicState(int id) = 0;
    virtual void DrawExternalObject(const Orv::CString& name) = 0;
    // The glyph's bytes and its width in thousandths of text space; answers the string that took them.
    virtual ITextContentString* AddText(const Orv::CArray<unsigned char>& bytes, int width) = 0;
    virtual int OpenMarkedSequence(TStructureElementType type, int mcid, bool inText) = 0;
    virtual int OpenMarkedArtefact(TMarkedArtefactType type, bool inText, TMarkedArtefaceSubtype subtype) = 0;
    virtual void CloseMarkedSequence(int id) = 0;
    virtual IPathConstruction* AddPathConstruction() = 0;
    virtual void RequireState(const CContentGraphicState& state) = 0;
    // Writes every changed parameter.
    virtual void FlushChanges() = 0;
    virtual bool IsAdditionalSymbolAdvanceEnabled() const = 0;
    // Whether positioning adjustments are written into strings.
    virtual void EnableAdditionalSymbolAdvance(bool enabled) = 0;
};

} // namespace Pagewright
