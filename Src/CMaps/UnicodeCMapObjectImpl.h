#pragma once

#include "IUnicodeCMapObject.h"
#include "TypifiedPdfObjects/StreamEngine.h"

namespace Pagewright
{

// A font's ToUnicode CMap stream.
class CUnicodeCMapObjectImpl
    : public TPdfTypifiedObjectImpl<CUnicodeCMapObjectImpl, IUnicodeCMapObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    IStreamObject* GetAsStreamObject() override { return this; }
    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
