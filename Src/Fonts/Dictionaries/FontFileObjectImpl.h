#pragma once

// The implementation of embedded font programs. Made by the font descriptors.

#include "IFontDescriptorDict.h"
#include "StreamEngine.h"

namespace Pagewright
{

// An embedded font program of any of the three kinds (FontFile, FontFile2, FontFile3).
class CFontFileObjectImpl
    : public TPdfTypifiedObjectImpl<CFontFileObjectImpl, IFontFile1Object, CStreamEngine>,
      public IFontFile3Object
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    // The names of a FontFile3's /Subtype by TFontFile3Type.
    static const CStringToEnumItem TypeTable[];

    int GetLength1() const override;
    void SetLength1(int length) override { SetInt(PdfNames::Length1, length); }
    int GetLength2() const override;
    void SetLength2(int length) override { SetInt(PdfNames::Length2, length); }
    int GetLength3() const override;
    void SetLength3(int length) override { SetInt(PdfNames::Length3, length); }

    TFontFile3Type GetType() const override;
    void SetType(TFontFile3Type type) override { SetEnumName(PdfNames::Subtype, TypeTable, type); }

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
