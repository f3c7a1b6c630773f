// The handler of a call to a pure virtual function, the library's own copy of the runtime's. Every
// abstract class's virtual table names it in each pure slot (about 7000 slots): with the handler
// inside the module the linker fills them with addresses relative to the module, which the loader
// applies from the packed table, instead of a symbol lookup and a 24-byte relocation record per slot.
// The module's version script keeps it private, as the runtime's stays for everyone else.

#include <cstdio>
#include <exception>

extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    std::fputs("pure virtual method called\n", stderr);
    std::terminate();
}
