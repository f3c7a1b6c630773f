#include "ContentBuilderImpl.h"

#include "ClassRegistration.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

#include <cmath>

namespace Pagewright
{

namespace
{

constexpr double Tolerances[] = {1, 0.1, 0.01, 0.001};

bool differs(float current, float required, int precision)
{
    return std::fabs(double(current) - double(required)) > Tolerances[precision];
}

bool factorsDiffer(const CTransformationMatrix& m, const CTransformationMatrix& n)
{
    constexpr int p = CContentBuilderImpl::matrixFactorsPrecision;
    return differs(m.a, n.a, p) || differs(m.b, n.b, p) || differs(m.c, n.c, p) || differs(m.d, n.d, p);
}

bool matricesDiffer(const CTransformationMatrix& m, const CTransformationMatrix& n)
{
    constexpr int p = CContentBuilderImpl::matrixDisplacmentPrecision;
    return factorsDiffer(m, n) || differs(m.e, n.e, p) || differs(m.f, n.f, p);
}

bool dashesDiffer(const CContentGraphicState& current, const CContentGraphicState& required)
{
    constexpr int p = CContentBuilderImpl::dashPrecision;
    if (differs(current.dashPhase, required.dashPhase, p) ||
        current.dash.GetSize() != required.dash.GetSize())
        return true;
    for (int i = 0; i < current.dash.GetSize(); ++i)
        if (differs(current.dash[i], required.dash[i], p))
            return true;
    return false;
}

// The step in the space of from that leads from from to to, when the two differ by a translation only.
bool translation(const CTransformationMatrix& from, const CTransformationMatrix& to, float& dx, float& dy)
{
    const float det = from.a * from.d - from.b * from.c;
    if (factorsDiffer(from, to) || det == 0)
        return false;
    const float de = to.e - from.e, df = to.f - from.f;
    dx = (de * from.d - df * from.c) / det;
    dy = (df * from.a - de * from.b) / det;
    return true;
}

bool near(float value)
{
    return std::fabs(value) <= 0.1f;
}

} // namespace

IContent& CContentBuilderImpl::target() const
{
    if (m_target == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_target;
}

ITextContent* CContentBuilderImpl::openTextObject() const
{
    IContent& content = target();
    return content.Count() == 0 ? nullptr : dynamic_cast<ITextContent*>(content.Item(content.Count() - 1));
}

ITextContent& CContentBuilderImpl::textObject()
{
    if (ITextContent* open = openTextObject())
        return *open;
    // A new text object starts at the origin of text space; the next glyph still goes where the
    // client last put the text unless it asks for another place.
    if (!m_textRequired && m_textMatrix != CTransformationMatrix{})
    {
        m_requiredText = m_textMatrix;
        m_textRequired = true;
    }
    m_textMatrix = m_lineMatrix = CTransformationMatrix{};
    return *target().AddTextContent();
}

bool CContentBuilderImpl::GetTextMatrix(CTransformationMatrix& matrix)
{
    if (!m_textRequired)
    {
        m_requiredText = m_textMatrix;
        m_textRequired = true;
    }
    matrix = m_requiredText;
    return openTextObject() != nullptr;
}

void CContentBuilderImpl::RequireFont(const Orv::CString& name, const float& size, bool vertical)
{
    // No glyph can be placed or advanced in a font of size 0.
    if (size == 0 || !std::isfinite(size))
        Orv::GenerateCheck(ERR_PAGEWRIGHT_BAD_STREAM);
    m_required.fontName = name;
    m_required.fontSize = size;
    m_vertical = vertical;
}

void CContentBuilderImpl::RequireTransformMatrix(const CTransformationMatrix& matrix)
{
    m_requiredText = matrix;
    m_textRequired = true;
}

void CContentBuilderImpl::RequireTransformMatrix(const float& dx, const float& dy)
{
    if (!m_textRequired)
        m_requiredText = m_textMatrix;
    m_textRequired = true;
    m_requiredText.e += m_requiredText.a * dx + m_requiredText.c * dy;
    m_requiredText.f += m_requiredText.b * dx + m_requiredText.d * dy;
}

void CContentBuilderImpl::RequireColorSpace(const Orv::CString& name, bool stroking)
{
    (stroking ? m_required.strokeColorSpace : m_required.fillColorSpace) = name;
}

void CContentBuilderImpl::RequireColor(unsigned color, bool stroking, bool isRGB)
{
    (stroking ? m_required.strokeColor : m_required.fillColor) = color;
    (stroking ? m_strokeRGB : m_fillRGB) = isRGB;
}

void CContentBuilderImpl::RequireLineDashPattern(const Orv::CArray<float>& pattern, const float& phase)
{
    m_required.dash = pattern;
    m_required.dashPhase = phase;
}

void CContentBuilderImpl::writeMatrix()
{
    if (!matricesDiffer(m_current.ctm, m_required.ctm))
        return;
    const CTransformationMatrix step = m_required.ctm * m_current.ctm.Inverted();
    target().ConcatenateMatrixes(step);
    m_current.ctm = step * m_current.ctm;
}

template <class Target>
void CContentBuilderImpl::writeGraphics(Target& to)
{
    CContentGraphicState& now = m_current;
    const CContentGraphicState& wanted = m_required;
    if (now.strokeColorSpace != wanted.strokeColorSpace)
        to.SetColorSpace(now.strokeColorSpace = wanted.strokeColorSpace, true);
    if (now.fillColorSpace != wanted.fillColorSpace)
        to.SetColorSpace(now.fillColorSpace = wanted.fillColorSpace, false);
    // A colour changes with its value or with the form it asks to be written in.
    if (now.strokeColor != wanted.strokeColor || m_currentStrokeRGB != m_strokeRGB)
        to.SetColor(now.strokeColor = wanted.strokeColor, true, m_currentStrokeRGB = m_strokeRGB);
    if (now.fillColor != wanted.fillColor || m_currentFillRGB != m_fillRGB)
        to.SetColor(now.fillColor = wanted.fillColor, false, m_currentFillRGB = m_fillRGB);
    if (differs(now.lineWidth, wanted.lineWidth, lineOutputPrecision))
        to.SetLineWidth(now.lineWidth = wanted.lineWidth);
    if (dashesDiffer(now, wanted))
    {
        now.dash = wanted.dash;
        now.dashPhase = wanted.dashPhase;
        to.SetLineDashPattern(now.dash, now.dashPhase);
    }
}

template <class Target>
void CContentBuilderImpl::writeText(Target& to)
{
    CContentGraphicState& now = m_current;
    const CContentGraphicState& wanted = m_required;
    if (differs(now.charSpacing, wanted.charSpacing, spacingPrecision))
        to.SetCharacterSpacing(now.charSpacing = wanted.charSpacing);
    if (differs(now.wordSpacing, wanted.wordSpacing, wordSpacingPrecision))
        to.SetWordSpacing(now.wordSpacing = wanted.wordSpacing);
    if (differs(now.scale, wanted.scale, scalePrecision))
        to.SetHorizontalScaling(now.scale = wanted.scale);
    if (differs(now.leading, wanted.leading, leadingPrecision))
        to.SetLeading(now.leading = wanted.leading);
    if (now.fontName != wanted.fontName || differs(now.fontSize, wanted.fontSize, fontSizePrecision))
    {
        now.fontName = wanted.fontName;
        now.fontSize = wanted.fontSize;
        to.SetFont(now.fontName, now.fontSize);
    }
    if (now.renderMode != wanted.renderMode)
        to.SetRenderingMode(now.renderMode = wanted.renderMode);
    if (differs(now.rise, wanted.rise, risePrecision))
        to.SetTextRise(now.rise = wanted.rise);
}

void CContentBuilderImpl::writeChanges(bool text)
{
    writeMatrix();
    ITextContent* open = openTextObject();
    if (open != nullptr)
        writeGraphics(*open);
    else
        writeGraphics(target());
    if (!text)
        return;
    if (open != nullptr)
        writeText(*open);
    else
        writeText(target());
}

int CContentBuilderImpl::PushGraphicState()
{
    writeChanges(true);
    m_saved.push_back({m_current, m_currentStrokeRGB, m_currentFillRGB});
    return target().PushGraphicState();
}

void CContentBuilderImpl::PopGraphicState(int id)
{
    if (m_saved.empty())
        ORV_INTERNAL_ERROR();
    target().PopGraphicState(id);
    const CState saved = m_saved.back();
    m_saved.pop_back();
    m_current = m_required = saved.graphics;
    m_currentStrokeRGB = m_strokeRGB = saved.strokeRGB;
    m_currentFillRGB = m_fillRGB = saved.fillRGB;
}

void CContentBuilderImpl::DrawExternalObject(const Orv::CString& name)
{
    writeChanges(false);
    target().DrawExternalObject(name);
}

IPathConstruction* CContentBuilderImpl::AddPathConstruction()
{
    writeChanges(false);
    return target().AddPathConstruction();
}

void CContentBuilderImpl::moveText(float tx, float ty)
{
    m_textMatrix.e += m_textMatrix.a * tx + m_textMatrix.c * ty;
    m_textMatrix.f += m_textMatrix.b * tx + m_textMatrix.d * ty;
}

void CContentBuilderImpl::place(ITextContent& text)
{
    const float size = m_current.fontSize;
    const ITextContentItem* last = text.Count() > 0 ? text.Item(text.Count() - 1) : nullptr;
    float dx = 0, dy = 0;
    if (last != nullptr && last->GetTextContentItemType() == tctString && size != 0 &&
        translation(m_textMatrix, m_requiredText, dx, dy) && near(m_vertical ? dx : dy))
    {
        const float along = m_vertical ? dy : dx;
        if (near(along))
            return;
        const float factor = -1000 / size * (m_vertical ? 1 : 100 / m_current.scale);
        if (m_advance)
            const_cast<ITextContentString*>(dynamic_cast<const ITextContentString*>(last))
                ->AddAdditionalSpace(along * factor);
        moveText(m_vertical ? 0 : along, m_vertical ? along : 0);
        return;
    }
    if (translation(m_lineMatrix, m_requiredText, dx, dy))
    {
        if (near(dx) && near(dy))
        {
            if (matricesDiffer(m_textMatrix, m_lineMatrix))
                text.ChangeMatrix(0, 0, false);
        }
        else if (near(dx) && near(dy + m_current.leading))
        {
            text.ChangeMatrixByLeading();
            dx = 0;
            dy = -m_current.leading;
        }
        else
        {
            text.ChangeMatrix(dx, dy, true);
            m_current.leading = m_required.leading = -dy;
        }
        m_lineMatrix.e += m_lineMatrix.a * dx + m_lineMatrix.c * dy;
        m_lineMatrix.f += m_lineMatrix.b * dx + m_lineMatrix.d * dy;
        m_textMatrix = m_lineMatrix;
        return;
    }
    if (matricesDiffer(m_requiredText, m_textMatrix))
    {
        text.SetMatrix(m_requiredText);
        m_textMatrix = m_lineMatrix = m_requiredText;
    }
}

ITextContentString* CContentBuilderImpl::AddText(const Orv::CArray<unsigned char>& bytes, int width)
{
    writeChanges(true);
    ITextContent& text = textObject();
    if (!m_textRequired)
        m_requiredText = m_textMatrix;
    place(text);
    ITextContentItem* last = text.Count() > 0 ? text.Item(text.Count() - 1) : nullptr;
    auto* string = dynamic_cast<ITextContentString*>(last);
    if (string == nullptr)
        string = text.AddString();
    // Word spacing applies to the single-byte code 32 only, as PDF applies it.
    const bool space = bytes.GetSize() == 1 && bytes[0] == 32;
    const float advance = float(width) * m_current.fontSize / 1000 + m_current.charSpacing +
                          (space ? m_current.wordSpacing : 0);
    if (m_vertical)
        moveText(0, -advance);
    else
        moveText(advance * m_current.scale / 100, 0);
    m_textRequired = false;
    string->AddStringPart(bytes, false);
    return string;
}

int CContentBuilderImpl::OpenMarkedSequence(TStructureElementType type, int mcid, bool inText)
{
    if (!inText)
    {
        m_markedInText.push_back(false);
        return target().OpenMarkedSequence(type, mcid);
    }
    writeMatrix();
    const int id = textObject().OpenMarkedSequence(type, mcid);
    m_markedInText.push_back(true);
    return id;
}

int CContentBuilderImpl::OpenMarkedArtefact(TMarkedArtefactType type, bool inText,
                                            TMarkedArtefaceSubtype subtype)
{
    if (!inText)
    {
        m_markedInText.push_back(false);
        return target().OpenMarkedArtefact(type, subtype);
    }
    writeMatrix();
    const int id = textObject().OpenMarkedArtefact(type);
    m_markedInText.push_back(true);
    return id;
}

void CContentBuilderImpl::CloseMarkedSequence(int id)
{
    if (m_markedInText.empty())
        ORV_INTERNAL_ERROR();
    const bool inText = m_markedInText.back();
    ITextContent* open = inText ? openTextObject() : nullptr;
    if (inText && open == nullptr)
        ORV_INTERNAL_ERROR();
    if (inText)
        open->CloseMarkedSequence(id);
    else
        target().CloseMarkedSequence(id);
    m_markedInText.pop_back();
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CContentBuilderImpl, L"RirevoVuzuvad.Pagewright.ContentBuilder");
