#pragma once

// The implementation of the content builder, which adds drawing and text operations to a content list and
// puts in the state changes they need. Registered for clients to create.

#include "IContent.h"

#include <vector>

namespace Pagewright
{

class CContentBuilderImpl final : public IContentBuilder
{
public:
    // A parameter changes when it differs by more than 0.1 to the power of its precision.
    static constexpr int spacingPrecision = 3;
    static constexpr int wordSpacingPrecision = 2;
    static constexpr int scalePrecision = 0;
    static constexpr int leadingPrecision = 1;
    static constexpr int fontSizePrecision = 1;
    static constexpr int risePrecision = 2;
    static constexpr int lineOutputPrecision = 1;
    static constexpr int matrixFactorsPrecision = 2;
    static constexpr int matrixDisplacmentPrecision = 1;
    static constexpr int dashPrecision = 3;

    void SetContent(Orv::CPtr<IContent> content) override { m_target = std::move(content); }
    const CContentGraphicState& GetContentState() const override { return m_required; }
    void SetContentState(const CContentGraphicState& state) override { m_current = state; }
    bool GetTextMatrix(CTransformationMatrix& matrix) override;
    void RequireCharSpacing(const float& spacing) override { m_required.charSpacing = spacing; }
    void RequireWordSpacing(const float& spacing) override { m_required.wordSpacing = spacing; }
    void RequireScaling(const float& scale) override { m_required.scale = scale; }
    void RequireLeading(const float& leading) override { m_required.leading = leading; }
    void RequireFont(const Orv::CString& name, const float& size, bool vertical) override;
    void RequireRenderMode(TTextRenderingMode mode) override { m_required.renderMode = mode; }
    void RequireRise(const float& rise) override { m_required.rise = rise; }
    void RequireExtGState(const Orv::CString& name) override { target().SetExtGState(name); }
    void RequireTransformMatrix(const CTransformationMatrix& matrix) override;
    void RequireTransformMatrix(const float& dx, const float& dy) override;
    void RequireColorSpace(const Orv::CString& name, bool stroking) override;
    void RequireColor(unsigned color, bool stroking, bool isRGB) override;
    void RequireLineWidth(const float& width) override { m_required.lineWidth = width; }
    void RequireLineDashPattern(const Orv::CArray<float>& pattern, const float& phase) override;
    void RequireFullMatrix(const CTransformationMatrix& matrix) override { m_required.ctm = matrix; }
    void ModifyFullMatrix(const CTransformationMatrix& matrix) override
    {
        m_required.ctm = m_required.ctm * matrix;
    }
    int PushGraphicState() override;
    void PopGraphicState(int id) override;
    void DrawExternalObject(const Orv::CString& name) override;
    ITextContentString* AddText(const Orv::CArray<unsigned char>& bytes, int width) override;
    int OpenMarkedSequence(TStructureElementType type, int mcid, bool inText) override;
    int OpenMarkedArtefact(TMarkedArtefactType type, bool inText, TMarkedArtefaceSubtype subtype) override;
    void CloseMarkedSequence(int id) override;
    IPathConstruction* AddPathConstruction() override;
    void RequireState(const CContentGraphicState& state) override { m_required = state; }
    void FlushChanges() override { writeChanges(true); }
    bool IsAdditionalSymbolAdvanceEnabled() const override { return m_advance; }
    void EnableAdditionalSymbolAdvance(bool enabled) override { m_advance = enabled; }

private:
    // The colours with their RGB flags, which travel with the state they belong to.
    struct CState
    {
        CContentGraphicState graphics;
        bool strokeRGB = false;
        bool fillRGB = false;
    };

    IContent& target() const;
    ITextContent* openTextObject() const;
    ITextContent& textObject();
    void writeMatrix();
    // Writes the changed parameters: the graphics ones, and with text the text state as well.
    void writeChanges(bool text);
    template <class Target>
    void writeGraphics(Target& to);
    template <class Target>
    void writeText(Target& to);
    void place(ITextContent& text);
    void moveText(float tx, float ty);

    Orv::CPtr<IContent> m_target;
    CContentGraphicState m_current, m_required;
    bool m_currentStrokeRGB = false, m_currentFillRGB = false;
    bool m_strokeRGB = false, m_fillRGB = false;
    CTransformationMatrix m_textMatrix, m_lineMatrix, m_requiredText;
    bool m_textRequired = false;
    bool m_vertical = false;
    std::vector<CState> m_saved;
    std::vector<bool> m_markedInText;
    bool m_advance = true;
};

} // namespace Pagewright
