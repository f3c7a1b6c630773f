#pragma once

// The implementation of the content writer, which turns content items back into content streams. Registered
// for clients to create.

#include "IContent.h"
#include "IPdfDocument.h"
#include "NumbersAsRead.h"
#include "PdfOutputPrecisionParams.h"

#include "Orv/Array.h"
#include "Orv/String.h"

#include <initializer_list>
#include <vector>

namespace Pagewright
{

class IInlineImageContentItem;

class CContentWriterImpl final : public IContentWriter
{
public:
    CContentWriterImpl();
    const IContent* GetContent() const override { return m_content.Get(); }
    void SetContent(Orv::CPtr<const IContent> content) override { m_content = std::move(content); }
    void SetDocument(IPdfDocument* document) override;
    TContentCreationMode GetMode() const override { return m_mode; }
    void SetMode(TContentCreationMode mode) override { m_mode = mode; }
    void Process(IPageObject& page, int first) override;
    void Process(IStreamObject& stream) override;
    void Process(Orv::CArray<unsigned char>& data) override;

private:
    // Writes the whole content; the bytes of each content stream that a stream break ends go to breaks
    // when it is given, and are dropped otherwise.
    void processContent(std::vector<Orv::CString>* breaks);
    void processContentItem(const IContentItem& item);
    void processTextContentItem(const ITextContentItem& item);
    // The operator of an item that text objects may hold; most of them stand at page level too.
    void outItem(const ITextContentItem& item);
    void processPathConstructionItem(const IPathConstructionItem& item);
    void streamBreak();
    void addCommandsDelimiter(bool needed);
    void outInlineImage(IInlineImageContentItem& item);
    void append(const char* text) { m_output += text; }
    void append(const Orv::CString& text) { m_output += text; }
    // The numbers of the item as read, when it has them, go out in place of the values formatted.
    template <class Item>
    void startNumbers(const Item& item);
    // The next number as read, when there is one; false when the value is to be formatted.
    bool outNumberAsRead();
    void outNumber(TPdfOuputType kind, float value);
    void outName(const Orv::CString& name);
    void outMatrix(const CTransformationMatrix& matrix);
    void outColorSpace(const IColorSpaceCommand& item);
    void outColor(const IColor& item);
    void outComponents(const Orv::CArray<float>& components);
    void outCmykColor(const ICmykColor& item);
    void outColorSC(const IColorSC& item);
    void outColorSCN(const IColorSCN& item);
    void outOpenMarkedCommand(const IOpenMarkedCommand& item);
    void outOpenMarkedArtefact(const IOpenMarkedArtefact& item);
    void outLineWidth(const ILineWidth& item);
    void outLineDashPattern(const ILineDashPattern& item);
    void outTextContent(const ITextContent& text);
    void outTextString(const ITextContentString& string);
    void outAdjustment(float adjustment);
    // Before the first part and after the last, an adjustment that is or rounds to nothing is left out.
    void outEdgeAdjustment(float adjustment);
    void outPathConstruction(const IPathConstruction& path);
    void outCoordinates(std::initializer_list<float> values, const char* op);

    Orv::CPtr<IPdfDocument> m_document;
    Orv::CPtr<const IContent> m_content;
    TContentCreationMode m_mode = ContentModeCompact;
    Orv::CString m_output;
    std::vector<Orv::CString>* m_breaks = nullptr;
    CNumbersAsReadCursor m_asRead;
};

} // namespace Pagewright
