#pragma once

#include <cstddef>

// Allocations made inside a module that carries the library's allocation operators.
extern "C"
{
    void* PagewrightProbeNew(std::size_t size);
    void* PagewrightProbeNewArray(std::size_t size);
    void* PagewrightProbeNothrowNew(std::size_t size);
    void* PagewrightProbeNothrowNewArray(std::size_t size);
    void PagewrightProbeDelete(void* p);
    void PagewrightProbeDeleteArray(void* p);
    // An object made and destroyed by new and delete expressions (the compiler picks the sized delete).
    void* PagewrightProbeNewObject();
    void PagewrightProbeDeleteObject(void* object);
    // Object-library files and archives made with new in the module and deleted there: their virtual
    // destructors live in the object library, which must free them to the allocator they came from.
    void PagewrightProbeNewAndDeleteFiles();
}
